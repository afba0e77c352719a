# cmake -DCMD="a;b;c" -DEXIT=2 -DPATTERN=regex -P ExpectRun.cmake
# Runs CMD and fails unless it exits with EXIT and its output matches PATTERN.
execute_process(COMMAND ${CMD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL EXIT)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "output does not match ${PATTERN}\nstdout:\n${out}\nstderr:\n${err}")
endif()
