# Every file of the system that this build uses (compilers, tools, libraries) is
# recorded here, so that a test can show that scripts/install-deps.sh installs
# the Debian package of each.  Call vaplox_record_dependency(<file>...) beside
# each find_package or find_program, with files or imported targets
# (vaplox_record_dependency(GTest::gtest ${Python3_EXECUTABLE})).

function(vaplox_record_dependency)
  foreach(item IN LISTS ARGN)
    if(TARGET ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      get_target_property(item ${item} LOCATION)
    endif()
    set_property(GLOBAL APPEND PROPERTY VAPLOX_DEPENDENCIES ${item})
  endforeach()
endfunction()

# Writes the list, one file a line, to build-dependencies.txt in the build folder.
function(vaplox_write_dependencies)
  vaplox_record_dependency(${CMAKE_C_COMPILER} ${CMAKE_CXX_COMPILER} ${CMAKE_COMMAND} ${CMAKE_MAKE_PROGRAM})
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(Fortran IN_LIST languages)
    vaplox_record_dependency(${CMAKE_Fortran_COMPILER})
  endif()
  get_property(files GLOBAL PROPERTY VAPLOX_DEPENDENCIES)
  list(REMOVE_DUPLICATES files)
  list(JOIN files "\n" text)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/build-dependencies.txt CONTENT "${text}\n")
endfunction()
