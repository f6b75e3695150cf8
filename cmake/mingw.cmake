# What a build with MinGW-w64 needs beyond Flutter's template, which assumes MSVC. Included by
# the top-level CMakeLists.txt only when the compiler is MinGW's.

# DLLs named as MSVC names them, without MinGW's "lib" in front: a Windows app ships
# <plugin>_plugin.dll.
set(CMAKE_SHARED_LIBRARY_PREFIX "")

# One C and C++ runtime for every module, linked dynamically. A build folder configured while the
# modules linked it statically keeps "-static" in its cache; it would give each module its own
# copy again.
foreach(flags CMAKE_EXE_LINKER_FLAGS CMAKE_SHARED_LINKER_FLAGS)
  string(REGEX REPLACE "(^| )-static( |$)" " " ${flags} "${${flags}}")
endforeach()

# apply_standard_settings' flags with GCC: warnings as errors, an unused parameter allowed
# (MSVC's C4100, which the template turns off).
function(orvik_mingw_standard_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
endfunction()

# orvik_mingw_compat(TARGET): a plugin written for MSVC, built with MinGW. MSVC accepts a member
# named with its class inside the class, links the libraries a source names in #pragma comment,
# its default ones and Windows SDK libraries named in any case, and ships ATL; cmake/mingw_compat
# fills in the rest. Its warnings are its authors' concern.
function(orvik_mingw_compat target)
  set(compat ${PROJECT_SOURCE_DIR}/cmake/mingw_compat)
  target_compile_options(${target} PRIVATE -fpermissive -Wno-narrowing -Wno-error
    "SHELL:-include ${compat}/mingw_compat.h")
  target_include_directories(${target} SYSTEM PRIVATE ${compat})
  target_link_libraries(${target} PRIVATE advapi32 bcrypt comdlg32 crypt32 ole32 oleaut32 shell32
    uuid version)
  # MinGW's import libraries are named in lower case, which a case-sensitive file system keeps
  # apart from the names MSVC's build files give (Dwmapi, Comctl32): the link finds them through
  # links in MSVC's spelling.
  get_target_property(libraries ${target} LINK_LIBRARIES)
  set(aliases ${CMAKE_BINARY_DIR}/mingw-library-names)
  foreach(library ${libraries})
    string(TOLOWER "${library}" lower)
    if(NOT TARGET ${library} AND NOT library STREQUAL lower AND library MATCHES "^[A-Za-z0-9_]+$"
       AND EXISTS ${CMAKE_FIND_ROOT_PATH}/lib/lib${lower}.a)
      file(MAKE_DIRECTORY ${aliases})
      file(CREATE_LINK ${CMAKE_FIND_ROOT_PATH}/lib/lib${lower}.a ${aliases}/lib${library}.a
        SYMBOLIC)
      # Public: a static plugin is linked where the executable is.
      target_link_directories(${target} PUBLIC ${aliases})
    endif()
  endforeach()
endfunction()

# orvik_mingw_wrapper(): Flutter's client wrapper compiles with MinGW's library in C++17, in the
# wrapper libraries and in every module that includes its headers (its event channel is a
# template).
function(orvik_mingw_wrapper)
  foreach(wrapper flutter_wrapper_plugin flutter_wrapper_app)
    target_compile_options(${wrapper} PUBLIC
      "SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/mingw_compat/unique_ptr_stream.h")
  endforeach()
endfunction()

# orvik_plugin_from_outside(PLUGIN RESULT): whether PLUGIN's package lies outside this tree (a
# real one, not one of its stand-ins).
function(orvik_plugin_from_outside plugin result)
  get_target_property(source ${plugin}_plugin SOURCE_DIR)
  get_filename_component(source "${source}" REALPATH)
  get_filename_component(tree "${PROJECT_SOURCE_DIR}" REALPATH)
  file(RELATIVE_PATH inside ${tree} ${source})
  if(inside MATCHES "^\\.\\./")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# orvik_mingw_plugins(): after the generated plugin files, every plugin package from outside this
# tree is one written for MSVC.
function(orvik_mingw_plugins)
  foreach(plugin ${FLUTTER_PLUGIN_LIST} ${FLUTTER_FFI_PLUGIN_LIST})
    if(TARGET ${plugin}_plugin)
      orvik_plugin_from_outside(${plugin} outside)
      if(outside)
        orvik_mingw_compat(${plugin}_plugin)
      endif()
    endif()
  endforeach()
endfunction()

# The runtime DLLs, taken from the toolchain, as a Windows app ships the Visual C++ runtime beside
# its executable.
set(ORVIK_RUNTIME_DLLS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
set(ORVIK_RUNTIME_DLL_FILES)
foreach(dll ${ORVIK_RUNTIME_DLLS})
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE source OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${source}" OR NOT EXISTS "${source}")
    message(FATAL_ERROR "The toolchain has no ${dll}.")
  endif()
  list(APPEND ORVIK_RUNTIME_DLL_FILES ${source})
endforeach()
find_program(ORVIK_OBJCOPY NAMES ${CMAKE_OBJCOPY} x86_64-w64-mingw32-objcopy REQUIRED)
find_program(ORVIK_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump REQUIRED)
set(ORVIK_SYMBOLS_DIR ${CMAKE_BINARY_DIR}/symbols)

# orvik_mingw_install(): the runtime beside the executable, and every module built here and the
# runtime stripped as they ship. ORVIK_BUILT_MODULES names the modules built here (the executable
# and the plugins built as DLLs), for the bundle's check. Their debug information goes to symbols/ in the build folder, as
# a Windows build keeps its PDBs, and each module names its file in a debug link so that a
# debugger finds it. What a plugin bundles as built elsewhere ships as it is.
function(orvik_mingw_install)
  install(FILES ${ORVIK_RUNTIME_DLL_FILES} DESTINATION "${INSTALL_BUNDLE_LIB_DIR}"
    COMPONENT Runtime)
  set(built $<TARGET_FILE_NAME:${BINARY_NAME}>)
  foreach(plugin ${FLUTTER_PLUGIN_LIST})
    get_target_property(type ${plugin}_plugin TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND built $<TARGET_FILE_NAME:${plugin}_plugin>)
    endif()
  endforeach()
  set(ORVIK_BUILT_MODULES ${built} PARENT_SCOPE)
  set(modules ${built} ${ORVIK_RUNTIME_DLLS})
  install(CODE "
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -DBUNDLE=${INSTALL_BUNDLE_LIB_DIR}
      -DSYMBOLS=${ORVIK_SYMBOLS_DIR} -DOBJCOPY=${ORVIK_OBJCOPY} -DOBJDUMP=${ORVIK_OBJDUMP}
      \"-DMODULES=${modules}\" -P \"${PROJECT_SOURCE_DIR}/cmake/strip_modules.cmake\"
      COMMAND_ERROR_IS_FATAL ANY)
    " COMPONENT Runtime)
endfunction()
