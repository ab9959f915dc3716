# cmake -DSITE_SCRIPT=... -DWEB=... -DRESOURCES=... -DNODE=... -DWORK=... -P sitedir.cmake
# The site is put together only in a folder the build made, or in the build
# tree, and a rebuild deletes only what the build put there: QUELMORA_SITE_DIR
# may point at a web server's folder.
file(REMOVE_RECURSE ${WORK})
set(build ${WORK}/build)
file(MAKE_DIRECTORY ${build})
file(WRITE ${WORK}/quelmora.js "// the program\n")

set(failures 0)
# `condition` is the text of an if().
function(expect what condition)
    cmake_language(EVAL CODE "if(${condition})\nset(passed TRUE)\nelse()\nset(passed FALSE)\nendif()")
    if(passed)
        message(STATUS "ok - ${what}")
    else()
        message(STATUS "not ok - ${what}")
        math(EXPR n "${failures} + 1")
        set(failures ${n} PARENT_SCOPE)
    endif()
endfunction()

# Puts the site in `site`; `code` and `said` get the exit code and stderr.
function(make_site site code said)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DWEB=${WEB} -DRESOURCES=${RESOURCES}
            -DPROGRAM=${WORK}/quelmora.js -DLESSON=${WORK}/quelmora.js -DLESSON_WASM=${WORK}/quelmora.js -DEARLY=${WORK}/quelmora.js -DVERSION=9.8.7 -DNODE=${NODE} -DBUILD=${build}
            -DZIP=${build}/site.zip -P ${SITE_SCRIPT}
        RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
    # CMake wraps its messages at a width, wherever the folder's name ends.
    string(REGEX REPLACE "[ \n]+" " " error "${error}")
    set(${code} ${result} PARENT_SCOPE)
    # CMake wraps its messages to the width of the paths in them.
    string(REGEX REPLACE "[ \n]+" " " error "${error}")
    set(${said} "${error}" PARENT_SCOPE)
endfunction()

function(contents file text)
    set(read "")
    if(EXISTS ${file})
        file(READ ${file} read)
    endif()
    set(${text} "${read}" PARENT_SCOPE)
endfunction()

make_site("" code said)
expect("an empty QUELMORA_SITE_DIR is refused" "NOT code EQUAL 0 AND said MATCHES \"is empty\"")

set(root ${WORK}/www)
file(WRITE ${root}/school.html "the school's page\n")
make_site(${root} code said)
contents(${root}/school.html kept)
expect("an existing folder the build did not make is refused, and left as it was"
    "NOT code EQUAL 0 AND said MATCHES \"did not make it\" AND kept STREQUAL \"the school's page\n\" AND NOT EXISTS ${root}/index.html")

set(site ${WORK}/www-quelmora)
make_site(${site} code said)
contents(${site}/index.html page)
expect("a new folder is made and the site put in it, at its version"
    "code EQUAL 0 AND EXISTS ${site}/sw.js AND EXISTS ${site}/fonts/quelmora-p-gothic.woff2 AND page MATCHES \"content=.9.8.7.\"")

file(WRITE ${site}/.htaccess "the server's own settings\n")
file(WRITE ${site}/fonts/extra.woff2 "a face the school added\n")
file(REMOVE ${site}/icon-32.png)
make_site(${site} code said)
expect("a rebuild keeps the files the build did not put there"
    "code EQUAL 0 AND EXISTS ${site}/.htaccess AND EXISTS ${site}/fonts/extra.woff2 AND EXISTS ${site}/icon-32.png")

make_site(${root} code said)
expect("the folder is still refused after another was made" "NOT code EQUAL 0")

# Where the build put the site before it kept a list.
file(WRITE ${build}/site/index.html "an older build's page\n")
make_site(${build}/site code said)
contents(${build}/site/index.html page)
expect("a folder in the build tree is the build's" "code EQUAL 0 AND page MATCHES \"content=.9.8.7.\"")

file(REMOVE_RECURSE ${WORK})
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} failed")
endif()
