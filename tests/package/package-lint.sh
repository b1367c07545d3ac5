#!/usr/bin/env bash
# Checks the Debian packages as a distribution's reviewer would: lintian with no error and no
# warning (an override needs a written reason, in packaging/lintian-overrides), the desktop
# entry and the AppStream metadata valid, a manual page that lists every option of --help, and
# one version in the build, the release notes, the changelog and the metadata.
#   package-lint.sh PACKAGE_DIR SOURCE_DIR VERSION
set -euo pipefail
dir="$1"; src="$2"; version="$3"
work=$(mktemp -d /tmp/herofront-lint-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

lintian --fail-on error,warning --tag-display-limit 0 "$dir"/*.deb "$dir"/*.ddeb 2>&1 \
  | grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$dir"/*.deb "$dir"/*.ddeb >/dev/null 2>&1 || fail "lintian found errors or warnings (above)"

deb=$(ls "$dir"/herofront_*.deb)
dpkg -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/herofront.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/io.github.herofront.Herofront.metainfo.xml" \
  || fail "AppStream metadata invalid"

# Every option --help lists is in the manual page.
"$work/root/usr/games/herofront" --help > "$work/help.txt"
zcat "$work/root/usr/share/man/man6/herofront.6.gz" | sed 's/\\-/-/g; s/\\f[BIRP]//g' > "$work/man.txt"
options=$(grep -o -E -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u)
[ -n "$options" ] || fail "no options in --help"
for option in $options; do
  grep -q -- "$option" "$work/man.txt" || fail "the manual page lacks $option"
done

notes_version=$(grep -m1 -o -E '^## [0-9][^ ]*' "$src/packaging/release-notes.md" | cut -c4-)
[ "$notes_version" = "$version" ] || fail "release notes' newest is $notes_version, the build is $version"
zcat "$work/root/usr/share/doc/herofront/changelog.gz" | head -n 1 | grep -q "^herofront ($version) " \
  || fail "changelog does not start at $version"
grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/io.github.herofront.Herofront.metainfo.xml" \
  || fail "the metadata has no release $version"
echo "packages are lintian-clean: $(cd "$dir" && ls *.deb *.ddeb | tr '\n' ' ')"
