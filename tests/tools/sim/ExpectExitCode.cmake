# Runs COMMAND (a ;-list) and fails unless it exits with EXPECTED.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL EXPECTED)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXPECTED}\n${err}")
endif()
