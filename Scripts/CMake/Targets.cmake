# Adds every source file at or below the current folder to a target.
function(kevra_glob_sources Target)
    file(GLOB_RECURSE Sources CONFIGURE_DEPENDS *.cpp)
    target_sources(${Target} PRIVATE ${Sources} ${PROJECT_SOURCE_DIR}/Scripts/CMake/Empty.cpp)
endfunction()

# Links Debian libraries, by their pkg-config names, without showing them to the target's users.
function(kevra_use_packages Target)
    foreach(Package ${ARGN})
        string(MAKE_C_IDENTIFIER ${Package} Id)
        if(NOT TARGET PkgConfig::${Id})
            pkg_check_modules(${Id} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${Package})
        endif()
        target_link_libraries(${Target} PRIVATE PkgConfig::${Id})
    endforeach()
endfunction()

# One folder of the engine: kevra_engine_module(Net USES World PACKAGES libenet)
function(kevra_engine_module Name)
    cmake_parse_arguments(Module "" "" "USES;PACKAGES" ${ARGN})
    add_library(Engine${Name} STATIC)
    kevra_glob_sources(Engine${Name})
    target_include_directories(Engine${Name} PUBLIC ${PROJECT_SOURCE_DIR}/Source)
    target_compile_options(Engine${Name} PRIVATE ${KEVRA_OPTIMIZE})
    list(TRANSFORM Module_USES PREPEND Engine)
    target_link_libraries(Engine${Name} PUBLIC ${Module_USES})
    kevra_use_packages(Engine${Name} ${Module_PACKAGES})
endfunction()

# Parsing these takes most of the time of a small source file.
set(KEVRA_STANDARD_HEADERS
    <algorithm> <array> <cmath> <deque> <functional> <map> <memory> <optional> <set> <span> <string> <tuple>
    <typeindex> <unordered_map> <unordered_set> <variant> <vector>)
