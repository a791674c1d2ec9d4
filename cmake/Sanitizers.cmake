# Checking builds, each in a build folder of its own (see scripts/test-sanitizers and scripts/fuzz):
# RADAVADI_SANITIZE turns any memory error or undefined behaviour into a failed run, and
# RADAVADI_FUZZ adds the coverage that libFuzzer steers by and builds the harnesses of fuzz/.
option(RADAVADI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(RADAVADI_FUZZ "Build the libFuzzer harnesses of fuzz/ (clang only)" OFF)

if(RADAVADI_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
    # lld links the instrumented programs in half the time of the system's linker.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_link_options(-fuse-ld=lld)
    endif()
endif()

if(RADAVADI_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz harnesses need clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
