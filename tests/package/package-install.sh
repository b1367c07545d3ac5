#!/usr/bin/env bash
# Unpacks the game's Debian package into a temporary root and runs the installed game headless
# from there: it must find its content under the install prefix, keep its data in the XDG data
# folder, and ship its desktop entry, icon, metadata and manual page; the test server is in a
# package of its own.
#   package-install.sh PACKAGE_DIR
set -euo pipefail
dir="$1"
work=$(mktemp -d /tmp/herofront-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
deb=$(ls "$dir"/herofront_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = herofront ] || { echo "not a herofront package: $deb"; exit 1; }
dpkg -x "$deb" "$work/root"
for f in usr/games/herofront usr/share/applications/herofront.desktop \
         usr/share/icons/hicolor/scalable/apps/herofront.svg usr/share/herofront/content/heroes.json \
         usr/share/metainfo/io.github.herofront.Herofront.metainfo.xml usr/share/man/man6/herofront.6.gz \
         usr/share/doc/herofront/copyright usr/share/doc/herofront/changelog.gz; do
  [ -e "$work/root/$f" ] || { echo "missing from the package: /$f"; exit 1; }
done
[ ! -e "$work/root/usr/bin/herofront-server" ] || { echo "the test server is in the game's package"; exit 1; }
server=$(ls "$dir"/herofront-server_*.deb)
dpkg -x "$server" "$work/server"
[ -x "$work/server/usr/bin/herofront-server" ] || { echo "the server package has no herofront-server"; exit 1; }
grep -q '^Exec=herofront$' "$work/root/usr/share/applications/herofront.desktop" || { echo "desktop entry does not start herofront"; exit 1; }
# Run from elsewhere, so nothing is found relative to the source tree by chance.
cd "$work"
XDG_DATA_HOME="$work/xdg" "$work/root/usr/games/herofront" --headless --seconds 2 >"$work/out.txt" 2>"$work/err.txt" \
  || { echo "the installed game failed:"; tail -20 "$work/err.txt"; exit 1; }
grep -q "Content from $work/root/usr/share/herofront/content" "$work/err.txt" \
  || { echo "the installed game did not use its installed content:"; grep -i content "$work/err.txt"; exit 1; }
grep -q '"log_errors":0' <(tail -n 1 "$work/out.txt") || { echo "bad summary:"; tail -n 1 "$work/out.txt"; exit 1; }
[ -f "$work/xdg/herofront/prefs.db" ] || { echo "no saved data in the XDG data folder"; exit 1; }
echo "package installs and runs: $(basename "$deb")"
