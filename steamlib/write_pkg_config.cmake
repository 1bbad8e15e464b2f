# Run at install time: writes h2o.pc for the prefix actually installed into
# (cmake --install --prefix and CPack change it after configuration).
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${H2O_INSTALL_${kind}}")
    set(H2O_PC_${kind} "${H2O_INSTALL_${kind}}")
  else()
    set(H2O_PC_${kind} "\${prefix}/${H2O_INSTALL_${kind}}")
  endif()
endforeach()
set(H2O_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
configure_file("${H2O_PC_TEMPLATE}" "${H2O_PC_OUTPUT}" @ONLY)
