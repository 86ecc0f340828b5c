# The libraries of plain C++ that meet no Qt (decoding, resampling, encoding, files): they are
# fuzzed and benchmarked alone, so Qt's code generators stay off for them.
#
# tessvane_plain_library(<target> [MEETS_UNTRUSTED_INPUT])
#   Switches Qt's code generators off for <target> and exposes its folder's headers.
#   MEETS_UNTRUSTED_INPUT: the library works on the bytes, sizes or pixels of files from anywhere,
#   so every narrowing in it must be spelled out (-Wconversion, -Wsign-conversion).
function(tessvane_plain_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "MEETS_UNTRUSTED_INPUT" "" "")
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  if(arg_MEETS_UNTRUSTED_INPUT)
    target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
  endif()
  tessvane_expose_headers(${target})
endfunction()
