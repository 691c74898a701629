# Completes the web page folder DIST after a build: the page and the manifest from PAGE, the
# icons from ICONS, and the service worker with its cache named by the contents of every file
# it keeps, so that a new build replaces the cache of the old one on the next visit.
file(COPY ${PAGE}/index.html ${PAGE}/manifest.webmanifest DESTINATION ${DIST})
foreach(size 48 192 512)
  file(COPY_FILE ${ICONS}/${size}x${size}/apps/com.orvo.tumbleroost.png ${DIST}/icon-${size}.png)
endforeach()
set(files index.html manifest.webmanifest tumbleroost.js tumbleroost.wasm tumbleroost.data
  icon-48.png icon-192.png icon-512.png)
set(digests)
foreach(file IN LISTS files)
  file(SHA256 ${DIST}/${file} digest)
  list(APPEND digests ${digest})
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 TUMBLEROOST_BUILD)
list(TRANSFORM files PREPEND "'./")
list(TRANSFORM files APPEND "'")
# The page is asked for as the folder too.
list(JOIN files ", " TUMBLEROOST_FILES)
string(PREPEND TUMBLEROOST_FILES "'./', ")
configure_file(${PAGE}/sw.js ${DIST}/sw.js @ONLY)
