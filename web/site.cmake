# cmake -DSITE=... -DWEB=... -DRESOURCES=... -DPROGRAM=... -DVERSION=...
#       -DLESSON=... -DLESSON_WASM=... -DEARLY=... -DNODE=... -DBUILD=... -DZIP=... -P site.cmake
# Puts the site together in SITE: the window's page and the lesson page,
# their style and programs, the
# pictures, faces and icons, the manifest, and a service worker that keeps a
# copy of every one of them; then packs that folder into ZIP, to hand out.
#
# SITE may well be a web server's folder: the build writes into a folder only
# if it made it, or if it lies in the build tree BUILD, and deletes nothing but
# the files it put there before. Those are listed in BUILD/site-files.txt.
if(SITE STREQUAL "")
    message(FATAL_ERROR "QUELMORA_SITE_DIR is empty: set it to the folder to put the site in.")
endif()
cmake_path(ABSOLUTE_PATH SITE NORMALIZE)
set(record ${BUILD}/site-files.txt)

set(copies
    "${WEB}/index.html|index.html"
    "${WEB}/quelmora.css|quelmora.css"
    "${EARLY}|early.js"
    "${WEB}/manifest.webmanifest|manifest.webmanifest"
    "${PROGRAM}|quelmora.js"
    "${WEB}/lesson.html|lesson.html"
    "${WEB}/lesson.css|lesson.css"
    "${LESSON}|lesson.js"
    "${LESSON_WASM}|lesson.wasm.js"
    "${RESOURCES}/banner.gif|banner.gif"
    "${RESOURCES}/credit.gif|credit.gif"
    "${RESOURCES}/icons/32.png|icon-32.png"
    "${RESOURCES}/icons/192.png|icon-192.png"
    "${RESOURCES}/icons/512.png|icon-512.png"
    "${RESOURCES}/icons/maskable-192.png|icon-maskable-192.png"
    "${RESOURCES}/icons/maskable-512.png|icon-maskable-512.png"
    "${RESOURCES}/fonts/quelmora-p-gothic.woff2|fonts/quelmora-p-gothic.woff2"
    "${RESOURCES}/fonts/quelmora-heavy-gothic.woff2|fonts/quelmora-heavy-gothic.woff2"
    "${RESOURCES}/fonts/quelmora-gothic-bold.woff2|fonts/quelmora-gothic-bold.woff2")

set(made_here FALSE)
set(made "")
if(EXISTS ${record})
    file(STRINGS ${record} made)
    list(POP_FRONT made made_in)
    if(made_in STREQUAL SITE)
        set(made_here TRUE)
    else()
        set(made "")
    endif()
endif()
cmake_path(IS_PREFIX BUILD "${SITE}" NORMALIZE in_build)
if(EXISTS ${SITE} AND (NOT IS_DIRECTORY ${SITE} OR NOT (made_here OR in_build)))
    message(FATAL_ERROR "${SITE} is there already, and this build did not make it: "
        "the site is not put there. Set QUELMORA_SITE_DIR to a new folder, or move that one away.")
endif()
foreach(name IN LISTS made)
    file(REMOVE ${SITE}/${name})
endforeach()

# Listed before they are written: what a broken build left is the build's too.
set(names "")
foreach(copy IN LISTS copies)
    string(REGEX REPLACE "^.*\\|" "" to "${copy}")
    list(APPEND names ${to})
endforeach()
list(APPEND names sw.js)
string(JOIN "\n" listing ${SITE} ${names})
file(WRITE ${record} "${listing}\n")

file(MAKE_DIRECTORY ${SITE}/fonts)
foreach(copy IN LISTS copies)
    string(REPLACE "|" ";" pair "${copy}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    if(to STREQUAL "lesson.html")
        # The lesson page holds the window exactly as the window's page has it.
        file(READ ${WEB}/index.html page)
        string(REGEX MATCH "<main id=\"Form1\">.*</main>" WINDOW "${page}")
        if(WINDOW STREQUAL "")
            message(FATAL_ERROR "${WEB}/index.html has no window for the lesson page.")
        endif()
    endif()
    if(to MATCHES "\\.(html|webmanifest)$")
        # The version shows in the page's metadata and in the manifest.
        configure_file(${from} ${SITE}/${to} @ONLY)
    elseif(to MATCHES "\\.css$")
        # Sent without their comments, as the scripts are.
        file(READ ${from} style)
        string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" style "${style}")
        file(WRITE ${SITE}/${to} "${style}")
    else()
        file(COPY_FILE ${from} ${SITE}/${to})
    endif()
endforeach()

execute_process(COMMAND ${NODE} ${WEB}/make-sw.js ${SITE} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "The service worker could not be made (${failed}).")
endif()

# Unzipped, the zip is one folder to copy as it is.
set(folder quelmora-web-${VERSION})
set(stage ${BUILD}/zip)
file(REMOVE_RECURSE ${stage})
set(entries "")
foreach(name IN LISTS names)
    get_filename_component(dir ${stage}/${folder}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${SITE}/${name} ${stage}/${folder}/${name})
    list(APPEND entries ${folder}/${name})
endforeach()
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${entries}
    WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${ZIP} could not be written (${failed}).")
endif()
