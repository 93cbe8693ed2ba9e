// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/wayland/waylandaufnahme.h"

#include "ext-image-capture-source-v1-client.h"
#include "ext-image-copy-capture-v1-client.h"
#include "viewporter-client.h"
// The protocol names a request's argument "namespace".
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client.h"
#undef namespace
#include "wlr-screencopy-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"
#include "xdg-output-unstable-v1-client.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The refresh of the copy, as the magnifier's on X11.
constexpr int KopieAbstandMs = 50;

// The crosshair the pointer shows over the overlays, in logical pixels,
// with a clear middle: a compositor that draws the cursor into the output
// (headless, some virtual machines) copies it too, and the pixel under the
// pointer must be the desktop's.
constexpr int KreuzGroesse = 23;
// The black arms begin this many logical pixels from the hotspot and the white rim one sooner, so
// distances 0 to 2 stay transparent. KreuzAnlegen multiplies it by the cursor's scale.
constexpr int KreuzLuecke = 4;

struct Ausgabe;

// Memory shared with the compositor: one wl_shm buffer of one size.
struct Speicher {
    ~Speicher() { Freigeben(); }
    // Replaces whatever was held: the old buffer and mapping go first, so pointers taken from
    // `daten` before are dead afterwards, and after a failure `puffer` and `daten` are null. The
    // length is stride times height: 7680 * 1080 = 8294400 bytes for a 32-bit image 1920 pixels
    // wide.
    bool Anlegen(wl_shm* shm, int breite_, int hoehe_, int zeilenlaenge_, std::uint32_t format_)
    {
        Freigeben();
        const std::size_t laenge = static_cast<std::size_t>(zeilenlaenge_) * static_cast<std::size_t>(hoehe_);
        const int fd = memfd_create("tintaro-kopie", MFD_CLOEXEC);
        if (fd < 0)
            return false;
        // A new memfd is empty; this gives it its length, filled with zeros. SchichtKonfiguriert
        // relies on that: an ARGB8888 buffer nobody writes to is fully transparent.
        if (ftruncate(fd, static_cast<off_t>(laenge)) != 0) {
            close(fd);
            return false;
        }
        void* p = mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) {
            close(fd);
            return false;
        }
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(laenge));
        puffer = wl_shm_pool_create_buffer(pool, 0, breite_, hoehe_, zeilenlaenge_, format_);
        // The buffer keeps the pool's memory alive for the compositor and the mapping keeps it
        // here, so neither the pool object nor the descriptor is needed any longer.
        wl_shm_pool_destroy(pool);
        close(fd);
        daten = static_cast<std::uint8_t*>(p);
        groesse = laenge;
        breite = breite_;
        hoehe = hoehe_;
        zeilenlaenge = zeilenlaenge_;
        format = format_;
        return true;
    }
    // May be called on an empty object or twice in a row. The measures keep their old values,
    // which is why Passt asks for `puffer` first.
    void Freigeben()
    {
        if (puffer)
            wl_buffer_destroy(puffer);
        if (daten)
            munmap(daten, groesse);
        puffer = nullptr;
        daten = nullptr;
        groesse = 0;
    }
    // Stride and format count as well as the size, since the readers use the stored ones to find
    // and decode a pixel.
    bool Passt(int b, int h, int z, std::uint32_t f) const
    {
        return puffer && b == breite && h == hoehe && z == zeilenlaenge && f == format;
    }

    wl_buffer* puffer = nullptr;
    std::uint8_t* daten = nullptr;
    std::size_t groesse = 0;
    int breite = 0;
    int hoehe = 0;
    int zeilenlaenge = 0;
    std::uint32_t format = 0;
};

// Destroys a protocol object that may be there and forgets it.
template <class T> void Weg(T*& objekt, void (*zerstoeren)(T*))
{
    // The null check lets teardown run over objects that were never made, and clearing the pointer
    // makes a second call harmless.
    if (objekt)
        zerstoeren(objekt);
    objekt = nullptr;
}

// The 32-bit formats we read: the byte order of red and blue in a pixel.
bool FormatLesbar(std::uint32_t format)
{
    return format == WL_SHM_FORMAT_XRGB8888 || format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XBGR8888
        || format == WL_SHM_FORMAT_ABGR8888;
}

// Brings a pixel to 0xRRGGBB and drops the alpha or unused byte. The two BGR formats have red in
// the lowest byte, so red and blue change places: 0x00332211 becomes 0x112233.
std::uint32_t AlsRgb(std::uint32_t roh, std::uint32_t format)
{
    if (format == WL_SHM_FORMAT_XBGR8888 || format == WL_SHM_FORMAT_ABGR8888)
        roh = (roh & 0xFF00u) | ((roh & 0xFFu) << 16) | ((roh >> 16) & 0xFFu);
    return roh & 0xFFFFFFu;
}

// A copied output's pixels as they lie in memory, whichever way they came.
struct Bildansicht {
    // Borrowed, not owned: it points into `kopie_` or `kwinBild_` and is good until that buffer is
    // replaced or freed.
    const std::uint8_t* daten = nullptr;
    int breite = 0;
    int hoehe = 0;
    int zeilenlaenge = 0;
    std::uint32_t format = 0;
};

class Aufnahme;

// One output with what its events have told so far. The listeners keep raw pointers to it, so its
// protocol objects must be destroyed, by SchichtNehmen and AusgabeFreigeben, before it is freed.
struct Ausgabe {
    Aufnahme* aufnahme = nullptr;
    // The registry's number for the output, by which GlobalWeg finds it again.
    std::uint32_t name = 0;
    QString bezeichnung; // the compositor's name of the output (xdg-output)
    wl_output* output = nullptr;
    zxdg_output_v1* xdg = nullptr;
    QPoint logischOrt;
    QSize logisch;
    // The current mode before any rotation; empty until the output has told one.
    QSize modus;
    // A whole number, used where the mode or the logical size is not known; fractional scales show
    // up in Faktor instead.
    std::int32_t skala = 1;
    std::int32_t drehung = WL_OUTPUT_TRANSFORM_NORMAL;
    QRect geraet; // in the program's device space

    // The overlay while a picking runs.
    wl_surface* flaeche = nullptr;
    zwlr_layer_surface_v1* schicht = nullptr;
    wp_viewport* sicht = nullptr;
    Speicher klar; // a clear buffer, where there is no viewporter
    // The size last configured by the compositor, in logical pixels; empty while there is no
    // configured overlay.
    QSize schichtGroesse;

    // The device pixels per logical one, from the output's mode.
    QSize GeraeteGroesse() const
    {
        // A quarter turn swaps the sides: a mode of 2560x1440 on an output turned by 90 degrees
        // covers 1440x2560 device pixels of the desktop.
        const bool quer = drehung == WL_OUTPUT_TRANSFORM_90 || drehung == WL_OUTPUT_TRANSFORM_270
            || drehung == WL_OUTPUT_TRANSFORM_FLIPPED_90 || drehung == WL_OUTPUT_TRANSFORM_FLIPPED_270;
        if (modus.isEmpty())
            return logisch * skala;
        return quer ? modus.transposed() : modus;
    }
    // Device pixels per logical one along the width, fractional scales included: 2560 over 2048
    // gives 1.25. A logical width of 0 falls back to `skala` rather than dividing by it.
    double Faktor() const
    {
        return logisch.width() > 0 ? double(GeraeteGroesse().width()) / logisch.width() : double(skala);
    }
};

// Lays a transparent overlay on the outputs, which brings pointer and keyboard events here, and
// copies the output under the pointer again and again for Pixel and Bereich to read. One copy runs
// at a time, for `laeuftFuer_`; its end starts `takt_`, which asks for the next. `kopieVon_` and
// `kopieGueltig_` say whose pixels are held and whether they can be read. Verbinden must succeed
// before Beginnen. Work is driven by the Qt event loop through the socket's notifier, the timers
// and KWin's pipe; reports go out through `Melden` and `Taste`.
class Aufnahme final : public WaylandAufnahme {
public:
    ~Aufnahme() override;
    bool Verbinden(QString* grund);

    bool Beginnen(QString* grund) override;
    void Beenden() override;
    bool Aktiv() const override { return aktiv_; }
    QPoint Zeiger() override { return zeiger_; }
    void ZeigerSetzen(QPoint punkt) override;
    QRect MonitorUm(QPoint punkt) override;
    std::int64_t Pixel(QPoint punkt) override;
    QImage Bereich(const QRect& bereich) override;
    QString Quelle() const override
    {
        // Verbinden drops the manager that is not used, so a non-null pointer is enough to tell
        // the way taken.
        return extManager_ ? QStringLiteral("ext-image-copy-capture")
            : wlrManager_  ? QStringLiteral("wlr-screencopy")
                           : QStringLiteral("kwin-screenshot2");
    }

    // Listeners, reached through the C callbacks below.
    void Global(wl_registry* reg, std::uint32_t name, const char* schnittstelle, std::uint32_t version);
    void GlobalWeg(std::uint32_t name);
    void Faehigkeiten(std::uint32_t faehig);
    void GeraeteHolen();
    void SchichtKonfiguriert(Ausgabe* a, std::uint32_t serie, std::uint32_t b, std::uint32_t h);
    void SchichtZu(Ausgabe* a);
    void ZeigerBetreten(std::uint32_t serie, wl_surface* flaeche, wl_fixed_t x, wl_fixed_t y);
    void ZeigerBewegt(wl_fixed_t x, wl_fixed_t y);
    void ZeigerTaste(std::uint32_t taste, std::uint32_t zustand);
    void TasteGedrueckt(std::uint32_t taste, bool unten);
    void TastenBetreten(wl_array* tasten);
    void Tastenbelegung(std::uint32_t format, int fd, std::uint32_t groesse);
    void Umschalter(std::uint32_t gedrueckt, std::uint32_t gerastet, std::uint32_t gesperrt, std::uint32_t gruppe);
    void BelegungFreigeben();
    void Wiederholung(std::int32_t rate, std::int32_t verzoegerung);
    void AusgabenGeordnet();

