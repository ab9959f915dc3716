# cmake -DPROGRAM=... -P nodisplay.cmake
# Where no display can be opened the program says so in one sentence and
# ends with exit code 1, not with an abort and a core dump.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
        DISPLAY=:65000 ${PROGRAM}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 30)
if(NOT code STREQUAL "1")
    message(FATAL_ERROR "expected exit code 1, got '${code}'\n${out}${err}")
endif()
string(STRIP "${out}${err}" said)
if(NOT said MATCHES "^quelmora: no display could be opened \\(DISPLAY is :65000\\)[^\n]*\\.$")
    message(FATAL_ERROR "expected one sentence about the display, got:\n${said}")
endif()
