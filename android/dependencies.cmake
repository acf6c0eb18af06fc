# What the Android library stands on, as the Android project provides it: CMake targets for SDL2
# and its image, mixer and font libraries, libpng (which SDL2_image builds too), pugixml and SQLite, defined by the project that adds
# this repository (README, Android notes), and the NDK's system libraries log and android. The
# android-check build (the desktop compiler with the Android settings, and no NDK) makes the same
# targets from the desktop's packages first.
if(NOT ANDROID)
  include(${CMAKE_CURRENT_LIST_DIR}/desktop_standins.cmake)
endif()

foreach(target SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf PNG::PNG
               pugixml::pugixml SQLite::SQLite3)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "The Android project must define the target ${target} before it adds Quillory "
                        "(see the README's Android notes).")
  endif()
endforeach()

add_library(quillory_sdl INTERFACE)
target_link_libraries(quillory_sdl INTERFACE SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer
                                             SDL2_ttf::SDL2_ttf)
