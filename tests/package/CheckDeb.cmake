# Checks the Debian package that scripts/package makes: it holds the program,
# its desktop entry and its icons and nothing else (no development files),
# its control fields name it, its dependencies cover the shared libraries
# and the fonts, and the packaged, stripped program runs.
#   cmake -DDEB=build/orvane_<version>_<arch>.deb -P CheckDeb.cmake
cmake_minimum_required(VERSION 3.25)  # today's policies (if IN_LIST) in script mode
if(NOT DEB OR NOT EXISTS "${DEB}")
  message(FATAL_ERROR "no package at '${DEB}' (give it as -DDEB=<file>.deb)")
endif()

# Runs a command; its stdout goes to <out>, a failure ends the check.
function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' failed (${result}): ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The package carries the project's version, built for this machine.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../../CMakeLists.txt" project_line REGEX "^project\\(Orvane VERSION ")
if(NOT project_line MATCHES " VERSION ([0-9.]+)")
  message(FATAL_ERROR "no project version in the top-level CMakeLists.txt")
endif()
set(version ${CMAKE_MATCH_1})
run(arch dpkg --print-architecture)
string(STRIP "${arch}" arch)

get_filename_component(name "${DEB}" NAME)
if(NOT name STREQUAL "orvane_${version}_${arch}.deb")
  message(FATAL_ERROR "the package is named '${name}', not 'orvane_${version}_${arch}.deb'")
endif()

foreach(field_value "Package=orvane" "Version=${version}" "Architecture=${arch}")
  string(REPLACE "=" ";" pair "${field_value}")
  list(GET pair 0 field)
  list(GET pair 1 expected)
  run(value dpkg-deb -f "${DEB}" ${field})
  string(STRIP "${value}" value)
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${field} is '${value}', not '${expected}'")
  endif()
endforeach()

# The libraries' packages come from dpkg-shlibdeps, the fonts' by hand.
run(depends dpkg-deb -f "${DEB}" Depends)
string(REGEX REPLACE " *\\([^)]*\\)" "" depends "${depends}")
string(REGEX REPLACE "[ \n]" "" depends "${depends}")
string(REPLACE "," ";" depends "${depends}")
foreach(package libqt6widgets6 libqt6gui6 libqt6core6 libglib2.0-0 libc6 libstdc++6
                fonts-wine fonts-dejavu-core fonts-wqy-microhei)
  if(NOT package IN_LIST depends)
    message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
  endif()
endforeach()

# Exactly the Runtime component's files: a development file (header, library,
# CMake package file) or anything else would show up as unexpected.
set(expected ./usr/bin/orvane ./usr/share/applications/orvane.desktop
             ./usr/share/icons/hicolor/scalable/apps/orvane.svg)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected ./usr/share/icons/hicolor/${size}x${size}/apps/orvane.png)
endforeach()
run(listing dpkg-deb -c "${DEB}")
string(REPLACE "\n" ";" lines "${listing}")
set(files)
foreach(line IN LISTS lines)
  if(line MATCHES " (\\./[^ ]*[^/])$")
    list(APPEND files "${CMAKE_MATCH_1}")
  endif()
endforeach()
set(missing ${expected})
list(REMOVE_ITEM missing ${files})
set(unexpected ${files})
list(REMOVE_ITEM unexpected ${expected})
if(missing OR unexpected)
  message(FATAL_ERROR "package contents wrong; missing: ${missing}; unexpected: ${unexpected}")
endif()

# The packaged program: stripped, and it answers --version without a display.
set(root "${DEB}.extracted")
file(REMOVE_RECURSE "${root}")
run(ignored dpkg-deb -x "${DEB}" "${root}")
run(sections readelf -S --wide "${root}/usr/bin/orvane")
if(sections MATCHES "\\.debug_info")
  message(FATAL_ERROR "the packaged program still holds its debug information")
endif()
run(answer "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${root}/usr/bin/orvane" --version)
if(NOT answer STREQUAL "orvane ${version}\n")
  message(FATAL_ERROR "the packaged program answers --version with '${answer}'")
endif()
file(REMOVE_RECURSE "${root}")
message(STATUS "${name}: contents, control fields and the packaged program are right")
