# ds_layer(NAME FOLDERS folder... [DEPENDS dep...] [PLAIN]): a static library
# of every .cpp under the folders. A library is compiled against its own
# folders and, through its dependencies, the layers below it, so an include
# of a higher layer does not compile. Includes keep their spelling from the
# repository root ("engine/core/Object.h"): each library gets a root of its
# own in the build tree that holds links to its folders only.
# Layers whose folders have no sources yet are skipped, and so are their
# edges, so the graph grows with the code.
#
# Classes register themselves from static initialisers, which a plain link
# would drop with their unreferenced object files, so programs take such
# libraries whole. PLAIN marks a library without them; it links as usual,
# and the configure step fails should a registration appear in it.
set(DS_LAYERS "" CACHE INTERNAL "")
set(DS_WHOLE_LAYERS "" CACHE INTERNAL "")

function(ds_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PLAIN" "" "FOLDERS;DEPENDS")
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
  if(arg_PLAIN)
    foreach(source IN LISTS sources)
      file(STRINGS ${source} registrations REGEX "ENGINE_REGISTER_TYPE\\(")
      if(registrations)
        message(FATAL_ERROR "${source} registers a class, but ${name} is linked as PLAIN")
      endif()
    endforeach()
  else()
    set(DS_WHOLE_LAYERS ${DS_WHOLE_LAYERS} ${name} CACHE INTERNAL "")
  endif()
  set(DS_LAYERS ${DS_LAYERS} ${name} CACHE INTERNAL "")
endfunction()

# A program sits above every layer: it takes them all, the self-registering
# ones whole, and sees the whole tree.
# (CMake's WHOLE_ARCHIVE feature refuses a library that also arrives through
# a plain transitive edge, so the flags are given by hand.)
function(ds_link_layers target)
  set(archives "")
  foreach(layer IN LISTS DS_WHOLE_LAYERS)
    list(APPEND archives "$<TARGET_FILE:${layer}>")
    add_dependencies(${target} ${layer})
  endforeach()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${DS_LAYERS})
endfunction()
