# Fails unless the library's dynamic symbol table defines exactly the names Java and SDL look up
# in the Android library. With -DANDROID_SETTINGS=ON it also fails when the library calls what
# only the desktop has (starting programs). The tests run it on each build's library, CI on the
# android-check one:
#   cmake -DLIBRARY=libquillory_android.so [-DNM=nm] [-DANDROID_SETTINGS=ON] -P android/check_exports.cmake
set(expected
  JNI_OnLoad
  Java_com_tolvane_game_MainActivity_SetPackageName
  Java_com_tolvane_game_MainActivity_onCreate
  Java_com_tolvane_game_ResourceUnpacker_nativeUnzipCallBack
  SDL_main)
if(NOT NM)
  set(NM nm)
endif()
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported)
foreach(line ${lines})
  string(REGEX REPLACE ".* " "" name "${line}")
  list(APPEND exported ${name})
endforeach()
list(SORT exported)
if(NOT exported STREQUAL expected)
  list(JOIN exported "\n  " got)
  message(FATAL_ERROR "${LIBRARY} exports\n  ${got}\nbut should export only\n  ${expected}")
endif()

if(ANDROID_SETTINGS)
  execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE needed)
  string(REGEX MATCHALL "[ \n](posix_spawnp?|fork|vfork|execv[a-z]*|execl[a-z]*|system|popen|waitpid)(@[^\n]*)?\n" desktop_calls
         "${needed}")
  if(desktop_calls)
    message(FATAL_ERROR "${LIBRARY} calls what only the desktop has:${desktop_calls}")
  endif()
endif()
message(STATUS "${LIBRARY} exports only its entry points")
