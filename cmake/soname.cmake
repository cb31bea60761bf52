# The libraries the programs open at first use (common/shared_library.h) are named as the loader
# finds them: the SONAME of the library file the build found. The target gets the headers of
# `imported` (the library's imported target) without linking it, and FLUMEN_<NAME>_LIBRARY holds
# the name it opens.
function(flumen_open_at_first_use target name library_file imported)
  get_filename_component(real ${library_file} REALPATH)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${real} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
  if(failed OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "No SONAME in ${library_file}")
  endif()
  get_target_property(headers ${imported} INTERFACE_INCLUDE_DIRECTORIES)
  if(headers)
    target_include_directories(${target} PRIVATE ${headers})
  endif()
  target_compile_definitions(${target} PRIVATE FLUMEN_${name}_LIBRARY="${CMAKE_MATCH_1}")
endfunction()
