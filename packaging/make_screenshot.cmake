# Makes the screenshot that the AppStream metainfo names: the program, headless, traces the first
# dots of the capital A by the script that the trace script writer makes from the glyph data.
# Run with -P; TRACE_SCRIPT, PROGRAM, RES, SIZE, WORK and OUT are given with -D.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${TRACE_SCRIPT} --res ${RES} --size ${SIZE} route capital trace capital 1 7 wait 0.8 screenshot ${OUT}
  OUTPUT_FILE ${WORK}/screenshot.qs
  RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "the screenshot script could not be written")
endif()
execute_process(
  COMMAND ${PROGRAM} --headless --size ${SIZE} --res ${RES} --store ${WORK}/store.db --seed 1
          --script ${WORK}/screenshot.qs
  OUTPUT_QUIET
  RESULT_VARIABLE played)
if(NOT played EQUAL 0 OR NOT EXISTS ${OUT})
  message(FATAL_ERROR "the program did not make the screenshot")
endif()
file(REMOVE_RECURSE ${WORK})
