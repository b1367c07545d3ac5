#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a temporary root and runs the
# installed game headless from there: it must find its content under the install prefix, keep
# its data in the XDG data folder, and ship its desktop entry and icon.
#   package-install.sh BUILD_DIR
set -euo pipefail
build="$1"
work=$(mktemp -d /tmp/herofront-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/herofront_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = herofront ] || { echo "not a herofront package: $deb"; exit 1; }
dpkg -x "$deb" "$work/root"
for f in usr/bin/herofront usr/bin/herofront-server usr/share/applications/herofront.desktop \
         usr/share/icons/hicolor/scalable/apps/herofront.svg usr/share/herofront/content/heroes.json; do
  [ -e "$work/root/$f" ] || { echo "missing from the package: /$f"; exit 1; }
done
grep -q '^Exec=herofront$' "$work/root/usr/share/applications/herofront.desktop" || { echo "desktop entry does not start herofront"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/herofront.desktop"
fi
# Run from elsewhere, so nothing is found relative to the source tree by chance.
cd "$work"
XDG_DATA_HOME="$work/xdg" "$work/root/usr/bin/herofront" --headless --seconds 2 >"$work/out.txt" 2>"$work/err.txt" \
  || { echo "the installed game failed:"; tail -20 "$work/err.txt"; exit 1; }
grep -q "Content from $work/root/usr/share/herofront/content" "$work/err.txt" \
  || { echo "the installed game did not use its installed content:"; grep -i content "$work/err.txt"; exit 1; }
grep -q '"log_errors":0' <(tail -n 1 "$work/out.txt") || { echo "bad summary:"; tail -n 1 "$work/out.txt"; exit 1; }
[ -f "$work/xdg/herofront/prefs.db" ] || { echo "no saved data in the XDG data folder"; exit 1; }
echo "package installs and runs: $(basename "$deb")"
