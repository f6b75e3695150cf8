# cmake -DBUNDLE=DIR -DSYMBOLS=DIR -DOBJCOPY=... -DOBJDUMP=... -DMODULES=name;... -P
# strip_modules.cmake: strips each module of the installed bundle that is not stripped yet,
# keeping its debug information in SYMBOLS/<module>.debug, named in the module's debug link. A
# module installed again from its build is stripped again; one left as it was is not touched.
file(MAKE_DIRECTORY ${SYMBOLS})
foreach(module ${MODULES})
  set(file ${BUNDLE}/${module})
  execute_process(COMMAND ${OBJDUMP} -h ${file} OUTPUT_VARIABLE sections
    COMMAND_ERROR_IS_FATAL ANY)
  if(sections MATCHES "\\.gnu_debuglink")
    continue()
  endif()
  message(STATUS "Stripping: ${file}")
  # One command at a time: execute_process runs the commands it is given as one pipeline.
  execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${file} ${SYMBOLS}/${module}.debug
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${OBJCOPY} --strip-all --add-gnu-debuglink=${SYMBOLS}/${module}.debug
    ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
