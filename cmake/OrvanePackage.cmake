# The toolkit as a CMake package. `cmake --install <build> --component
# Development` installs the static libraries of platform/, toolkit/ and
# gauge/, the headers a gauge's author includes under include/orvane (each
# folder as in the source tree; private/ folders, the drawing layer's test
# switch and the headers only the heading gauge's and the program's own
# sources read are left out) and the package configuration, so
# that another project writes find_package(Orvane CONFIG REQUIRED) and links
# Orvane::gauge or Orvane::toolkit. In the tree the same names are aliases.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ORVANE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orvane)

# Every library that toolkit and gauge need, private links of the static ones
# included. orvane_X is Orvane::X and holds the headers of folder X, with
# "_" for "/" (orvane_platform_window: platform/window).
set(ORVANE_PACKAGE_LIBRARIES
  orvane_platform_base
  orvane_platform_graphics
  orvane_platform_resources
  orvane_platform_threading
  orvane_platform_window
  orvane_toolkit
  orvane_gauge
)
# The headers of those folders that stay out, besides private/ folders: the
# drawing layer's test switch and what only the heading gauge's and the
# program's own sources read. The reference (ToolkitReference.cmake) covers
# ORVANE_PACKAGE_HEADER_FOLDERS less the same.
set(ORVANE_PACKAGE_LEFT_OUT_HEADERS FailureInjection.h Vendor.h Splash.h Face.h FaceMarks.h ReadoutLayout.h)
set(left_out_patterns "")
foreach(header IN LISTS ORVANE_PACKAGE_LEFT_OUT_HEADERS)
  list(APPEND left_out_patterns PATTERN ${header} EXCLUDE)
endforeach()
set(ORVANE_PACKAGE_HEADER_FOLDERS "")
foreach(library IN LISTS ORVANE_PACKAGE_LIBRARIES)
  string(REGEX REPLACE "^orvane_" "" name ${library})
  string(REPLACE "_" "/" folder ${name})
  list(APPEND ORVANE_PACKAGE_HEADER_FOLDERS ${folder})
  set_target_properties(${library} PROPERTIES EXPORT_NAME ${name})
  add_library(Orvane::${name} ALIAS ${library})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvane/${folder}
          COMPONENT Development FILES_MATCHING PATTERN "*.h" PATTERN "private" EXCLUDE ${left_out_patterns})
endforeach()

install(TARGETS ${ORVANE_PACKAGE_LIBRARIES} EXPORT OrvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(EXPORT OrvaneTargets NAMESPACE Orvane:: DESTINATION ${ORVANE_PACKAGE_DIR} COMPONENT Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrvaneConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfig.cmake
                              INSTALL_DESTINATION ${ORVANE_PACKAGE_DIR})
# The version is the program's; a newer major version may break the headers.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfigVersion.cmake
        DESTINATION ${ORVANE_PACKAGE_DIR} COMPONENT Development)
