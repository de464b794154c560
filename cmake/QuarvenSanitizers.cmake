# Builds that look for faults rather than ship: each goes into its own build directory.
#
# QUARVEN_SANITIZE: everything built with AddressSanitizer and UndefinedBehaviorSanitizer; the
# first undefined behaviour ends the run like a failed check.
# QUARVEN_FUZZ: the libFuzzer targets of fuzz/ (clang only), with both sanitizers on; build them
# with the target "fuzz" (scripts/fuzz.sh does).
option(QUARVEN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUARVEN_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang, turns QUARVEN_SANITIZE on)" OFF)

if(QUARVEN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QUARVEN_FUZZ needs clang's libFuzzer: configure with CXX=clang++")
    endif()
    set(QUARVEN_SANITIZE ON CACHE BOOL "" FORCE)
    # Coverage for the fuzzer in every library; only the fuzz targets link its main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QUARVEN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
