# One wall between layers: with the include folders of one target, SEEN compiles and HIDDEN is not
# found. Run as: cmake -DCOMPILER=... -DDIRS=a|b|... -DSEEN=x.h -DHIDDEN=y.h -DSCRATCH=dir -P
string(REPLACE "|" ";" dirs "${DIRS}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS dirs)
  list(APPEND flags -I${dir})
endforeach()
file(MAKE_DIRECTORY ${SCRATCH})
# The compiler's own words, whatever language the developer's desktop speaks: the wall is told by
# the text of a header that is not found.
set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})

function(probe header outcome output)
  string(MAKE_C_IDENTIFIER ${header} name)
  set(source ${SCRATCH}/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${source} RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  set(${outcome} ${result} PARENT_SCOPE)
  set(${output} "${errors}" PARENT_SCOPE)
endfunction()

probe(${SEEN} result errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SEEN} should compile here and does not:\n${errors}")
endif()
probe(${HIDDEN} result errors)
if(result EQUAL 0)
  message(FATAL_ERROR "${HIDDEN} compiles from a target that does not link its layer")
endif()
if(NOT errors MATCHES "${HIDDEN}: No such file")
  message(FATAL_ERROR "${HIDDEN} fails for another reason than the wall:\n${errors}")
endif()
