# The start-up scenes are written by scripts/make-menu-scenes.py: runs it into a scratch
# folder and fails when a committed file no longer matches what it writes.
#   SOURCE (the repository), OUT (a scratch folder).
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/scenes" "${OUT}/templates")
execute_process(COMMAND python3 "${SOURCE}/scripts/make-menu-scenes.py" "${OUT}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scripts/make-menu-scenes.py failed:\n${err}")
endif()
foreach(file scenes/Logo.json scenes/MainMenu.json scenes/Loading.json templates/MenuHouse.json)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${file}" "${SOURCE}/assets/${file}" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "assets/${file} differs from what scripts/make-menu-scenes.py writes: edit the script and run it again")
  endif()
endforeach()
