#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the desktop entry and the metainfo with the
# desktop's own validators and the manual page with man's, and starts the installed program
# headless: it must read its game list from the prefix, not from the source tree.
set -euo pipefail
build=$1
app=com.orvo.tumbleroost
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tumbleroost-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$app.desktop"
grep -qx "Exec=$prefix/games/tumbleroost" "$prefix/share/applications/$app.desktop" ||
  { echo "the desktop entry does not start the installed program"; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"
for size in 16 22 24 32 48 64 128 192 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
  file "$icon" | grep -q "PNG image data, $size x $size" || { echo "bad icon $icon"; exit 1; }
done
man --warnings -l "$prefix/share/man/man6/tumbleroost.6.gz" 2>&1 >/dev/null | { ! grep .; } ||
  { echo "the manual page has faults"; exit 1; }
"$prefix/games/tumbleroost" --version | grep -qx "tumbleroost [0-9][0-9.]*"

cd "$prefix"
log=$("$prefix/games/tumbleroost" --headless --frames 60 --data-dir "$prefix/data" 2>&1)
grep -qF "App: game files in '$prefix/share/tumbleroost'" <<<"$log" || {
  echo "the installed program did not use its installed files:"; echo "$log"; exit 1; }
test -s "$prefix/data/prefs.db"
echo "installed and started from $prefix"
