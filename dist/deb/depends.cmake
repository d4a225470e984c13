# Read by cpack: the Debian package's Depends, from the shared libraries its programs and the
# displays module link or load, as dpkg-shlibdeps works them out.
if(CPACK_GENERATOR STREQUAL "DEB")
  file(STRINGS "${CPACK_ZUVEL_DEB_BINARIES_FILE}" binaries)
  set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
  file(MAKE_DIRECTORY "${work}/debian")
  file(TOUCH "${work}/debian/control")
  # libpng is loaded when a picture is written, not linked: a stub that links it stands for
  # that load, so its package comes into the Depends as a linked library's would.
  execute_process(COMMAND ${CPACK_ZUVEL_C_COMPILER} -shared -o "${work}/loaded.so" -x c /dev/null
    -x none -Wl,--no-as-needed ${CPACK_ZUVEL_LOADED_LIBRARIES}
    ERROR_VARIABLE noise RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot link the stub of the loaded libraries: ${noise}")
  endif()
  list(APPEND binaries "${work}/loaded.so")
  execute_process(COMMAND dpkg-shlibdeps -O ${binaries}
    WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE found ERROR_VARIABLE noise RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps found no Depends: ${noise}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${found}")
endif()
