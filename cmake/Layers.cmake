# ds_layer(NAME FOLDER DEPS...): a static library of every .cpp under FOLDER.
# Layers whose folder has no sources yet are skipped, and so are their edges,
# so the graph grows with the code.
set(DS_LAYERS "" CACHE INTERNAL "")

function(ds_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
  if(COMMAND ds_layer_extra_${name})
    cmake_language(CALL ds_layer_extra_${name})
  endif()
  set(DS_LAYERS ${DS_LAYERS} ${name} CACHE INTERNAL "")
endfunction()

# Components register themselves from static initialisers, so executables take
# every object file of every layer.
# (CMake's WHOLE_ARCHIVE feature refuses a library that also arrives through
# a plain transitive edge, so the flags are given by hand.)
function(ds_link_layers target)
  set(archives "")
  foreach(layer IN LISTS DS_LAYERS)
    list(APPEND archives "$<TARGET_FILE:${layer}>")
    add_dependencies(${target} ${layer})
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${DS_LAYERS})
endfunction()
