# Each folder's library exposes its own headers and nothing else. Includes are written by path from
# the root ("image/decode/byte_reader.h"), so each library gets a folder of its own in the build
# tree that holds links to its headers under that same path, and that folder is the library's one
# include directory. A target sees a header only when it links the library that owns it: a stray
# include of a folder it does not link fails to build, and there is no global include path.
#
# tessvane_expose_headers(<target> [INTERFACE] [FOLDER <path from the root>] [SUBFOLDERS <name>...])
#   Links all the headers of the current source folder (or FOLDER) for <target>, the one library
#   of that folder, and all the headers of each of SUBFOLDERS, which belong to the same library.
#   INTERFACE for a header-only library. The links are made again whenever a header is added or
#   removed.
function(tessvane_expose_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE" "FOLDER" "SUBFOLDERS")
  if(arg_FOLDER)
    set(folder ${arg_FOLDER})
  else()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${PROJECT_BINARY_DIR}/exposed/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB names CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(subfolder ${arg_SUBFOLDERS})
    file(MAKE_DIRECTORY ${root}/${folder}/${subfolder})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
         ${PROJECT_SOURCE_DIR}/${folder}/${subfolder}/*.h)
    list(APPEND names ${headers})
  endforeach()
  foreach(name ${names})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${name} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  if(arg_INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
