# quarlin_program(TARGET RC_TEMPLATE): what the project's programs share.
# - Built at the top of the build folder (build/quarlin, build/quarlin-poll).
# - A run is mostly process start-up: with the C++ runtime linked in, the
#   loader has one shared library fewer to find, map and relocate.
# - Windows: a version resource from RC_TEMPLATE and the project's version,
#   and no link time in the header, so the same sources give the same .exe.
function(quarlin_program target rc_template)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT QUARLIN_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  if(WIN32)
    enable_language(RC)
    # Four numbers for the binary fields, missing parts as 0: 1.1 -> 1,1,0,0.
    string(REPLACE "." ";" quarlin_rc_version_parts "${PROJECT_VERSION}.0.0.0")
    list(SUBLIST quarlin_rc_version_parts 0 4 quarlin_rc_version_parts)
    list(JOIN quarlin_rc_version_parts "," quarlin_rc_version_commas)
    list(JOIN quarlin_rc_version_parts "." quarlin_rc_version_dots)
    get_filename_component(rc_name ${rc_template} NAME_WLE)
    set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/generated/${rc_name})
    configure_file(${rc_template} ${rc_file} @ONLY)
    target_sources(${target} PRIVATE ${rc_file})
    target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  endif()
endfunction()