    // Capture, wlr-screencopy.
    void WlrPuffer(std::uint32_t format, std::uint32_t b, std::uint32_t h, std::uint32_t z);
    void WlrPufferFertig();
    // When the flag is set, Pixel and Bereich count the rows from the bottom.
    void WlrFlags(std::uint32_t flags) { yUmgekehrt_ = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT; }
    // Capture, ext-image-copy-capture.
    void ExtGroesse(std::uint32_t b, std::uint32_t h)
    {
        extBreite_ = int(b);
        extHoehe_ = int(h);
    }
    void ExtFormat(std::uint32_t format)
    {
        // The first readable format offered wins and stays for the life of the session; Kopieren
        // clears the flag when it makes a new one.
        if (FormatLesbar(format) && !extFormatGewaehlt_) {
            extFormat_ = format;
            extFormatGewaehlt_ = true;
        }
    }
    void ExtBereit();
    void ExtGestoppt();
    // Either.
    void KopieFertig();
    void KopieFehlgeschlagen();

    // Held by pointer because the C listeners, `unterZeiger_`, `kopieVon_`, `laeuftFuer_` and
    // `extSitzungFuer_` keep the addresses: a growing vector must not move the objects.
    std::vector<std::unique_ptr<Ausgabe>> ausgaben_;

private:
    void Lesen();
    void Senden();
    void Verlieren();
    Ausgabe* AusgabeVon(wl_surface* flaeche) const;
    Ausgabe* AusgabeAn(QPoint punkt) const;
    void Kopieren();
    void KopieBeenden();
    Bildansicht Ansicht() const;
    // KWin: the output's pixels through its D-Bus interface and a pipe.
    bool KwinPruefen(QString* grund);
    void KwinKopieren(Ausgabe* a);
    void KwinAntwort(QDBusPendingCallWatcher* aufruf);
    void KwinLesen();
    void KwinAbbrechen();
    void SchichtLegen(Ausgabe& a);
    void SchichtNehmen(Ausgabe& a);
    // The output's own protocol objects, when it or the connection goes.
    void AusgabeFreigeben(Ausgabe& a);
    void KreuzAnlegen();
    void TasteMelden(std::uint32_t taste, bool wiederholt);
    QPoint Geraetepunkt(const Ausgabe& a, double x, double y) const;
    bool KopieFuerZeiger() const
    {
        // Whether the pixel under the pointer can be read now. Moves and left clicks are reported
        // only while this holds, since after a change of output the buffer still shows the
        // previous one.
        return zeigerBekannt_ && kopieGueltig_ && kopieVon_ && kopieVon_ == unterZeiger_;
    }

    wl_display* anzeige_ = nullptr;
    wl_registry* register_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_seat* sitz_ = nullptr;
    // Kept up to date outside a picking too, because Beginnen checks for a pointer before it
    // fetches the devices.
    std::uint32_t sitzFaehig_ = 0;
    zxdg_output_manager_v1* xdgManager_ = nullptr;
    zwlr_layer_shell_v1* schichten_ = nullptr;
    wp_viewporter* sichten_ = nullptr;
    zwlr_screencopy_manager_v1* wlrManager_ = nullptr;
    ext_image_copy_capture_manager_v1* extManager_ = nullptr;
    ext_output_image_capture_source_manager_v1* extQuellen_ = nullptr;
    zwlr_virtual_pointer_manager_v1* zeigerManager_ = nullptr;
    // Null means there is no usable connection, either not yet or, after Verlieren, no more;
    // Beginnen tests it for that.
    std::unique_ptr<QSocketNotifier> lauscher_;

    bool aktiv_ = false;
    wl_pointer* maus_ = nullptr;
    wl_keyboard* tastatur_ = nullptr;
    zwlr_virtual_pointer_v1* virtuell_ = nullptr;
    wl_surface* kreuz_ = nullptr;
    Speicher kreuzBild_;
    int kreuzSkala_ = 1;
    // The output whose overlay the pointer entered last, or the one ZeigerSetzen moved to.
    // Beginnen may fill it provisionally, so it tells the pointer's real place only together with
    // `zeigerBekannt_`.
    Ausgabe* unterZeiger_ = nullptr;
    // In device space, the coordinates of `geraet`, not in logical pixels.
    QPoint zeiger_;
    // The pointer has been over an overlay: until then (the press's drag
    // over the window) its place on the desktop is not known.
    bool zeigerBekannt_ = false;
    std::uint32_t eintrittSerie_ = 0; // of the pointer's last enter
    // The keyboard's keymap: the key codes mean what it says (a virtual
    // keyboard brings a keymap of its own).
    xkb_context* xkb_ = nullptr;
    xkb_keymap* belegung_ = nullptr;
    xkb_state* tastenZustand_ = nullptr;
    bool nehmenWartet_ = false; // a click came before its output's copy

    // The copy: one buffer, of the output last copied.
    QTimer takt_;
    Speicher kopie_;
    Ausgabe* kopieVon_ = nullptr; // whose pixels the buffer holds
    // False from the moment the buffer is given to another output or gets another layout until
    // that copy is ready.
    bool kopieGueltig_ = false;
    Ausgabe* laeuftFuer_ = nullptr; // a copy under way, for this output
    bool yUmgekehrt_ = false;
    std::uint32_t wlrFormat_ = 0;
    int wlrBreite_ = 0, wlrHoehe_ = 0, wlrZeile_ = 0;
    zwlr_screencopy_frame_v1* wlrBild_ = nullptr;
    ext_image_capture_source_v1* extQuelle_ = nullptr;
    ext_image_copy_capture_session_v1* extSitzung_ = nullptr;
    ext_image_copy_capture_frame_v1* extBild_ = nullptr;
    Ausgabe* extSitzungFuer_ = nullptr;
    bool extBereit_ = false; // the session told its constraints
    // A flag of its own, since `extFormat_` cannot tell by itself: ARGB8888 has the value 0 in
    // wl_shm.
    bool extFormatGewaehlt_ = false;
    std::uint32_t extFormat_ = 0;
    int extBreite_ = 0, extHoehe_ = 0;

    bool kwin_ = false;
    // The context of the D-Bus calls: an answer after the end goes nowhere.
    QObject kontext_;
    QDBusPendingCallWatcher* kwinAufruf_ = nullptr;
    std::unique_ptr<QSocketNotifier> kwinRohr_;
    // The reading end of the running capture's pipe, -1 without one; owned here and closed by
    // KwinAbbrechen.
    int kwinFd_ = -1;
    QByteArray kwinEingang_; // the copy coming in
    QByteArray kwinBild_;    // the last whole copy
    Bildansicht kwinForm_;   // the incoming copy's size and format
    Bildansicht kwinFertig_; // the last whole copy's

    QTimer wiederholung_;
    std::uint32_t wiederholteTaste_ = 0;
    // Repeats per second and, below, the milliseconds before the first one, until the compositor
    // tells its own through Wiederholung.
    int wiederholRate_ = 25;
    int wiederholVerzoegerung_ = 600;
};

// The C listeners: each hands its event to the object.
Aufnahme* Von(void* daten)
{
    // The pointer is the one given to add_listener. For the output, xdg-output and overlay
    // listeners that is an Ausgabe, so those must cast for themselves.
    return static_cast<Aufnahme*>(daten);
}

const wl_registry_listener RegisterHoerer{
    [](void* d, wl_registry* r, std::uint32_t n, const char* s, std::uint32_t v) { Von(d)->Global(r, n, s, v); },
    [](void* d, wl_registry*, std::uint32_t n) { Von(d)->GlobalWeg(n); }};

const wl_seat_listener SitzHoerer{[](void* d, wl_seat*, std::uint32_t f) { Von(d)->Faehigkeiten(f); },
                                  [](void*, wl_seat*, const char*) {}};

// The functions stand in the protocol's order of events, which must be kept. The last two exist
// only with headers that know these events; outputs are bound at version 2 at most, so they are
// not called.
const wl_output_listener AusgabeHoerer{
    [](void* d, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
       const char*, std::int32_t drehung) { static_cast<Ausgabe*>(d)->drehung = drehung; },
    [](void* d, wl_output*, std::uint32_t flags, std::int32_t b, std::int32_t h, std::int32_t) {
        // An output may list several modes; just the current one counts.
        if (flags & WL_OUTPUT_MODE_CURRENT)
            static_cast<Ausgabe*>(d)->modus = QSize(b, h);
    },
    [](void*, wl_output*) {},
    [](void* d, wl_output*, std::int32_t skala) { static_cast<Ausgabe*>(d)->skala = skala; },
#ifdef WL_OUTPUT_NAME_SINCE_VERSION
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
#endif
};

const zxdg_output_v1_listener XdgHoerer{[](void* d, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
                                            static_cast<Ausgabe*>(d)->logischOrt = {x, y};
                                        },
                                        [](void* d, zxdg_output_v1*, std::int32_t b, std::int32_t h) {
                                            static_cast<Ausgabe*>(d)->logisch = {b, h};
                                        },
                                        [](void*, zxdg_output_v1*) {},
                                        [](void* d, zxdg_output_v1*, const char* name) {
                                            static_cast<Ausgabe*>(d)->bezeichnung = QString::fromUtf8(name);
                                        },
                                        [](void*, zxdg_output_v1*, const char*) {}};

const zwlr_layer_surface_v1_listener SchichtHoerer{
    [](void* d, zwlr_layer_surface_v1*, std::uint32_t serie, std::uint32_t b, std::uint32_t h) {
        auto* a = static_cast<Ausgabe*>(d);
        a->aufnahme->SchichtKonfiguriert(a, serie, b, h);
    },
    [](void* d, zwlr_layer_surface_v1*) {
        auto* a = static_cast<Ausgabe*>(d);
        a->aufnahme->SchichtZu(a);
    }};

