# Each folder of the tree is one object library. Every program links the
# objects of all layers, so that the static class registrations of every
# translation unit reach the executable and each test binary: an archive
# member that nothing names would be dropped by the linker, silently.
set(CULINARO_LAYERS "" CACHE INTERNAL "")

# Files given after the folder are left out: the program entry belongs to
# the executable alone, not to the test binaries.
function(culinaro_layer name folder)
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*/*.cpp)
  foreach(excluded ${ARGN})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/${excluded})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC culinaro_dependencies)
  set(CULINARO_LAYERS ${CULINARO_LAYERS} ${name} CACHE INTERNAL "")
endfunction()

function(culinaro_link target)
  target_link_libraries(${target} PRIVATE ${CULINARO_LAYERS} culinaro_dependencies)
endfunction()
