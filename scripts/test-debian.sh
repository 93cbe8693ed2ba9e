#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test command on another Debian release: makes a fresh root of
# that release with debootstrap, copies this checkout into it, installs
# its packages there, runs scripts/test.sh in it and removes the root.
# The tests run in a private network namespace, so that their X displays,
# abstract sockets and buses stay apart from this machine's. Needs root
# (or sudo) and the network for Debian's packages.
#   scripts/test-debian.sh 13
# TINTARO_WURZEL=DIR keeps the root in DIR and uses it again next time.
# The phases' summary is left in build/debian-RELEASE/phasen.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
release=${1:?usage: $0 RELEASE (12 or 13)}
case "$release" in
  12) codename=bookworm ;;
  13) codename=trixie ;;
  *) echo "unknown Debian release: $release" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
  exec sudo -E "$0" "$@"
fi
"$root/scripts/install-deps.sh" wurzel

ergebnis="$root/build/debian-$release"
mkdir -p "$ergebnis"
rm -f "$ergebnis/phasen.txt"
if [ -n "${TINTARO_WURZEL:-}" ]; then
  wurzel=$TINTARO_WURZEL
  behalten=1
else
  wurzel=$(mktemp -d "${TMPDIR:-/var/tmp}/tintaro-debian-$release.XXXXXX")
  behalten=0
fi
mkdir -p "$wurzel"
# The root's / as on any machine: mktemp makes it 700, and the tests' own
# unprivileged user (sway refuses root) could then open nothing in it.
chmod 755 "$wurzel"

aushaengen() {
  local m
  # The deepest mounts first.
  for m in $(awk -v w="$(realpath "$wurzel")" '$5 == w || index($5, w "/") == 1 {print $5}' /proc/self/mountinfo | sort -r); do
    umount -l "$m" 2>/dev/null || true
  done
}
aufraeumen() {
  aushaengen
  if [ $behalten = 0 ]; then rm -rf --one-file-system "$wurzel"; fi
}
trap aufraeumen EXIT

beginn=$SECONDS
if [ ! -x "$wurzel/usr/bin/apt-get" ]; then
  echo "== debootstrap $codename into $wurzel"
  debootstrap --variant=minbase --include=git,ca-certificates,sudo,iproute2 "$codename" "$wurzel" \
    >"$ergebnis/debootstrap.log" 2>&1 || { tail -n 20 "$ergebnis/debootstrap.log"; exit 1; }
fi
aushaengen
mount -t proc proc "$wurzel/proc"
mount --rbind /sys "$wurzel/sys" && mount --make-rslave "$wurzel/sys"
mount --rbind /dev "$wurzel/dev" && mount --make-rslave "$wurzel/dev"
mount -t tmpfs -o mode=1777 tmpfs "$wurzel/dev/shm"
mount -t tmpfs -o mode=1777 tmpfs "$wurzel/tmp"
mount -t tmpfs -o mode=755 tmpfs "$wurzel/run"
cp -L /etc/resolv.conf "$wurzel/etc/resolv.conf"

# The checkout as it is, without its builds.
echo "== copying the checkout"
rm -rf "$wurzel/work/tintaro"
mkdir -p "$wurzel/work/tintaro"
tar -C "$root" --exclude=./build -cf - . | tar -C "$wurzel/work/tintaro" -xf -

# Nothing of this machine's environment goes in but the terminal and CI.
innen=(chroot "$wurzel" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
       HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}")
echo "== installing Debian $release's packages"
"${innen[@]}" /work/tintaro/scripts/install-deps.sh test
echo "== root ready: $((SECONDS - beginn)) s"

status=0
unshare --net /bin/sh -c 'ip link set lo up && exec "$@"' sh "${innen[@]}" /work/tintaro/scripts/test.sh || status=$?
cp "$wurzel/work/tintaro/build/phasen.txt" "$ergebnis/phasen.txt" 2>/dev/null || true
exit $status
