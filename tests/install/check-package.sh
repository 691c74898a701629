#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it declares and holds, and that lintian
# finds nothing wrong with it (no error, no warning).
set -euo pipefail
build=$1
out=$(mktemp -d "${TMPDIR:-/tmp}/tumbleroost-deb.XXXXXX")
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)
ls "$out"/*-dbgsym_*.ddeb >/dev/null || { echo "no debug symbols package beside $deb"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libopenal1 libsqlite3-0 \
               libcurl4 fonts-dejavu-core; do
  grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/games/tumbleroost ./usr/share/tumbleroost/OrvoCade/GameData.json \
            ./usr/share/man/man6/tumbleroost.6.gz ./usr/share/doc/tumbleroost/copyright \
            ./usr/share/doc/tumbleroost/changelog.Debian.gz \
            ./usr/share/applications/com.orvo.tumbleroost.desktop \
            ./usr/share/metainfo/com.orvo.tumbleroost.metainfo.xml \
            ./usr/share/icons/hicolor/256x256/apps/com.orvo.tumbleroost.png; do
  grep -qF " $file" <<<"$contents" || { echo "the package lacks $file"; exit 1; }
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/com.orvo.tumbleroost.desktop |
  grep -qx "Exec=/usr/games/tumbleroost" ||
  { echo "the package's desktop entry does not start /usr/games/tumbleroost"; exit 1; }
lintian --fail-on error,warning --tag-display-limit 0 "$deb"
echo "$deb: Depends: $depends; lintian clean"
