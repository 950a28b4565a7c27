find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(PkgConfig REQUIRED)

# Debian's Bullet CONFIG file is broken; pkg-config is not.
pkg_check_modules(BULLET IMPORTED_TARGET bullet)
if(BULLET_FOUND)
  add_library(ds::bullet INTERFACE IMPORTED)
  target_link_libraries(ds::bullet INTERFACE PkgConfig::BULLET)
endif()

find_package(box2d QUIET)
if(TARGET box2d::box2d)
  add_library(ds::box2d INTERFACE IMPORTED)
  target_link_libraries(ds::box2d INTERFACE box2d::box2d)
endif()

function(ds_layer_extra_engine_core)
  target_link_libraries(engine_core PUBLIC nlohmann_json::nlohmann_json Threads::Threads)
endfunction()

find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)

# Platform facilities: crypto (libcrypto), HTTP (libcurl), video (FFmpeg),
# desktop notifications (libnotify over D-Bus), URL opening and controller
# rumble (SDL2). libcurl and FFmpeg are opened at run time on first use
# (engine/platform/SharedLibrary), so only their headers are used here.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
function(ds_layer_extra_engine_platform)
  target_include_directories(engine_platform PRIVATE ${CURL_INCLUDE_DIRS} ${FFMPEG_INCLUDE_DIRS})
  target_link_libraries(engine_platform PUBLIC OpenSSL::Crypto PkgConfig::LIBNOTIFY ds::sdl2 ${CMAKE_DL_LIBS})
endfunction()
