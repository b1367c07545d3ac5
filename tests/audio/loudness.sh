#!/usr/bin/env bash
# Renders the game's sound through OpenAL Soft's wave writer and checks the mix as a player hears
# it: 10 s of the menu with one click and 20 s of a team deathmatch. The menu must not be silent,
# the click must stand out as a transient, the match must sit at -18..-14 LUFS integrated with a
# true peak at or below -1 dBTP, and nothing may clip. Needs a display (xvfb-run), ffmpeg and sox.
# Usage: loudness.sh HEROFRONT_BINARY [WORK_DIR]
set -euo pipefail
bin=$1
work=${2:-$(mktemp -d)}
mkdir -p "$work"
fail() { echo "loudness: $*" >&2; exit 1; }
for tool in xvfb-run ffmpeg sox; do command -v $tool >/dev/null || fail "$tool is not installed (scripts/setup)"; done

# A store that has had its first launch, so the sound is on as a player's is.
"$bin" --headless --scene intro --seconds 2 --data-dir "$work/data" >"$work/intro.log" 2>&1

render() {  # NAME SECONDS ARGS...
  local name=$1 seconds=$2
  shift 2
  printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$work/$name.wav" >"$work/$name.conf"
  rm -rf "$work/data-$name" && cp -r "$work/data" "$work/data-$name"
  ALSOFT_CONF="$work/$name.conf" ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --seconds "$seconds" --data-dir "$work/data-$name" "$@" >"$work/$name.log" 2>&1 ||
    fail "the $name run failed (see $work/$name.log)"
  [ -s "$work/$name.wav" ] || fail "no audio written for the $name"
}
integrated() { ffmpeg -hide_banner -nostats -i "$1" -af ebur128=peak=true -f null - 2>&1 | sed -n '/Summary/,$p' | awk '/ I:/ {print $2}'; }
truepeak() { ffmpeg -hide_banner -nostats -i "$1" -af ebur128=peak=true -f null - 2>&1 | sed -n '/Summary/,$p' | awk '/Peak:/ {print $2}'; }
maxamp() { sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'; }

printf 'wait 5\nclick Settings\n' >"$work/click.txt"
render menu 10 --scene menu --script "$work/click.txt"
render match 20 --scene tdm --autoplay --seed 1

menu_i=$(integrated "$work/menu.wav"); match_i=$(integrated "$work/match.wav")
match_tp=$(truepeak "$work/match.wav"); menu_tp=$(truepeak "$work/menu.wav")
echo "loudness: menu $menu_i LUFS, true peak $menu_tp dBTP; match $match_i LUFS, true peak $match_tp dBTP"

awk -v v="$menu_i" 'BEGIN { exit !(v > -40) }' || fail "the menu is silent ($menu_i LUFS)"
awk -v v="$match_i" 'BEGIN { exit !(v >= -18 && v <= -14) }' || fail "match loudness $match_i LUFS is outside -18..-14"
for f in menu match; do
  tp=$(truepeak "$work/$f.wav")
  awk -v v="$tp" 'BEGIN { exit !(v <= -1) }' || fail "$f true peak $tp dBTP is above -1"
  amp=$(maxamp "$work/$f.wav")
  awk -v v="$amp" 'BEGIN { exit !(v < 0.999) }' || fail "$f clips (maximum amplitude $amp)"
done

# The click: above 6 kHz the menu theme is all but silent (its highest partials are near 3.6 kHz)
# while the click's tick is broadband, so the loudest 10 ms window of that band must stand far
# above the typical one. (Without the click the loudest window stays under a quarter of this.)
sox "$work/menu.wav" -r 44100 -c 1 -b 16 -e signed "$work/menu-high.raw" highpass 6000 highpass 6000 highpass 6000
python3 - "$work/menu-high.raw" <<'PY' || fail "no transient from the click in the menu"
import array, math, sys
a = array.array('h', open(sys.argv[1], 'rb').read())
w = 441
rms = [math.sqrt(sum(x * x for x in a[i:i + w]) / w) for i in range(0, len(a) - w, w)]
rms = [r for r in rms if r > 0] or [0]
loudest, typical = max(rms), sorted(rms)[len(rms) // 2]
print("loudness: click window %.0f against a typical %.0f" % (loudest, typical))
sys.exit(0 if loudest > 60 * max(typical, 1) else 1)
PY
echo "loudness: ok"
