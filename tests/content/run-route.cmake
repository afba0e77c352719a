# Plays one committed route headless and checks its trace: each EXPECT item
# ("trace-name=json-value") must appear in the trace, in the order given, each on a
# frame no earlier than the one before. Called by CTest with -D arguments:
#   TIPTOE, ASSETS_ROOT, SCENE, INPUT, SECONDS, SEED, TRACE (comma list), EXPECT (;-list), PREFS.
# Keep the trace's empty lines as list items, as any list of lines should.
cmake_policy(SET CMP0007 NEW)
file(REMOVE "${PREFS}")
execute_process(
  COMMAND "${TIPTOE}" --headless --scene "${SCENE}" --seconds "${SECONDS}" --seed "${SEED}" --prefs "${PREFS}"
          --input "${INPUT}" --trace "${TRACE}"
  WORKING_DIRECTORY "${ASSETS_ROOT}"
  OUTPUT_VARIABLE trace ERROR_VARIABLE log RESULT_VARIABLE rc)
file(REMOVE "${PREFS}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tiptoe exited with ${rc} (seed ${SEED}):\n${log}")
endif()
string(REPLACE "\n" ";" lines "${trace}")
set(from 0)
foreach(item IN LISTS EXPECT)
  string(FIND "${item}" "=" eq)
  string(SUBSTRING "${item}" 0 ${eq} name)
  math(EXPR vstart "${eq} + 1")
  string(SUBSTRING "${item}" ${vstart} -1 value)
  set(found -1)
  list(LENGTH lines count)
  set(i ${from})
  while(i LESS count)
    list(GET lines ${i} line)
    if(line MATCHES "\"${name}\":${value}[,}]")
      set(found ${i})
      break()
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  if(found LESS 0)
    message(FATAL_ERROR "the trace of ${INPUT} (seed ${SEED}) never shows ${name} = ${value} after the steps before it.\n"
                        "Trace:\n${trace}\nLog:\n${log}")
  endif()
  list(GET lines ${found} line)
  string(REGEX MATCH "\"frame\":[0-9]+" frame "${line}")
  message(STATUS "${name} = ${value} at ${frame}")
  set(from ${found})
endforeach()
