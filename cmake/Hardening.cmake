# Hardening of optimised builds: the flags Debian builds its packages with
# (dpkg-buildflags with hardening=+all), plus stack clash and control-flow
# protection, given to every target of the project through quarlin_options.
#
# Left out where they do not fit: Windows (MinGW has its own runtime),
# sanitizer and fuzzing builds (they instrument for finding faults, not for
# shipping), and Debug builds, where _FORTIFY_SOURCE does nothing without
# optimisation. A Debian package build (CMAKE_BUILD_TYPE None) gets the same
# flags from dpkg-buildflags instead (debian/rules).

option(QUARLIN_HARDEN "Harden Release and RelWithDebInfo builds (stack protector, fortified functions, PIE, RELRO, immediate binding)" ON)

if(QUARLIN_HARDEN
   AND NOT WIN32
   AND NOT QUARLIN_SANITIZE
   AND NOT QUARLIN_FUZZ
   AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  include(CheckCXXCompilerFlag)
  include(CheckLinkerFlag)
  include(CheckPIESupported)

  # PIE through CMake's own property, so static libraries and the tool agree.
  check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
  if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(WARNING "QUARLIN_HARDEN: the tool cannot be linked as a position-independent executable: ${pie_message}")
  endif()

  set(harden_compile_flags -fstack-protector-strong)
  # Not every compiler and target knows these (-fcf-protection is x86 only).
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "QUARLIN_HAS${flag}" result)
    check_cxx_compiler_flag(${flag} ${result})
    if(${result})
      list(APPEND harden_compile_flags ${flag})
    endif()
  endforeach()

  set(harden_link_flags "")
  foreach(flag -Wl,-z,relro -Wl,-z,now)
    string(MAKE_C_IDENTIFIER "QUARLIN_HAS${flag}" result)
    check_linker_flag(CXX ${flag} ${result})
    if(${result})
      list(APPEND harden_link_flags ${flag})
    endif()
  endforeach()

  # A multi-config generator decides the configuration at build time.
  set(optimised "$<CONFIG:Release,RelWithDebInfo>")
  # -U first: some compilers define _FORTIFY_SOURCE themselves.
  target_compile_options(quarlin_options INTERFACE
    "$<${optimised}:${harden_compile_flags};-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  target_link_options(quarlin_options INTERFACE "$<${optimised}:${harden_link_flags}>")

  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  if(multi_config OR build_type MATCHES "^(RELEASE|RELWITHDEBINFO)$")
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  endif()

  unset(harden_compile_flags)
  unset(harden_link_flags)
  unset(optimised)
  unset(multi_config)
  unset(build_type)
  unset(result)
  unset(pie_message)
endif()
