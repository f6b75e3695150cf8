# outside_plugin_standin(TARGET HEADER ENTRY SOURCES src... [LIBRARIES lib...]): a stand-in for
# one of the outside plugin libraries, a DLL named after the real one. Its public header (at
# HEADER, as the real plugin has it) declares the registration entry ENTRY.
include_guard(GLOBAL)

function(outside_plugin_standin target header entry)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  set(include_dir ${CMAKE_CURRENT_BINARY_DIR}/include)
  string(TOUPPER "${header}" HEADER_GUARD)
  string(REGEX REPLACE "[/.]" "_" HEADER_GUARD "${HEADER_GUARD}_")
  set(ENTRY ${entry})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/plugin_c_api.h.in ${include_dir}/${header} @ONLY)

  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES PREFIX "")
  target_include_directories(${target} PUBLIC ${include_dir})
  target_compile_definitions(${target} PRIVATE FLUTTER_PLUGIN_IMPL)
  target_link_libraries(${target} PRIVATE flutter_wrapper_plugin ${ARG_LIBRARIES})
  orvik_strict_warnings(${target})
  orvik_shipped_module(${target})
endfunction()
