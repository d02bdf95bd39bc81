# Checks that every .ts file in TS_DIR translates every text of the sources listed in SOURCES (lupdate's
# @file): a copy is brought up to date by lupdate, as the zn580ui_lupdate target does, and lrelease must find
# each text finished. Prints lrelease's report. Run by ctest (translations_complete).
file(GLOB ts_files ${TS_DIR}/*.ts)
if(NOT ts_files)
  message(FATAL_ERROR "no .ts file in ${TS_DIR}")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(ts ${ts_files})
  get_filename_component(name ${ts} NAME)
  get_filename_component(base ${ts} NAME_WE)
  file(COPY ${ts} DESTINATION ${WORK})
  execute_process(COMMAND ${LUPDATE} @${SOURCES} -locations none -no-obsolete -ts ${WORK}/${name}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${out}${err}")
  endif()
  execute_process(COMMAND ${LRELEASE} ${WORK}/${name} -qm ${WORK}/${base}.qm
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${name}:\n${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lrelease failed on ${name}")
  endif()
  if(NOT out MATCHES "Generated ([0-9]+) translation\\(s\\) \\(([0-9]+) finished and 0 unfinished\\)"
     OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR out MATCHES "Ignored")
    message(FATAL_ERROR "${name} leaves texts untranslated: run the target zn580ui_lupdate and translate "
                        "every unfinished entry (CONTRIBUTING.md)")
  endif()
endforeach()
