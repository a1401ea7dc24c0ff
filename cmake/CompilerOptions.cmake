# Applied to every target of the project through quarlin_options.
add_library(quarlin_options INTERFACE)

if(MSVC)
  target_compile_options(quarlin_options INTERFACE /W4)
  if(QUARLIN_WARNINGS_AS_ERRORS)
    target_compile_options(quarlin_options INTERFACE /WX)
  endif()
else()
  target_compile_options(quarlin_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
  if(QUARLIN_WARNINGS_AS_ERRORS)
    target_compile_options(quarlin_options INTERFACE -Werror)
  endif()
endif()

if(QUARLIN_SANITIZE)
  target_compile_options(quarlin_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(quarlin_options INTERFACE -fsanitize=address,undefined)
endif()

# Fuzzing: every target gets coverage instrumentation and both sanitizers; the
# fuzz targets themselves link libFuzzer's main (fuzz/CMakeLists.txt).
if(QUARLIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUARLIN_FUZZ needs clang (libFuzzer): configure with the fuzz preset")
  endif()
  target_compile_options(quarlin_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(quarlin_options INTERFACE -fsanitize=address,undefined)
endif()

# With interprocedural optimisation (the release and bench presets) GCC would
# put only its intermediate code into the objects; an installed archive must
# link into any program, with or without it, so the objects keep machine code too.
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(quarlin_options INTERFACE -ffat-lto-objects)
endif()

# The library optimised across its own source files (interprocedural
# optimisation) in every optimised build of it: a plain
# -DCMAKE_BUILD_TYPE=Release configure, add_subdirectory, FetchContent, not
# only the presets that set CMAKE_INTERPROCEDURAL_OPTIMIZATION. Its classes are
# small and call one another across files on every encode and decode, so this
# is where much of its speed comes from.
#
# Only with GCC, whose objects keep machine code next to the intermediate code
# (-ffat-lto-objects): the installed archive still links into a program built
# without LTO, or by another compiler or another GCC, which use the machine
# code. GCC's own linker plugin, which g++ uses by default, optimises the
# library's part of such a program across its files at link time. Left to the
# user when CMAKE_INTERPROCEDURAL_OPTIMIZATION is set (ON: every target gets it
# and the -ffat-lto-objects above; OFF: none), and left out of sanitizer and
# fuzzing builds.
option(QUARLIN_IPO "Optimise the library across its source files in Release, RelWithDebInfo and MinSizeRel builds (GCC)" ON)
set(QUARLIN_LIBRARY_IPO OFF)
if(QUARLIN_IPO
   AND NOT DEFINED CMAKE_INTERPROCEDURAL_OPTIMIZATION
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND NOT QUARLIN_SANITIZE
   AND NOT QUARLIN_FUZZ)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT QUARLIN_LIBRARY_IPO OUTPUT ipo_message LANGUAGES CXX)
  if(NOT QUARLIN_LIBRARY_IPO)
    message(STATUS "Quarlin: no interprocedural optimisation of the library: ${ipo_message}")
  endif()
  unset(ipo_message)
endif()

# quarlin_optimise_library(TARGET): the above for one of the library's targets.
function(quarlin_optimise_library target)
  if(QUARLIN_LIBRARY_IPO)
    set_target_properties(${target} PROPERTIES
      INTERPROCEDURAL_OPTIMIZATION_RELEASE ON
      INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO ON
      INTERPROCEDURAL_OPTIMIZATION_MINSIZEREL ON)
    target_compile_options(${target} PRIVATE "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-ffat-lto-objects>")
  endif()
endfunction()
