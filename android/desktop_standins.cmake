# The android-check build has no Android project around it: the desktop's packages stand in under
# the target names that project gives, the JDK's jni.h stands in for the NDK's, and two small
# libraries for the NDK's own: log (the Android log's one call we use, writing to standard error)
# and android (empty: the library calls nothing of it, SDL does).
find_package(PkgConfig REQUIRED)
foreach(module sdl2 SDL2_image SDL2_mixer SDL2_ttf)
  pkg_check_modules(standin_${module} REQUIRED IMPORTED_TARGET GLOBAL ${module})
endforeach()
add_library(SDL2::SDL2 ALIAS PkgConfig::standin_sdl2)
add_library(SDL2_image::SDL2_image ALIAS PkgConfig::standin_SDL2_image)
add_library(SDL2_mixer::SDL2_mixer ALIAS PkgConfig::standin_SDL2_mixer)
add_library(SDL2_ttf::SDL2_ttf ALIAS PkgConfig::standin_SDL2_ttf)
find_package(PNG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(JNI REQUIRED)

add_library(log STATIC ${CMAKE_CURRENT_LIST_DIR}/standin/log.c)
target_include_directories(log PUBLIC ${CMAKE_CURRENT_LIST_DIR}/standin/include)
add_library(android INTERFACE)
