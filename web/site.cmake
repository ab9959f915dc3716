# cmake -DSITE=... -DWEB=... -DRESOURCES=... -DPROGRAM=... -P site.cmake
# Puts the site together: the page, its style and program, the pictures,
# faces and icons, the manifest, and a service worker that keeps a copy of
# every one of them. The service worker's cache is named after the files'
# contents, so a new build replaces what a browser kept of the old one.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/fonts)

set(copies
    "${WEB}/index.html|index.html"
    "${WEB}/quelmora.css|quelmora.css"
    "${WEB}/manifest.webmanifest|manifest.webmanifest"
    "${PROGRAM}|quelmora.js"
    "${RESOURCES}/banner.gif|banner.gif"
    "${RESOURCES}/credit.gif|credit.gif"
    "${RESOURCES}/icons/32.png|icon-32.png"
    "${RESOURCES}/icons/192.png|icon-192.png"
    "${RESOURCES}/icons/512.png|icon-512.png"
    "${RESOURCES}/fonts/quelmora-p-gothic.woff2|fonts/quelmora-p-gothic.woff2"
    "${RESOURCES}/fonts/quelmora-heavy-gothic.woff2|fonts/quelmora-heavy-gothic.woff2"
    "${RESOURCES}/fonts/quelmora-gothic-bold.woff2|fonts/quelmora-gothic-bold.woff2")

set(files "\"./\"")
set(sums "")
foreach(copy IN LISTS copies)
    string(REPLACE "|" ";" pair "${copy}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(COPY_FILE ${from} ${SITE}/${to})
    file(SHA256 ${from} sum)
    string(APPEND files ", \"${to}\"")
    string(APPEND sums "${to}:${sum}\n")
endforeach()

string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
set(SITE_FILES "${files}")
configure_file(${WEB}/sw.js.in ${SITE}/sw.js @ONLY)
