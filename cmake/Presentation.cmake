# Window, OpenGL, fonts, images and sound for the presentation layers.
# SDL2 and friends come from Debian packages (scripts/install-deps).

find_package(SDL2 QUIET CONFIG)
if(TARGET SDL2::SDL2)
  add_library(ds::sdl2 INTERFACE IMPORTED)
  target_link_libraries(ds::sdl2 INTERFACE SDL2::SDL2)
else()
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  add_library(ds::sdl2 INTERFACE IMPORTED)
  target_link_libraries(ds::sdl2 INTERFACE PkgConfig::SDL2)
endif()

# Mesa's libGL exports every entry point, so no loader is needed.
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# Debian's libstb carries the implementations: link it, define no macros.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)

function(ds_layer_extra_engine_render)
  target_compile_definitions(engine_render PUBLIC GL_GLEXT_PROTOTYPES)
  target_link_libraries(engine_render PUBLIC ds::sdl2 OpenGL::GL PkgConfig::FREETYPE PkgConfig::STB)
endfunction()

function(ds_layer_extra_engine_ui)
  target_link_libraries(engine_ui PUBLIC PkgConfig::FREETYPE)
endfunction()

function(ds_layer_extra_engine_audio)
  target_link_libraries(engine_audio PUBLIC ds::sdl2 PkgConfig::SDL2_MIXER PkgConfig::STB)
endfunction()
