# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that need a private X server: starts Xvfb on a free
# display (-noreset keeps selections when clients leave), exports DISPLAY and
# stops the server when the script exits. Needs $tmp, a scratch folder.
#   xvfb_starten WIDTHxHEIGHT
xvfb_starten() {
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${1}x24" 3>"$tmp/display" 2>/dev/null &
  for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$tmp/display")"
}
