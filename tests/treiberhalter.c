// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded by testlauf.sh into every process of a test: keeps Mesa's DRI
// drivers and its EGL vendor library loaded to the end of the process. A
// driver keeps blocks for the life of the process in its static data (Mesa
// 22.3's table of the CPU's L3 caches, made once by util_cpu_detect);
// libEGL unloads the driver at the
// program's end, before LeakSanitizer looks at the heap, which then no
// longer sees the pointers and reports the blocks from "<unknown module>".
// Kept loaded, the driver's data is scanned like that of every other
// library, and a block only the driver holds is no leak. Every other
// library is unloaded as before. Built without the sanitizers,
// so that it loads into any program a test starts.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stddef.h>
#include <string.h>

static int (*echtesDlclose)(void*);

__attribute__((constructor)) static void Finden(void)
{
    echtesDlclose = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
}

// Mesa's loader takes its drivers from a folder named dri (LIBGL_DRIVERS_PATH).
// glvnd's libEGL loads Mesa's EGL itself as a vendor library and unloads it
// at the end the same way, while its list of displays still holds the one
// Qt's Wayland plugin opened (seen natively under sway once a picking had
// run, as a 1608-byte block from libEGL_mesa's calloc).
static int IstTreiber(const char* pfad)
{
    const char* schnitt = pfad ? strrchr(pfad, '/') : NULL;
    return schnitt
        && ((schnitt - pfad >= 4 && memcmp(schnitt - 4, "/dri", 4) == 0)
            || strncmp(schnitt, "/libEGL_mesa.so", strlen("/libEGL_mesa.so")) == 0);
}

int dlclose(void* bibliothek)
{
    struct link_map* karte = NULL;
    if (dlinfo(bibliothek, RTLD_DI_LINKMAP, &karte) == 0 && karte && IstTreiber(karte->l_name))
        return 0;
    return echtesDlclose(bibliothek);
}
