# The fuzz build: clang, with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's
# coverage over every library, so the fuzz targets and the programs writing their seeds link
# with the same runtime. The targets themselves add libFuzzer's main (tests/fuzz).
# libFuzzer comes with clang's runtime: on Debian `apt-get install -y libclang-rt-14-dev`.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ROVA_BUILD_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()

add_compile_options(-g -fsanitize=fuzzer-no-link -fsanitize=address,undefined
  -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
