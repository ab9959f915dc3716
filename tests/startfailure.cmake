# cmake -DPROGRAM=... -DCASE=no_display|unknown_platform|scale_... -P startfailure.cmake
# Where Qt cannot start, the program says why and ends with exit code 1, not
# with an abort and a core dump: a missing display in one sentence, anything
# else in Qt's own words, which name the plugin and those that there are. A
# QT_SCALE_FACTOR the window cannot be shown at is named in one sentence,
# where a display is there (offscreen): before, NaN, inf and 1e6 aborted
# (exit 134), 0 and 1e-9 ran for ever, -1 made a 65376 x 65376 window.
set(scales nan=nan inf=inf huge=1e6 zero=0 tiny=1e-9 negative=-1 word=large)
set(value "")
if(CASE MATCHES "^scale_(.*)$")
    set(name ${CMAKE_MATCH_1})
    if(";${scales};" MATCHES ";${name}=([^;]*);")
        set(value ${CMAKE_MATCH_1})
    endif()
endif()
if(CASE STREQUAL "no_display")
    set(env --unset=QT_QPA_PLATFORM DISPLAY=:65000)
    set(expect "^quelmora: no display could be opened \\(DISPLAY is :65000\\)[^\n]*\\.$")
elseif(CASE STREQUAL "unknown_platform")
    set(env QT_QPA_PLATFORM=nosuchplugin DISPLAY=:0)
    set(expect "\"nosuchplugin\".*Available platform plugins are: [^\n]*xcb")
    set(reject "no display")
elseif(NOT value STREQUAL "")
    set(env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=${value})
    string(REGEX REPLACE "([.+*])" "\\\\\\1" quoted "${value}")
    set(expect "^quelmora: QT_SCALE_FACTOR is ${quoted}, [^\n]*0\\.25 to 16[^\n]*\\.$")
else()
    message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY ${env} ${PROGRAM}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 30)
string(STRIP "${out}${err}" said)
if(NOT code STREQUAL "1")
    message(FATAL_ERROR "expected exit code 1, got '${code}'\n${said}")
endif()
if(NOT said MATCHES "${expect}")
    message(FATAL_ERROR "expected to match:\n${expect}\ngot:\n${said}")
endif()
if(reject AND said MATCHES "${reject}")
    message(FATAL_ERROR "expected not to say '${reject}', got:\n${said}")
endif()
