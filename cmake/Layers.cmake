# ds_layer(NAME FOLDERS folder... [DEPENDS dep...]): a static library
# of every .cpp under the folders. A library is compiled against its own
# folders and, through its dependencies, the layers below it, so an include
# of a higher layer does not compile. Includes keep their spelling from the
# repository root ("engine/core/Object.h"): each library gets a root of its
# own in the build tree that holds links to its folders only.
# Layers whose folders have no sources yet are skipped, and so are their
# edges, so the graph grows with the code.
#
# Programs link the layers as plain archives, so nothing in a layer may wire
# itself from a static initialiser (the linker drops object files nobody
# calls): each layer lists its classes in one registration function that
# the program calls at boot (app/runner/LayerTypes.cpp), and configuring
# fails should a self-registration appear in a layer.
set(DS_LAYERS "" CACHE INTERNAL "")

function(ds_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;DEPENDS")
  set(sources "")
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE some CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${some})
    if(NOT IS_SYMLINK ${root}/${folder})
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  foreach(dep IN LISTS arg_DEPENDS)
    if(TARGET ${dep})
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
  if(COMMAND ds_layer_extra_${name})
    cmake_language(CALL ds_layer_extra_${name})
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS ${source} registrations REGEX "^(ENGINE_REGISTER_TYPE|TAVRIN_BIND_METHOD[A-Z_]*)\\(")
    if(registrations)
      message(FATAL_ERROR "${source} registers from a static initialiser, which a plain link drops: "
                          "add the class to its layer's list (the *Types.cpp of its folder)")
    endif()
  endforeach()
  set(DS_LAYERS ${DS_LAYERS} ${name} CACHE INTERNAL "")
endfunction()

# A program sits above every layer: it takes them all and sees the whole tree.
function(ds_link_layers target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${DS_LAYERS})
endfunction()
