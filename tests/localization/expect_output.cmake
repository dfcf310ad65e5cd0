# Runs TOOL with ARGS (a ;-list) and passes only when it exits with EXIT_CODE and
# prints exactly the text of EXPECTED, where "@CONTENT@" stands for CONTENT:
# a tool's fixture is checked by what the tool says, not only by its failing
# (a crash, or a fault reported for the wrong reason, fails here).
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${TOOL} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${EXPECTED} expected)
string(REPLACE "@CONTENT@" "${CONTENT}" expected "${expected}")
if(NOT code STREQUAL EXIT_CODE)
  message(FATAL_ERROR "expected exit status ${EXIT_CODE}, got '${code}'\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "the output differs from ${EXPECTED}\n--- got:\n${out}--- expected:\n${expected}")
endif()
