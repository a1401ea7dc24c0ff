# What `cmake --install` puts under the prefix, in two components: Tool (the
# programs, their manual pages, the README and the license) and Development (the
# library, its public headers, the files find_package and pkg-config read,
# and the license again). Included only when Quarlin is the top-level project
# (QUARLIN_INSTALL).
include(CMakePackageConfigHelpers)

# share/doc/quarlin, as Debian names it (GNUInstallDirs would use the project name, Quarlin).
set(quarlin_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/quarlin)

if(QUARLIN_BUILD_TOOL)
  install(TARGETS quarlin quarlin-poll RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tool)
  install(FILES ${PROJECT_SOURCE_DIR}/doc/quarlin.1 ${PROJECT_SOURCE_DIR}/doc/quarlin-poll.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Tool)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${quarlin_doc_dir} COMPONENT Tool)
endif()
# The MIT license asks for its notice in every copy: the library's archives
# are one too, also when they are installed without the tool.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${quarlin_doc_dir} COMPONENT Development)

set(quarlin_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Quarlin)

# Only the public header set: the internals never reach a user's include path.
install(TARGETS quarlin_snmp quarlin_platform EXPORT QuarlinTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
install(EXPORT QuarlinTargets NAMESPACE quarlin:: DESTINATION ${quarlin_cmake_dir} COMPONENT Development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QuarlinConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuarlinConfig.cmake INSTALL_DESTINATION ${quarlin_cmake_dir})
# 1.x satisfies a request for 1.0 and later; 2.0 would not.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuarlinConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuarlinConfig.cmake ${PROJECT_BINARY_DIR}/QuarlinConfigVersion.cmake
  DESTINATION ${quarlin_cmake_dir} COMPONENT Development)

set(quarlin_pc_system_libs "")
if(WIN32)
  set(quarlin_pc_system_libs "-lws2_32")
endif()
# The prefix relative to the .pc file's own folder, so that an installed tree
# can be moved (or installed with --prefix) and still be found whole.
file(RELATIVE_PATH quarlin_pc_prefix_from_pcfiledir /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/quarlin.pc.in ${PROJECT_BINARY_DIR}/quarlin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quarlin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
