set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(KEVRA_OPTIMIZE "-O2" CACHE STRING "Optimisation of the engine and the tools")
set(KEVRA_OPTIMIZE_GAME "-O2" CACHE STRING "Optimisation of the game code")
option(KEVRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KEVRA_FUZZ "Build the libFuzzer targets in place of the programs and the tests" OFF)

# Line tables only: enough for a backtrace, at a fraction of the build time of full debug information.
add_compile_options(-g1 -Wall -Wextra -Werror -fno-math-errno)

if(KEVRA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS KEVRA_STRICT_INVARIANTS=1)
    add_link_options(-fsanitize=address,undefined)
endif()

if(KEVRA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports these falsely inside the standard library's strings and optionals.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-array-bounds)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # GCC 12's std::stable_sort calls get_temporary_buffer, which clang reports as deprecated in every caller.
    add_compile_options(-Wno-deprecated-declarations)
endif()
# Tables and designated initialisers leave trailing members at their defaults on purpose.
add_compile_options(-Wno-missing-field-initializers)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
