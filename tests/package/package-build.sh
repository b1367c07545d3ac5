#!/usr/bin/env bash
# Makes the Debian packages of a build folder into OUT (the fixture of the package tests):
#   package-build.sh BUILD_DIR OUT
set -euo pipefail
build="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
"$(dirname "$0")/../../packaging/mend-dbgsym" "$out"
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb "$out"/*.ddeb
