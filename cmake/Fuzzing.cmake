# The fuzz build: every library is instrumented for libFuzzer's coverage and checked by AddressSanitizer
# and UndefinedBehaviorSanitizer; only the fuzz targets themselves link libFuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TINDREL_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()
if(TINDREL_SANITIZE)
  message(FATAL_ERROR "TINDREL_FUZZ brings its own sanitizers: leave TINDREL_SANITIZE off")
endif()
# Without the indirect-call type check: clang 14 cannot assemble it around coroutines once coverage is on
# ("Cannot represent a difference across sections"); GCC's sanitizer build has no such check anyway.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined -g)
add_link_options(-fsanitize=address,undefined)

# tindrel_fuzzer(name source libs...): one libFuzzer executable, fed by fuzz/corpus/<name>/.
function(tindrel_fuzzer name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY TINDREL_FUZZERS ${name})
endfunction()