// A leave changes nothing: the last place stays until the next overlay's enter replaces it. The
// unused events still need a function, because libwayland aborts the program when an event arrives
// whose entry is null.
const wl_pointer_listener MausHoerer{
    [](void* d, wl_pointer*, std::uint32_t serie, wl_surface* f, wl_fixed_t x, wl_fixed_t y) {
        Von(d)->ZeigerBetreten(serie, f, x, y);
    },
    [](void*, wl_pointer*, std::uint32_t, wl_surface*) {},
    [](void* d, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) { Von(d)->ZeigerBewegt(x, y); },
    [](void* d, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t taste, std::uint32_t zustand) {
        Von(d)->ZeigerTaste(taste, zustand);
    },
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
#ifdef WL_POINTER_AXIS_VALUE120_SINCE_VERSION
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
#endif
#ifdef WL_POINTER_AXIS_RELATIVE_DIRECTION_SINCE_VERSION
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
#endif
};

const wl_keyboard_listener TastenHoerer{
    [](void* d, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t groesse) {
        Von(d)->Tastenbelegung(format, fd, groesse);
    },
    [](void* d, wl_keyboard*, std::uint32_t, wl_surface*, wl_array* tasten) { Von(d)->TastenBetreten(tasten); },
    [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
    [](void* d, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t taste, std::uint32_t zustand) {
        Von(d)->TasteGedrueckt(taste, zustand == WL_KEYBOARD_KEY_STATE_PRESSED);
    },
    [](void* d, wl_keyboard*, std::uint32_t, std::uint32_t gedrueckt, std::uint32_t gerastet,
       std::uint32_t gesperrt,
       std::uint32_t gruppe) { Von(d)->Umschalter(gedrueckt, gerastet, gesperrt, gruppe); },
    [](void* d, wl_keyboard*, std::int32_t rate, std::int32_t verzoegerung) {
        Von(d)->Wiederholung(rate, verzoegerung);
    }};

// A frame first offers its buffer layouts; after the copy request it tells its flags and ends with
// either ready or failed. The methods called for those two destroy the frame.
const zwlr_screencopy_frame_v1_listener WlrHoerer{
    [](void* d, zwlr_screencopy_frame_v1*, std::uint32_t f, std::uint32_t b, std::uint32_t h, std::uint32_t z) {
        Von(d)->WlrPuffer(f, b, h, z);
    },
    [](void* d, zwlr_screencopy_frame_v1*, std::uint32_t flags) { Von(d)->WlrFlags(flags); },
    [](void* d, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) { Von(d)->KopieFertig(); },
    [](void* d, zwlr_screencopy_frame_v1*) { Von(d)->KopieFehlgeschlagen(); },
    [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
    [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {},
    [](void* d, zwlr_screencopy_frame_v1*) { Von(d)->WlrPufferFertig(); }};

// Size and formats are collected one by one and the done event closes the set. The compositor may
// send a new set during the same session, and ExtBereit then runs again.
const ext_image_copy_capture_session_v1_listener ExtSitzungHoerer{
    [](void* d, ext_image_copy_capture_session_v1*, std::uint32_t b, std::uint32_t h) {
        Von(d)->ExtGroesse(b, h);
    },
    [](void* d, ext_image_copy_capture_session_v1*, std::uint32_t f) { Von(d)->ExtFormat(f); },
    [](void*, ext_image_copy_capture_session_v1*, wl_array*) {},
    [](void*, ext_image_copy_capture_session_v1*, std::uint32_t, wl_array*) {},
    [](void* d, ext_image_copy_capture_session_v1*) { Von(d)->ExtBereit(); },
    [](void* d, ext_image_copy_capture_session_v1*) { Von(d)->ExtGestoppt(); }};

const ext_image_copy_capture_frame_v1_listener ExtBildHoerer{
    [](void*, ext_image_copy_capture_frame_v1*, std::uint32_t) {},
    [](void*, ext_image_copy_capture_frame_v1*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    [](void*, ext_image_copy_capture_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {},
    [](void* d, ext_image_copy_capture_frame_v1*) { Von(d)->KopieFertig(); },
    [](void* d, ext_image_copy_capture_frame_v1*, std::uint32_t) { Von(d)->KopieFehlgeschlagen(); }};

template <class T>
T* Binden(wl_registry* reg, std::uint32_t name, const wl_interface* art, std::uint32_t angeboten,
          std::uint32_t hoechstens)
{
    // The lower of the two versions is bound: a seat offered at 9 with a limit of 5 is bound at 5,
    // one offered at 3 stays at 3. The limit keeps the compositor from sending events the listener
    // tables do not provide for.
    return static_cast<T*>(wl_registry_bind(reg, name, art, std::min(angeboten, hoechstens)));
}

// The Qt key of a key symbol that a picking uses; 0 for the others.
int QtTaste(xkb_keysym_t zeichen)
{
    // The keypad's keys count as arrows only while they act as arrows: with Num Lock on, the
    // symbol is a digit such as XKB_KEY_KP_4, which gives 0.
    switch (zeichen) {
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left: return Qt::Key_Left;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right: return Qt::Key_Right;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up: return Qt::Key_Up;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down: return Qt::Key_Down;
    case XKB_KEY_Escape: return Qt::Key_Escape;
    case XKB_KEY_Return: return Qt::Key_Return;
    case XKB_KEY_KP_Enter: return Qt::Key_Enter;
    case XKB_KEY_space:
    case XKB_KEY_KP_Space: return Qt::Key_Space;
    default: return 0;
    }
}

// Beenden comes first because it still needs the connection and the globals. The notifier goes
// before the disconnect closes the descriptor it watches. The flush sends the last destroy
// requests. If wl_display_connect failed there is nothing further to undo.
Aufnahme::~Aufnahme()
{
    Beenden();
    if (xkb_)
        xkb_context_unref(xkb_);
    lauscher_.reset();
    if (!anzeige_)
        return;
    for (auto& a : ausgaben_)
        AusgabeFreigeben(*a);
    ausgaben_.clear();
    Weg(zeigerManager_, zwlr_virtual_pointer_manager_v1_destroy);
    Weg(extQuellen_, ext_output_image_capture_source_manager_v1_destroy);
    Weg(extManager_, ext_image_copy_capture_manager_v1_destroy);
    Weg(wlrManager_, zwlr_screencopy_manager_v1_destroy);
    Weg(sichten_, wp_viewporter_destroy);
    Weg(schichten_, zwlr_layer_shell_v1_destroy);
    Weg(xdgManager_, zxdg_output_manager_v1_destroy);
    Weg(sitz_, wl_seat_destroy);
    Weg(shm_, wl_shm_destroy);
    Weg(compositor_, wl_compositor_destroy);
    Weg(register_, wl_registry_destroy);
    wl_display_flush(anzeige_);
    wl_display_disconnect(anzeige_);
}

// Runs for the globals present at the start and for those that appear later, in whatever order the
// compositor announces them. The last argument of Binden is the highest version used here.
void Aufnahme::Global(wl_registry* reg, std::uint32_t name, const char* s, std::uint32_t v)
{
    if (!std::strcmp(s, wl_compositor_interface.name))
        compositor_ = Binden<wl_compositor>(reg, name, &wl_compositor_interface, v, 4);
    else if (!std::strcmp(s, wl_shm_interface.name))
        shm_ = Binden<wl_shm>(reg, name, &wl_shm_interface, v, 1);
    else if (!std::strcmp(s, wl_seat_interface.name) && !sitz_) {
        // The first seat is taken and further ones are left alone, so one pointer and one keyboard
        // drive a picking.
        sitz_ = Binden<wl_seat>(reg, name, &wl_seat_interface, v, 5);
        wl_seat_add_listener(sitz_, &SitzHoerer, this);
    } else if (!std::strcmp(s, wl_output_interface.name)) {
        auto a = std::make_unique<Ausgabe>();
        a->aufnahme = this;
        a->name = name;
        a->output = Binden<wl_output>(reg, name, &wl_output_interface, v, 2);
        wl_output_add_listener(a->output, &AusgabeHoerer, a.get());
        // The xdg-output manager may be announced before or after an output. Here it is known
        // already; the manager's own branch below catches up on the outputs that came first.
        if (xdgManager_) {
            a->xdg = zxdg_output_manager_v1_get_xdg_output(xdgManager_, a->output);
            zxdg_output_v1_add_listener(a->xdg, &XdgHoerer, a.get());
        }
        // An output plugged in during a picking is covered as well.
        if (aktiv_)
            SchichtLegen(*a);
        ausgaben_.push_back(std::move(a));
    } else if (!std::strcmp(s, zxdg_output_manager_v1_interface.name)) {
        xdgManager_ = Binden<zxdg_output_manager_v1>(reg, name, &zxdg_output_manager_v1_interface, v, 2);
        for (auto& a : ausgaben_) {
            a->xdg = zxdg_output_manager_v1_get_xdg_output(xdgManager_, a->output);
            zxdg_output_v1_add_listener(a->xdg, &XdgHoerer, a.get());
        }
    } else if (!std::strcmp(s, zwlr_layer_shell_v1_interface.name))
        schichten_ = Binden<zwlr_layer_shell_v1>(reg, name, &zwlr_layer_shell_v1_interface, v, 2);
    else if (!std::strcmp(s, wp_viewporter_interface.name))
        sichten_ = Binden<wp_viewporter>(reg, name, &wp_viewporter_interface, v, 1);
    else if (!std::strcmp(s, zwlr_screencopy_manager_v1_interface.name))
        wlrManager_ = Binden<zwlr_screencopy_manager_v1>(reg, name, &zwlr_screencopy_manager_v1_interface, v, 3);
    else if (!std::strcmp(s, ext_image_copy_capture_manager_v1_interface.name))
        extManager_ = Binden<ext_image_copy_capture_manager_v1>(
            reg, name, &ext_image_copy_capture_manager_v1_interface, v, 1);
    else if (!std::strcmp(s, ext_output_image_capture_source_manager_v1_interface.name))
        extQuellen_ = Binden<ext_output_image_capture_source_manager_v1>(
            reg, name, &ext_output_image_capture_source_manager_v1_interface, v, 1);
    else if (!std::strcmp(s, zwlr_virtual_pointer_manager_v1_interface.name))
        zeigerManager_ =
            Binden<zwlr_virtual_pointer_manager_v1>(reg, name, &zwlr_virtual_pointer_manager_v1_interface, v, 1);
}

// Globals other than outputs are not in the list and are ignored. What points at the output is
// cleared before the erase frees it: a running copy or session through KopieBeenden, then
// `kopieVon_` and `unterZeiger_`.
void Aufnahme::GlobalWeg(std::uint32_t name)
{
    auto weg = std::find_if(ausgaben_.begin(), ausgaben_.end(), [name](auto& a) { return a->name == name; });
    if (weg == ausgaben_.end())
        return;
    Ausgabe* a = weg->get();
    if (laeuftFuer_ == a || extSitzungFuer_ == a || kopieVon_ == a)
        KopieBeenden();
    if (kopieVon_ == a) {
        kopieVon_ = nullptr;
        kopieGueltig_ = false;
    }
    if (unterZeiger_ == a)
        unterZeiger_ = nullptr;
    SchichtNehmen(*a);
    AusgabeFreigeben(*a);
    ausgaben_.erase(weg);
    // Without this output the largest factor may be smaller, which moves the others in device
    // space.
    AusgabenGeordnet();
}

void Aufnahme::Faehigkeiten(std::uint32_t faehig)
{
    // Outside a picking the capabilities are just noted; the devices are fetched by Beginnen and
    // released by Beenden.
    sitzFaehig_ = faehig;
    if (aktiv_)
        GeraeteHolen();
}

void Aufnahme::GeraeteHolen()
{
    // A keyboard or a pointer may come and go during a picking (plugged
    // in, or a virtual one made).
    if ((sitzFaehig_ & WL_SEAT_CAPABILITY_POINTER) && !maus_) {
        maus_ = wl_seat_get_pointer(sitz_);
        wl_pointer_add_listener(maus_, &MausHoerer, this);
    } else if (!(sitzFaehig_ & WL_SEAT_CAPABILITY_POINTER) && maus_) {
        Weg(maus_, wl_pointer_release);
    }
    if ((sitzFaehig_ & WL_SEAT_CAPABILITY_KEYBOARD) && !tastatur_) {
        tastatur_ = wl_seat_get_keyboard(sitz_);
        wl_keyboard_add_listener(tastatur_, &TastenHoerer, this);
    } else if (!(sitzFaehig_ & WL_SEAT_CAPABILITY_KEYBOARD) && tastatur_) {
        // A keyboard that is gone sends no release for a key still held, so the repeat has to be
        // stopped here.
        Weg(tastatur_, wl_keyboard_release);
        BelegungFreigeben();
        wiederholung_.stop();
    }
    Senden();
}

// To be called once, before anything else. On false `*grund` tells why, and what was already made
// is left for the destructor.
bool Aufnahme::Verbinden(QString* grund)
{
    anzeige_ = wl_display_connect(nullptr);
    if (!anzeige_) {
        *grund = QStringLiteral("no Wayland compositor answers");
        return false;
    }
    register_ = wl_display_get_registry(anzeige_);
    wl_registry_add_listener(register_, &RegisterHoerer, this);
    // The globals, then the outputs' and the seat's first events.
    if (wl_display_roundtrip(anzeige_) < 0 || wl_display_roundtrip(anzeige_) < 0) {
        *grund = QStringLiteral("the compositor closed the connection");
        return false;
    }
    // KWin offers no capture protocol to clients but a D-Bus interface.
    kwin_ = !(extManager_ && extQuellen_) && !wlrManager_ && schichten_
        && QDBusConnection::sessionBus().interface()
        && QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.kde.KWin"));
    // ext-image-copy-capture counts only with both its globals: without the source manager no
    // session for an output can be made.
    const bool kopie = (extManager_ && extQuellen_) || wlrManager_ || kwin_;
    if (!compositor_ || !shm_ || !sitz_ || !schichten_ || !kopie || !xdgManager_) {
        *grund = QStringLiteral("the compositor offers no %1")
                     .arg(!kopie            ? QStringLiteral("screen capture to clients")
                              : !schichten_ ? QStringLiteral("layer-shell")
                                            : QStringLiteral("seat, outputs or shared memory"));
        return false;
    }
    // ext-image-copy-capture is the standard; wlr-screencopy is leaving.
    if (extManager_ && extQuellen_)
        Weg(wlrManager_, zwlr_screencopy_manager_v1_destroy);
    else if (!extQuellen_)
        Weg(extManager_, ext_image_copy_capture_manager_v1_destroy);
    // Must follow the two roundtrips, which bring the logical geometry and the modes it calculates
    // with.
    AusgabenGeordnet();
    lauscher_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(anzeige_), QSocketNotifier::Read);
    QObject::connect(lauscher_.get(), &QSocketNotifier::activated, [this] { Lesen(); });
    // Single shot and started when a copy ends: the interval lies between the end of one copy and
    // the start of the next, so slow copies do not pile up.
    takt_.setSingleShot(true);
    takt_.setInterval(KopieAbstandMs);
    QObject::connect(&takt_, &QTimer::timeout, [this] { Kopieren(); });
    wiederholung_.setSingleShot(false);
    // The first timeout comes after the delay TasteGedrueckt set; from then on the rate gives the
    // interval, 1000 / 25 = 40 ms by default. The max keeps a rate of 0, told while a key repeats,
    // out of the division.
    QObject::connect(&wiederholung_, &QTimer::timeout, [this] {
        wiederholung_.setInterval(1000 / std::max(1, wiederholRate_));
        TasteMelden(wiederholteTaste_, true);
    });
    return true;
}

// Places the outputs in one device space. Logical positions are multiplied by the largest factor
// so that no output reaches into its neighbour: with 1920x1080 at factor 1 and, at logical x 1920,
// an output at factor 2, the second starts at 3840 while the first ends at 1919. Points in such
// gaps are settled by AusgabeAn.
void Aufnahme::AusgabenGeordnet()
{
    double groesster = 1;
    for (auto& a : ausgaben_)
        groesster = std::max(groesster, a->Faktor());
    for (auto& a : ausgaben_) {
        const QPoint ort(int(std::lround(a->logischOrt.x() * groesster)),
                         int(std::lround(a->logischOrt.y() * groesster)));
        a->geraet = QRect(ort, a->GeraeteGroesse());
    }
}

void Aufnahme::Lesen()
{
    if (!anzeige_)
        return;
    // libwayland allows a read only while no events are queued, so the queued ones are dispatched
    // until prepare_read agrees. A successful prepare_read must be followed by read_events.
    while (wl_display_prepare_read(anzeige_) != 0)
        wl_display_dispatch_pending(anzeige_);
    // The handlers, and through them `Melden` and `Taste`, run inside dispatch_pending.
    if (wl_display_read_events(anzeige_) < 0 || wl_display_dispatch_pending(anzeige_) < 0) {
        Verlieren();
        return;
    }
    // Requests made by the handlers lie in libwayland's buffer until they are flushed.
    Senden();
}

void Aufnahme::Senden()
{
    // EAGAIN means the socket is full for now: the rest stays buffered and goes out with a later
    // call. Other errors mean the connection is lost.
    if (anzeige_ && wl_display_flush(anzeige_) < 0 && errno != EAGAIN)
        Verlieren();
}

void Aufnahme::Verlieren()
{
    // A protocol error or a compositor gone: the connection is dead for good.
    lauscher_.reset();
    // `aktiv_` is cleared before the report, so this remembers whether a picking was running. A
    // loss between pickings is not reported; the next Beginnen finds `lauscher_` gone and refuses.
    const bool warAktiv = aktiv_;
    aktiv_ = false;
    takt_.stop();
    wiederholung_.stop();
    if (warAktiv && Melden)
        Melden(Ereignis::Verloren);
}

// The checks that can refuse come before `aktiv_` is set and the first overlay is laid, so a false
// leaves nothing to undo. A call during a picking returns true and changes nothing.
bool Aufnahme::Beginnen(QString* grund)
{
    if (!lauscher_) {
        *grund = QStringLiteral("the connection to the compositor is lost");
        return false;
    }
    if (aktiv_)
        return true;
    if (!(sitzFaehig_ & WL_SEAT_CAPABILITY_POINTER)) {
        *grund = QStringLiteral("the seat has no pointer");
        return false;
    }
    if (kwin_ && !KwinPruefen(grund))
        return false;
    // Has to be set before the calls below: Kopieren returns at once while it is false.
    aktiv_ = true;
    AusgabenGeordnet();
    GeraeteHolen();
    // Optional. Without a virtual pointer ZeigerSetzen moves the picked place, once it is known,
    // but not the pointer on the screen.
    if (zeigerManager_)
        virtuell_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(zeigerManager_, sitz_);
    nehmenWartet_ = false;
    zeigerBekannt_ = false;
    for (auto& a : ausgaben_)
        SchichtLegen(*a);
    // The first copy of the output under the pointer comes with its first
    // event; until then, of the first output.
    if (!ausgaben_.empty() && !unterZeiger_)
        unterZeiger_ = ausgaben_.front().get();
    Kopieren();
    Senden();
    return true;
}

// Undoes Beginnen and does nothing outside a picking. The connection and the bound globals stay
// for the next one. Copying is ended before the buffers are freed, so no running frame refers to
// memory that goes away.
void Aufnahme::Beenden()
{
    if (!aktiv_)
        return;
    aktiv_ = false;
    takt_.stop();
    wiederholung_.stop();
    KopieBeenden();
    for (auto& a : ausgaben_)
        SchichtNehmen(*a);
    Weg(virtuell_, zwlr_virtual_pointer_v1_destroy);
    Weg(maus_, wl_pointer_release);
    Weg(tastatur_, wl_keyboard_release);
    BelegungFreigeben();
    Weg(kreuz_, wl_surface_destroy);
    kreuzBild_.Freigeben();
    // The copy's memory is the largest part of a picking: gone with it.
    kopie_.Freigeben();
    kwinEingang_ = QByteArray();
    kwinBild_ = QByteArray();
    kwinFertig_ = {};
    // `unterZeiger_` is kept, so the next picking copies that output first.
    kopieVon_ = nullptr;
    kopieGueltig_ = false;
    Senden();
}

// No size is asked for: anchored to all four edges, the overlay gets the output's from the
// compositor. The commit at the end carries no buffer because layer-shell demands such a first
// commit; it answers with a configure event, and a buffer may be attached only after that, in
// SchichtKonfiguriert.
void Aufnahme::SchichtLegen(Ausgabe& a)
{
    a.flaeche = wl_compositor_create_surface(compositor_);
    a.schicht = zwlr_layer_shell_v1_get_layer_surface(schichten_, a.flaeche, a.output,
                                                      ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "tintaro-farbwahl");
    zwlr_layer_surface_v1_add_listener(a.schicht, &SchichtHoerer, &a);
    zwlr_layer_surface_v1_set_anchor(a.schicht,
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM
                                         | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // Over panels too, and the keys stay with the picking until it ends.
    zwlr_layer_surface_v1_set_exclusive_zone(a.schicht, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(a.schicht, 1);
    if (sichten_)
        a.sicht = wp_viewporter_get_viewport(sichten_, a.flaeche);
    wl_surface_commit(a.flaeche);
}

void Aufnahme::SchichtKonfiguriert(Ausgabe* a, std::uint32_t serie, std::uint32_t b, std::uint32_t h)
{
    if (!a->schicht)
        return;
    // The acknowledgement must come before the commit that takes up the new size.
    zwlr_layer_surface_v1_ack_configure(a->schicht, serie);
    const QSize groesse{int(b), int(h)};
    // With a side of 0 there is nothing to attach; the overlay stays as it is until a configure
    // brings a real size.
    if (groesse.isEmpty())
        return;
    if (groesse != a->schichtGroesse) {
        a->schichtGroesse = groesse;
        // Clear and the size of the output: one transparent pixel stretched
        // by the viewporter, or a whole buffer of nothing.
        if (a->sicht) {
            // The single pixel is made once; a later change of size alters just the viewport's
            // destination.
            if (!a->klar.puffer)
                a->klar.Anlegen(shm_, 1, 1, 4, WL_SHM_FORMAT_ARGB8888);
            wp_viewport_set_destination(a->sicht, groesse.width(), groesse.height());
        } else {
            a->klar.Anlegen(shm_, groesse.width(), groesse.height(), groesse.width() * 4, WL_SHM_FORMAT_ARGB8888);
        }
        wl_surface_attach(a->flaeche, a->klar.puffer, 0, 0);
        wl_surface_damage(a->flaeche, 0, 0, groesse.width(), groesse.height());
    }
    wl_surface_commit(a->flaeche);
    // sway 1.10 tells an overlay mapped under a still pointer nothing until
    // the pointer moves (1.7 sent the enter at once): a move by nothing
    // makes it look what is under the pointer now, so a picking started by
    // a key knows where it is.
    if (virtuell_ && !zeigerBekannt_) {
        zwlr_virtual_pointer_v1_motion(virtuell_, 0, 0, 0);
        zwlr_virtual_pointer_v1_frame(virtuell_);
    }
    Senden();
}

void Aufnahme::SchichtZu(Ausgabe* a)
{
    // The compositor took the overlay away (its output went, or it was
    // asked to): the picking cannot go on there.
    SchichtNehmen(*a);
    // The connection still works here and `aktiv_` stays set, so a Beenden that follows takes down
    // the remaining overlays.
    if (aktiv_ && Melden)
        Melden(Ereignis::Verloren);
}

void Aufnahme::AusgabeFreigeben(Ausgabe& a)
{
    Weg(a.xdg, zxdg_output_v1_destroy);
    Weg(a.output, wl_output_destroy);
}

// The layer surface is the role of the wl_surface and has to be destroyed before it; the buffer
// goes once no surface shows it. The empty `schichtGroesse` makes the next overlay's first
// configure attach a buffer again.
void Aufnahme::SchichtNehmen(Ausgabe& a)
{
    Weg(a.sicht, wp_viewport_destroy);
    Weg(a.schicht, zwlr_layer_surface_v1_destroy);
    Weg(a.flaeche, wl_surface_destroy);
    a.klar.Freigeben();
    a.schichtGroesse = QSize();
}

Ausgabe* Aufnahme::AusgabeVon(wl_surface* flaeche) const
{
    // An output without an overlay has a null `flaeche`, and libwayland can pass a null surface
    // for one destroyed meanwhile. The first test keeps the two from matching.
    for (auto& a : ausgaben_)
        if (a->flaeche && a->flaeche == flaeche)
            return a.get();
    return nullptr;
}

// Gives the output containing the point or, for a point in a gap or beyond the edge, the one whose
// centre is nearest by |dx| + |dy|. Null only when there are no outputs.
Ausgabe* Aufnahme::AusgabeAn(QPoint punkt) const
{
    Ausgabe* naechste = nullptr;
    long besterAbstand = 0;
    for (auto& a : ausgaben_) {
        if (a->geraet.contains(punkt))
            return a.get();
        const QPoint mitte = a->geraet.center();
        const long abstand = long(std::abs(mitte.x() - punkt.x())) + std::abs(mitte.y() - punkt.y());
        if (!naechste || abstand < besterAbstand) {
            naechste = a.get();
            besterAbstand = abstand;
        }
    }
    return naechste;
}

QPoint Aufnahme::Geraetepunkt(const Ausgabe& a, double x, double y) const
{
    // The overlay covers the output's logical area; its device pixels lie
    // under it at the output's own scale, fractional ones too.
    const QSize g = a.GeraeteGroesse();
    const double fx = a.schichtGroesse.width() > 0 ? double(g.width()) / a.schichtGroesse.width() : a.Faktor();
    const double fy = a.schichtGroesse.height() > 0 ? double(g.height()) / a.schichtGroesse.height() : a.Faktor();
    // Rounded down, as a pixel reaches from its index to the next: x 100.5 at a factor of 1.25 is
    // 125.625 and so pixel 125. The clamp holds the far edge inside: 2048 * 1.25 = 2560 becomes
    // 2559.
    const int px = std::clamp(int(std::floor(x * fx)), 0, g.width() - 1);
    const int py = std::clamp(int(std::floor(y * fy)), 0, g.height() - 1);
    return a.geraet.topLeft() + QPoint(px, py);
}

void Aufnahme::KreuzAnlegen()
{
    // A crosshair drawn here rather than taken from a cursor theme, which a
    // plain desktop may lack: black with a white rim, seen on any colour.
    const int skala = unterZeiger_ ? std::max(1, int(std::ceil(unterZeiger_->Faktor()))) : 1;
    // The cursor is redrawn only for another scale. A fractional factor is rounded up, 1.25 to 2,
    // because a buffer scale is a whole number.
    if (kreuz_ && kreuzSkala_ == skala)
        return;
    kreuzSkala_ = skala;
    const int n = KreuzGroesse * skala;
    if (!kreuzBild_.Anlegen(shm_, n, n, n * 4, WL_SHM_FORMAT_ARGB8888))
        return;
    auto* p = reinterpret_cast<std::uint32_t*>(kreuzBild_.daten);
    // The middle is the hotspot's logical pixel, all its device pixels:
    // lines one logical pixel wide through it, distances from its edge.
    const int mitte = (KreuzGroesse / 2) * skala;
    // Distance of a column or row from the centre band, 0 within it. At scale 2 `mitte` is 22 and
    // the band is 22 and 23, so 21 and 24 both give 1 and the cross is symmetric although its side
    // of 46 is even.
    const auto abstand = [&](int v) { return v < mitte ? mitte - v : std::max(0, v - (mitte + skala - 1)); };
    const int luecke = KreuzLuecke * skala;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int dx = abstand(x), dy = abstand(y);
            const int weg = std::max(dx, dy);
            // At scale 1, going straight right from the middle: transparent up to distance 2,
            // white at 3, black from 4 to 11. One row beside that line it is white from 3 on. The
            // line is tested first, so the rim shows only around it.
            const bool linie = (dx == 0 || dy == 0) && weg >= luecke;
            const bool rand = (dx <= skala || dy <= skala) && weg >= luecke - skala;
            p[y * n + x] = linie ? 0xFF000000u : rand ? 0xFFFFFFFFu : 0u;
        }
    if (!kreuz_)
        kreuz_ = wl_compositor_create_surface(compositor_);
    // With the buffer scale set the surface measures 23 logical pixels at any scale; the damage
    // here and the hotspot in ZeigerBewegt count in those.
    wl_surface_set_buffer_scale(kreuz_, skala);
    wl_surface_attach(kreuz_, kreuzBild_.puffer, 0, 0);
    wl_surface_damage(kreuz_, 0, 0, KreuzGroesse, KreuzGroesse);
    wl_surface_commit(kreuz_);
}

// The order counts: KreuzAnlegen takes its scale from `unterZeiger_`, and ZeigerBewegt needs the
// output, the enter's serial and the cursor surface. An enter on a surface that is not an overlay
// is ignored.
void Aufnahme::ZeigerBetreten(std::uint32_t serie, wl_surface* flaeche, wl_fixed_t x, wl_fixed_t y)
{
    Ausgabe* a = AusgabeVon(flaeche);
    if (!a)
        return;
    unterZeiger_ = a;
    eintrittSerie_ = serie;
    KreuzAnlegen();
    ZeigerBewegt(x, y);
}

void Aufnahme::ZeigerBewegt(wl_fixed_t x, wl_fixed_t y)
{
    if (!unterZeiger_)
        return;
    // The event's place is relative to the overlay entered last and in logical pixels; from here
    // on it is in device space.
    zeiger_ = Geraetepunkt(*unterZeiger_, wl_fixed_to_double(x), wl_fixed_to_double(y));
    zeigerBekannt_ = true;
    // Set again with every move: sway puts its own cursor back when a
    // device comes (a virtual keyboard, say) while the pointer stays here.
    if (kreuz_ && maus_)
        wl_pointer_set_cursor(maus_, eintrittSerie_, kreuz_, KreuzGroesse / 2, KreuzGroesse / 2);
    // The output is neither in the buffer nor being copied: the copy starts now instead of waiting
    // for the timer.
    if (kopieVon_ != unterZeiger_ && laeuftFuer_ != unterZeiger_)
        Kopieren();
    // Over an output not copied yet the move is told with its copy.
    if (Melden && KopieFuerZeiger())
        Melden(Ereignis::Bewegt);
}

void Aufnahme::ZeigerTaste(std::uint32_t taste, std::uint32_t zustand)
{
    // The release ends it, as on X11: also the release of a press that
    // began on the program's window, where the compositor hands it here.
    if (zustand != WL_POINTER_BUTTON_STATE_RELEASED || !Melden)
        return;
    if (taste == BTN_LEFT && !KopieFuerZeiger())
        nehmenWartet_ = true; // taken with the copy of the output under it
    else if (taste == BTN_LEFT)
        Melden(Ereignis::Nehmen);
    else if (taste == BTN_RIGHT)
        Melden(Ereignis::Abbrechen);
}

void Aufnahme::TastenBetreten(wl_array*)
{
    // The modifiers held at the enter come in their own event next.
}

// The descriptor belongs to this function and is closed whatever happens. If mapping or compiling
// fails, `tastenZustand_` stays null and key presses are ignored until a usable keymap arrives.
void Aufnahme::Tastenbelegung(std::uint32_t format, int fd, std::uint32_t groesse)
{
    BelegungFreigeben();
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && groesse > 0) {
        void* text = mmap(nullptr, groesse, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            if (!xkb_)
                xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
            // The text ends with a null byte that `groesse` includes; strnlen leaves it out for
            // xkbcommon and stays within the mapping should it be absent.
            if (xkb_)
                belegung_ = xkb_keymap_new_from_buffer(xkb_, static_cast<const char*>(text),
                                                       strnlen(static_cast<const char*>(text), groesse),
                                                       XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
            munmap(text, groesse);
        }
    }
    close(fd);
    if (belegung_)
        tastenZustand_ = xkb_state_new(belegung_);
}

void Aufnahme::BelegungFreigeben()
{
    if (tastenZustand_)
        xkb_state_unref(tastenZustand_);
    if (belegung_)
        xkb_keymap_unref(belegung_);
    tastenZustand_ = nullptr;
    belegung_ = nullptr;
}

void Aufnahme::Umschalter(std::uint32_t gedrueckt, std::uint32_t gerastet, std::uint32_t gesperrt,
                          std::uint32_t gruppe)
{
    // The group goes in as the locked layout; the two zeros are the pressed and latched layouts,
    // which Wayland does not tell separately.
    if (tastenZustand_)
        xkb_state_update_mask(tastenZustand_, gedrueckt, gerastet, gesperrt, 0, 0, gruppe);
}

void Aufnahme::Wiederholung(std::int32_t rate, std::int32_t verzoegerung)
{
    // A rate of 0 means that held keys do not repeat; TasteGedrueckt then leaves the timer alone.
    wiederholRate_ = rate;
    wiederholVerzoegerung_ = verzoegerung;
}

void Aufnahme::TasteGedrueckt(std::uint32_t taste, bool unten)
{
    if (!unten) {
        // Releasing another key does not stop the repeat: with Left held and Up pressed after it,
        // Up repeats and goes on when Left is let go.
        if (taste == wiederholteTaste_)
            wiederholung_.stop();
        return;
    }
    // Keys a picking does not use are dropped before they touch the repeat, so pressing Shift
    // while an arrow is held leaves the arrow repeating.
    if (!tastenZustand_ || !QtTaste(xkb_state_key_get_one_sym(tastenZustand_, taste + 8)))
        return;
    // Wayland leaves repeating a held key to the client.
    wiederholteTaste_ = taste;
    if (wiederholRate_ > 0) {
        wiederholung_.setInterval(std::max(1, wiederholVerzoegerung_));
        wiederholung_.start();
    }
    TasteMelden(taste, false);
}

void Aufnahme::TasteMelden(std::uint32_t taste, bool wiederholt)
{
    if (!Taste || !aktiv_ || !tastenZustand_)
        return;
    // The evdev code is the X key code less 8.
    const int qt = QtTaste(xkb_state_key_get_one_sym(tastenZustand_, taste + 8));
    // Asked at each report rather than at the press: Shift pressed while an arrow repeats counts
    // from the next repeat on.
    const bool umschalt =
        xkb_state_mod_name_is_active(tastenZustand_, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0;
    if (qt)
        Taste(qt, umschalt ? Qt::ShiftModifier : Qt::NoModifier, wiederholt);
}

void Aufnahme::ZeigerSetzen(QPoint punkt)
{
    if (!zeigerBekannt_) {
        // Not over an overlay yet (a picking begun by a key under a still
        // pointer): the step moves it from where it is, and its first event
        // tells the place.
        const QPoint schritt = punkt - zeiger_;
        // A relative motion is in logical pixels: 10 device pixels at a factor of 1.25 become 8.
        // `zeiger_` is left as it is; ZeigerBewegt sets it when the pointer's event comes.
        const double f = unterZeiger_ ? unterZeiger_->Faktor() : 1.0;
        if (virtuell_ && !schritt.isNull()) {
            zwlr_virtual_pointer_v1_motion(virtuell_, 0, wl_fixed_from_double(schritt.x() / f),
                                           wl_fixed_from_double(schritt.y() / f));
            zwlr_virtual_pointer_v1_frame(virtuell_);
            Senden();
        }
        return;
    }
    Ausgabe* a = AusgabeAn(punkt);
    if (!a)
        return;
    const QSize g = a->GeraeteGroesse();
    // Pulls a point from a gap or from beyond the desktop to the nearest pixel of the chosen
    // output.
    const QPoint lokal(std::clamp(punkt.x() - a->geraet.x(), 0, g.width() - 1),
                       std::clamp(punkt.y() - a->geraet.y(), 0, g.height() - 1));
    zeiger_ = a->geraet.topLeft() + lokal;
    unterZeiger_ = a;
    // The picked place has moved all the same, and Zeiger returns it.
    if (!virtuell_)
        return;
    // Absolute over the whole desktop's logical area: the middle of the
    // device pixel, in steps fine enough for any scale.
    int links = 0, oben = 0, rechts = 0, unten = 0;
    bool erste = true;
    // The bounding box of the logical areas is the space the absolute motion is measured in. It
    // may begin at negative coordinates, so `links` and `oben` are subtracted below. The right and
    // lower ends are built from width and height because QRect's right() and bottom() are one
    // less.
    for (auto& o : ausgaben_) {
        const QRect r(o->logischOrt, o->logisch);
        if (erste) {
            links = r.left();
            oben = r.top();
            rechts = r.left() + r.width();
            unten = r.top() + r.height();
            erste = false;
        }
        links = std::min(links, r.left());
        oben = std::min(oben, r.top());
        rechts = std::max(rechts, r.left() + r.width());
        unten = std::max(unten, r.top() + r.height());
    }
    constexpr int Feinheit = 64;
    const double fx = double(a->logisch.width()) / g.width();
    const double fy = double(a->logisch.height()) / g.height();
    // For an output of 2400 device and 1920 logical pixels, alone at 0, pixel 100 has its middle
    // at 100.5 * 0.8 = 80.4. Sent as 5146 of 122880 it comes back as about 80.41, times 1.25 about
    // 100.5, which is pixel 100 again.
    const double lx = a->logischOrt.x() + (lokal.x() + 0.5) * fx - links;
    const double ly = a->logischOrt.y() + (lokal.y() + 0.5) * fy - oben;
    zwlr_virtual_pointer_v1_motion_absolute(
        virtuell_, 0, std::uint32_t(std::lround(lx * Feinheit)), std::uint32_t(std::lround(ly * Feinheit)),
        std::uint32_t((rechts - links) * Feinheit), std::uint32_t((unten - oben) * Feinheit));
    zwlr_virtual_pointer_v1_frame(virtuell_);
    // A step onto another output asks for its copy at once, without waiting for the compositor's
    // enter event.
    if (kopieVon_ != a && laeuftFuer_ != a)
        Kopieren();
    Senden();
}

QRect Aufnahme::MonitorUm(QPoint punkt)
{
    Ausgabe* a = AusgabeAn(punkt);
    // Without outputs the answer is the single pixel at the point, so the rectangle is not empty.
    return a ? a->geraet : QRect(punkt, QSize(1, 1));
}

Bildansicht Aufnahme::Ansicht() const
{
    // KWin's images lie in memory of their own, those of the two protocols in the shared buffer.
    // The view is to be fetched anew for each reading, as the next copy may replace what it points
    // to.
    if (kwin_)
        return kwinFertig_;
    return {kopie_.daten, kopie_.breite, kopie_.hoehe, kopie_.zeilenlaenge, kopie_.format};
}

// Gives 0xRRGGBB, or -1 when the point cannot be read: the pointer's place is not known yet, there
// is no finished copy, or the point is not on the output copied.
std::int64_t Aufnahme::Pixel(QPoint punkt)
{
    const Bildansicht b = Ansicht();
    if (!zeigerBekannt_ || !kopieGueltig_ || !kopieVon_ || !b.daten || !kopieVon_->geraet.contains(punkt))
        return -1;
    const int x = punkt.x() - kopieVon_->geraet.x();
    int y = punkt.y() - kopieVon_->geraet.y();
    // The buffer's size comes from the capture and `geraet` from the output's events. The two can
    // differ, so the buffer's own bounds are tested as well.
    if (x >= b.breite || y >= b.hoehe)
        return -1;
    // In a bottom-up copy of 1080 rows the output's row 0 is row 1079 in memory.
    if (yUmgekehrt_)
        y = b.hoehe - 1 - y;
    std::uint32_t roh;
    // memcpy reads the pixel without asking anything of the address's alignment.
    std::memcpy(&roh, b.daten + std::size_t(y) * b.zeilenlaenge + std::size_t(x) * 4, 4);
    return AlsRgb(roh, b.format);
}

QImage Aufnahme::Bereich(const QRect& bereich)
{
    const Bildansicht b = Ansicht();
    if (!zeigerBekannt_ || !kopieGueltig_ || !kopieVon_ || !b.daten)
        return {};
    const QRect kopiert(kopieVon_->geraet.topLeft(), QSize(b.breite, b.hoehe));
    // Just the part on the copied output has pixels and the rest stays black: for an output at 0,
    // an area of 11x11 around column 3 covers columns -2 to 8, so its first two are black. Without
    // any overlap the image is null.
    const QRect teil = bereich & kopiert;
    if (teil.isEmpty())
        return {};
    QImage bild(bereich.size(), QImage::Format_RGB32);
    bild.fill(Qt::black);
    for (int y = teil.top(); y <= teil.bottom(); ++y) {
        int zeile = y - kopiert.y();
        if (yUmgekehrt_)
            zeile = b.hoehe - 1 - zeile;
        const std::uint8_t* quelle = b.daten + std::size_t(zeile) * b.zeilenlaenge;
        auto* ziel = reinterpret_cast<QRgb*>(bild.scanLine(y - bereich.y()));
        for (int x = teil.left(); x <= teil.right(); ++x) {
            std::uint32_t roh;
            std::memcpy(&roh, quelle + std::size_t(x - kopiert.x()) * 4, 4);
            // Format_RGB32 expects its top byte to be 0xFF.
            ziel[x - bereich.x()] = 0xFF000000u | AlsRgb(roh, b.format);
        }
    }
    return bild;
}

// Starts a copy of the output under the pointer, from the timer or at once when the pointer
// changes output. A call while that output is being copied does nothing.
void Aufnahme::Kopieren()
{
    // A call between two ticks takes the place of the tick still to come.
    takt_.stop();
    if (!aktiv_ || !unterZeiger_)
        return;
    if (laeuftFuer_) {
        if (laeuftFuer_ == unterZeiger_)
            return;
        // The pointer went to another output: that one is copied now.
        KopieBeenden();
    }
    Ausgabe* a = unterZeiger_;
    // Set before the ways part: a start that fails at once ends in KopieFehlgeschlagen, which
    // compares and clears it.
    laeuftFuer_ = a;
    if (kwin_) {
        KwinKopieren(a);
    } else if (extManager_) {
        // A session belongs to one output and serves many frames, so it is kept from copy to copy
        // and replaced when the output changes. KopieBeenden clears `laeuftFuer_`, which is why it
        // is set a second time.
        if (extSitzungFuer_ != a) {
            KopieBeenden();
            laeuftFuer_ = a;
            extQuelle_ = ext_output_image_capture_source_manager_v1_create_source(extQuellen_, a->output);
            extSitzung_ = ext_image_copy_capture_manager_v1_create_session(extManager_, extQuelle_, 0);
            ext_image_copy_capture_session_v1_add_listener(extSitzung_, &ExtSitzungHoerer, this);
            extSitzungFuer_ = a;
            extBereit_ = false;
            extFormatGewaehlt_ = false;
        }
        // A new session must tell its size and formats first, and its done event then calls
        // ExtBereit. One that has done so can start the next frame now.
        if (extBereit_)
            ExtBereit();
    } else {
        // The cursor stays out of the copy: the colour is the desktop's.
        wlrBild_ = zwlr_screencopy_manager_v1_capture_output(wlrManager_, 0, a->output);
        zwlr_screencopy_frame_v1_add_listener(wlrBild_, &WlrHoerer, this);
        wlrFormat_ = 0;
    }
    Senden();
}

void Aufnahme::KopieBeenden()
{
    // Ends whichever way of copying is under way; what is not in use is null and skipped. Frames
    // go before their session, and the session before its source. Nothing is reported and the
    // timer is not started: what comes next is the caller's business.
    KwinAbbrechen();
    Weg(wlrBild_, zwlr_screencopy_frame_v1_destroy);
    Weg(extBild_, ext_image_copy_capture_frame_v1_destroy);
    Weg(extSitzung_, ext_image_copy_capture_session_v1_destroy);
    Weg(extQuelle_, ext_image_capture_source_v1_destroy);
    extSitzungFuer_ = nullptr;
    extBereit_ = false;
    // A copy cut short leaves the shared buffer half written; KWin's comes
    // into a buffer of its own.
    if (laeuftFuer_ && laeuftFuer_ == kopieVon_ && !kwin_)
        kopieGueltig_ = false;
    laeuftFuer_ = nullptr;
}

void Aufnahme::WlrPuffer(std::uint32_t format, std::uint32_t b, std::uint32_t h, std::uint32_t z)
{
    // Several formats may be offered; the first one we read is kept.
    if (wlrFormat_ || !FormatLesbar(format))
        return;
    wlrFormat_ = format;
    wlrBreite_ = int(b);
    wlrHoehe_ = int(h);
    wlrZeile_ = int(z);
    // Before version 3 there is no buffer_done event, so the copy starts with the offer itself;
    // from version 3 on that event calls WlrPufferFertig.
    if (zwlr_screencopy_frame_v1_get_version(wlrBild_) < ZWLR_SCREENCOPY_FRAME_V1_BUFFER_DONE_SINCE_VERSION)
        WlrPufferFertig();
}

void Aufnahme::WlrPufferFertig()
{
    if (!wlrBild_)
        return;
    if (!wlrFormat_) {
        KopieFehlgeschlagen();
        return;
    }
    // True when the buffer already holds a finished copy of this output in this layout, so that it
    // can be brought up to date in place.
    const bool gleich =
        kopie_.Passt(wlrBreite_, wlrHoehe_, wlrZeile_, wlrFormat_) && kopieVon_ == laeuftFuer_ && kopieGueltig_;
    // A buffer that fits but holds other pixels is used again without a new allocation; below it
    // is marked invalid until the copy is ready.
    if (!gleich && !kopie_.Passt(wlrBreite_, wlrHoehe_, wlrZeile_, wlrFormat_)
        && !kopie_.Anlegen(shm_, wlrBreite_, wlrHoehe_, wlrZeile_, wlrFormat_)) {
        KopieFehlgeschlagen();
        return;
    }
    if (!gleich) {
        kopieVon_ = laeuftFuer_;
        kopieGueltig_ = false;
    }
    // A copy over a valid one waits for a change on the output, so a still
    // desktop costs the compositor nothing; the first one is taken at once.
    if (gleich && zwlr_screencopy_frame_v1_get_version(wlrBild_) >= 2)
        zwlr_screencopy_frame_v1_copy_with_damage(wlrBild_, kopie_.puffer);
    else
        zwlr_screencopy_frame_v1_copy(wlrBild_, kopie_.puffer);
    Senden();
}

// Reached by the session's done event and from Kopieren. A frame is started only if this session's
// output is wanted and none is running, as a session allows one frame at a time. Constraints that
// change during a frame take effect with the next.
void Aufnahme::ExtBereit()
{
    extBereit_ = true;
    if (!extSitzung_ || extBild_ || laeuftFuer_ != extSitzungFuer_)
        return;
    if (!extFormatGewaehlt_ || extBreite_ <= 0 || extHoehe_ <= 0) {
        KopieFehlgeschlagen();
        return;
    }
    const int zeile = extBreite_ * 4;
    // Validity is not asked here: after a failed copy the same buffer is used again, and the test
    // of `kopieGueltig_` below then marks the whole of it as damaged.
    const bool gleich = kopie_.Passt(extBreite_, extHoehe_, zeile, extFormat_) && kopieVon_ == laeuftFuer_;
    if (!gleich) {
        if (!kopie_.Anlegen(shm_, extBreite_, extHoehe_, zeile, extFormat_)) {
            KopieFehlgeschlagen();
            return;
        }
        kopieVon_ = laeuftFuer_;
        kopieGueltig_ = false;
    }
    extBild_ = ext_image_copy_capture_session_v1_create_frame(extSitzung_);
    ext_image_copy_capture_frame_v1_add_listener(extBild_, &ExtBildHoerer, this);
    ext_image_copy_capture_frame_v1_attach_buffer(extBild_, kopie_.puffer);
    // The whole buffer the first time; later the compositor copies what
    // changed on the output and waits while nothing does.
    if (!kopieGueltig_)
        ext_image_copy_capture_frame_v1_damage_buffer(extBild_, 0, 0, extBreite_, extHoehe_);
    ext_image_copy_capture_frame_v1_capture(extBild_);
    yUmgekehrt_ = false;
    Senden();
}

void Aufnahme::ExtGestoppt()
{
    // The output went away or the compositor ended the session.
    KopieBeenden();
    // The session is gone, so the tick makes Kopieren create a new one; after the end of a picking
    // it does nothing.
    takt_.start();
}

void Aufnahme::KopieFertig()
{
    Weg(wlrBild_, zwlr_screencopy_frame_v1_destroy);
    Weg(extBild_, ext_image_copy_capture_frame_v1_destroy);
    // For KWin's way the owner of the pixels changes only here, with the new image already in
    // place; until then the previous image stays readable under its own output.
    kopieVon_ = laeuftFuer_;
    kopieGueltig_ = kopieVon_ != nullptr;
    laeuftFuer_ = nullptr;
    if (!aktiv_)
        return;
    // Started before the reports, because a callback may end the picking and Beenden then stops
    // the timer again.
    takt_.start();
    if (Melden && KopieFuerZeiger()) {
        // Told with each copy of the output under the pointer, moved or not, so the receiver can
        // follow a desktop that changes under a still pointer.
        Melden(Ereignis::Bewegt);
        // The callback just called may have ended the picking, so `aktiv_` is asked again. The
        // mark is cleared before the report, so one click is taken once.
        if (nehmenWartet_ && aktiv_) {
            nehmenWartet_ = false;
            Melden(Ereignis::Nehmen);
        }
    }
}

void Aufnahme::KopieFehlgeschlagen()
{
    Weg(wlrBild_, zwlr_screencopy_frame_v1_destroy);
    Weg(extBild_, ext_image_copy_capture_frame_v1_destroy);
    // The failed copy may have overwritten part of its own output's pixels; a finished copy of
    // another output is left valid.
    if (laeuftFuer_ == kopieVon_)
        kopieGueltig_ = false;
    laeuftFuer_ = nullptr;
    // Tried again at the next tick: an output may be busy or changing mode.
    if (aktiv_)
        takt_.start();
}

} // namespace

namespace {
const QString KwinDienst = QStringLiteral("org.kde.KWin");
const QString KwinObjekt = QStringLiteral("/org/kde/KWin/ScreenShot2");
const QString KwinSchnittstelle = QStringLiteral("org.kde.KWin.ScreenShot2");

// ScreenShot2's image formats are QImage's; these two lie in memory as
// B, G, R, A, as wl_shm's ARGB8888 does.
bool KwinFormatLesbar(uint format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}
} // namespace

bool Aufnahme::KwinPruefen(QString* grund)
{
    // KWin answers only a program whose installed launcher asks for the
    // interface; asked once with a pixel before any overlay is laid.
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0) {
        *grund = QStringLiteral("no pipe");
        return false;
    }
    QDBusMessage frage =
        QDBusMessage::createMethodCall(KwinDienst, KwinObjekt, KwinSchnittstelle, QStringLiteral("CaptureArea"));
    // The place, the size, the options and the pipe's writing end. QDBusUnixFileDescriptor
    // duplicates the descriptor, so ours is closed right afterwards.
    frage << 0 << 0 << 1u << 1u << QVariantMap{} << QVariant::fromValue(QDBusUnixFileDescriptor(rohr[1]));
    close(rohr[1]);
    // Blocks for up to 2000 ms. The reading end stays open until the answer is there, but the
    // pixel is not read: only whether KWin replies or refuses matters.
    const QDBusMessage antwort = QDBusConnection::sessionBus().call(frage, QDBus::Block, 2000);
    close(rohr[0]);
    if (antwort.type() != QDBusMessage::ReplyMessage) {
        *grund = QStringLiteral("KWin's ScreenShot2: ") + antwort.errorName() + QLatin1Char(' ')
            + antwort.errorMessage();
        return false;
    }
    return true;
}

void Aufnahme::KwinKopieren(Ausgabe* a)
{
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0) {
        KopieFehlgeschlagen();
        return;
    }
    kwinFd_ = rohr[0];
    kwinEingang_.clear();
    // An empty form has a width of 0, by which KwinLesen knows that the answer is not in yet.
    kwinForm_ = {};
    QDBusMessage frage =
        QDBusMessage::createMethodCall(KwinDienst, KwinObjekt, KwinSchnittstelle, QStringLiteral("CaptureScreen"));
    const QVariantMap optionen{{QStringLiteral("native-resolution"), true},
                               {QStringLiteral("include-cursor"), false}};
    frage << a->bezeichnung << optionen << QVariant::fromValue(QDBusUnixFileDescriptor(rohr[1]));
    // The message holds a duplicate. Were ours left open, read would not report the end of the
    // stream, and an image broken off half way would be waited for without end.
    close(rohr[1]);
    // If KWin does not answer within 5000 ms the call finishes with an error, which KwinAntwort
    // treats as a failed copy.
    kwinAufruf_ = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(frage, 5000), &kontext_);
    QObject::connect(kwinAufruf_, &QDBusPendingCallWatcher::finished, &kontext_,
                     [this](QDBusPendingCallWatcher* aufruf) { KwinAntwort(aufruf); });
    kwinRohr_ = std::make_unique<QSocketNotifier>(kwinFd_, QSocketNotifier::Read);
    // Asleep until the answer tells the size: woken sooner, KwinLesen would return without reading
    // and the notifier would fire over and over.
    kwinRohr_->setEnabled(false);
    QObject::connect(kwinRohr_.get(), &QSocketNotifier::activated, [this] { KwinLesen(); });
}

void Aufnahme::KwinAntwort(QDBusPendingCallWatcher* aufruf)
{
    // Deleted later because the watcher's own signal is still running. A watcher other than
    // `kwinAufruf_` belongs to a capture that was broken off, and its answer is dropped.
    aufruf->deleteLater();
    if (aufruf != kwinAufruf_)
        return;
    kwinAufruf_ = nullptr;
    const QDBusPendingReply<QVariantMap> antwort = *aufruf;
    // An error gives an empty map, whose missing entries read as 0 and fail the test below.
    const QVariantMap e = antwort.isValid() ? antwort.value() : QVariantMap();
    const uint format = e.value(QStringLiteral("format")).toUInt();
    const int breite = e.value(QStringLiteral("width")).toInt();
    const int hoehe = e.value(QStringLiteral("height")).toInt();
    const int zeile = e.value(QStringLiteral("stride")).toInt();
    // These numbers decide how far Pixel and Bereich read, so a row must hold its pixels at 4
    // bytes each. The limit of 2^30 bytes, reckoned in 64 bits, also lets `zeile * hoehe` below
    // fit an int. 3840x2160 with a stride of 15360 needs 33177600 bytes.
    if (antwort.isError() || !KwinFormatLesbar(format) || breite <= 0 || hoehe <= 0 || zeile < breite * 4
        || qint64(zeile) * hoehe > (qint64(1) << 30)) {
        KwinAbbrechen();
        KopieFehlgeschlagen();
        return;
    }
    // The accepted QImage formats share one byte order, so a single wl_shm format stands for them.
    // `daten` stays null until the image is whole.
    kwinForm_ = {nullptr, breite, hoehe, zeile, WL_SHM_FORMAT_ARGB8888};
    kwinEingang_.reserve(zeile * hoehe);
    // The pixels follow the answer through the pipe.
    kwinRohr_->setEnabled(true);
    KwinLesen();
}

// Takes what the pipe holds and returns when it is empty; the notifier calls again when more
// arrives. After the last byte the image is put in place and reported through KopieFertig.
void Aufnahme::KwinLesen()
{
    if (kwinFd_ < 0 || kwinForm_.breite <= 0)
        return;
    const qsizetype ganz = qsizetype(kwinForm_.zeilenlaenge) * kwinForm_.hoehe;
    char stueck[65536];
    for (;;) {
        const qsizetype fehlt = ganz - kwinEingang_.size();
        if (fehlt <= 0)
            break;
        // Asks for no more than is missing, so the image ends at exactly stride times height. The
        // 33177600 bytes of a 3840x2160 image take at least 507 reads of up to 65536.
        const ssize_t n = read(kwinFd_, stueck, std::size_t(std::min<qsizetype>(fehlt, sizeof stueck)));
        if (n > 0) {
            kwinEingang_.append(stueck, n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return; // more comes
        // The writer ended before the whole image.
        KwinAbbrechen();
        KopieFehlgeschlagen();
        return;
    }
    // The old image could be read up to here. The pointer is taken after the swap and holds as
    // long as `kwinBild_` is not altered.
    kwinBild_.swap(kwinEingang_);
    kwinFertig_ = kwinForm_;
    kwinFertig_.daten = reinterpret_cast<const std::uint8_t*>(kwinBild_.constData());
    kwinEingang_.clear();
    // The pipe is closed before the report, because a callback from KopieFertig may start the next
    // capture with a pipe of its own.
    KwinAbbrechen();
    yUmgekehrt_ = false;
    KopieFertig();
}

void Aufnahme::KwinAbbrechen()
{
    if (kwinAufruf_) {
        // Its answer is dropped when it comes.
        kwinAufruf_ = nullptr;
    }
    // The notifier goes before the descriptor is closed, since the system may give the same number
    // to another file at once. The -1 makes a further call harmless.
    kwinRohr_.reset();
    if (kwinFd_ >= 0)
        close(kwinFd_);
    kwinFd_ = -1;
}

// Entry point, exported under its unmangled name. Returns a connected object that the caller owns
// and has to delete, or null with the reason in `*grund`, so `grund` must not be null.
extern "C" __attribute__((visibility("default"))) WaylandAufnahme* tintaro_wayland_oeffnen(QString* grund)
{
    auto aufnahme = std::make_unique<Aufnahme>();
    if (!aufnahme->Verbinden(grund))
        return nullptr;
    return aufnahme.release();
}
