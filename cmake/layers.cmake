# Each folder of the game is a library of its own, and the libraries it links
# are the layers below it. No target has the project root on its include path:
# a library's headers are reached through an include root under the build
# tree that holds links to that folder's headers and nothing else, and a
# target sees only its own root and the roots of what it links. A header of a
# layer above is therefore not there to include, and such an include fails to
# build.

set(QUELMAR_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include_roots)

# quelmar_expose(<target> <folder>)
# Publishes the headers of <folder> (not of its subfolders, which are layers
# of their own) as "<folder>/<name>.hpp" to <target> and to whatever links it.
function(quelmar_expose target folder)
  set(root ${QUELMAR_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.hpp)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  quelmar_refuse_relative_includes(${folder})
endfunction()

# A quoted include is looked up beside the including file first, so
# "../game/x.hpp" would step round the include roots; no source of ours needs
# one.
function(quelmar_refuse_relative_includes folder)
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.hpp)
  foreach(file ${files})
    file(STRINGS ${file} escapes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]\\.\\.")
    if(escapes)
      message(FATAL_ERROR "${file}: an include through \"..\" steps round the layers: ${escapes}")
    endif()
  endforeach()
endfunction()

# quelmar_folder_library(<target> <folder> [RULES] [DEPENDS <lib>...])
# A static library of the sources in <folder>, publishing its headers and
# linking the layers below it. RULES: plain C++, no Qt, no moc. The others
# are compiled as one source each (cmake/unity.cmake).
function(quelmar_folder_library target folder)
  cmake_parse_arguments(L "RULES" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  quelmar_expose(${target} ${folder})
  if(L_DEPENDS)
    target_link_libraries(${target} PUBLIC ${L_DEPENDS})
  endif()
  if(L_RULES)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  else()
    quelmar_unity(${target})
  endif()
endfunction()

# quelmar_expose_trees(<target> <folder>...)
# Publishes whole folders, subfolders included: for the tests and benchmarks,
# which sit above every layer and share their helpers by path.
function(quelmar_expose_trees target)
  set(root ${QUELMAR_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} INTERFACE ${root})
endfunction()
