# cmake -DPROGRAM=... -DCASE=no_display|unknown_platform -P startfailure.cmake
# Where Qt cannot start, the program says why and ends with exit code 1, not
# with an abort and a core dump: a missing display in one sentence, anything
# else in Qt's own words, which name the plugin and those that there are.
if(CASE STREQUAL "no_display")
    set(env --unset=QT_QPA_PLATFORM DISPLAY=:65000)
    set(expect "^quelmora: no display could be opened \\(DISPLAY is :65000\\)[^\n]*\\.$")
elseif(CASE STREQUAL "unknown_platform")
    set(env QT_QPA_PLATFORM=nosuchplugin DISPLAY=:0)
    set(expect "\"nosuchplugin\".*Available platform plugins are: [^\n]*xcb")
    set(reject "no display")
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
