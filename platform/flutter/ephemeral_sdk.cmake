# The SDK of an app's ephemeral folder, set up as the windows/flutter/CMakeLists.txt of Flutter's
# app template sets it up: the `flutter` library (the folder's headers and the engine's import
# library) and the wrapper libraries built from the folder's cpp_client_wrapper sources. The
# engine library and its ICU data are copied into the bundle, where the build would install them.
get_filename_component(EPHEMERAL_DIR "${FLUTTER_EPHEMERAL_DIR}" ABSOLUTE)
set(WRAPPER_ROOT ${EPHEMERAL_DIR}/cpp_client_wrapper)
foreach(required flutter_windows.h flutter_windows.dll flutter_windows.dll.lib icudtl.dat
                 cpp_client_wrapper/core_implementations.cc cpp_client_wrapper/standard_codec.cc
                 cpp_client_wrapper/include/flutter/flutter_engine.h)
  if(NOT EXISTS ${EPHEMERAL_DIR}/${required})
    message(FATAL_ERROR "FLUTTER_EPHEMERAL_DIR=${EPHEMERAL_DIR} has no ${required}")
  endif()
endforeach()
message(STATUS "Building against the Flutter SDK in ${EPHEMERAL_DIR}")

# The SDK's headers are not our code: its warnings are not ours to make errors of.
add_library(flutter INTERFACE)
target_include_directories(flutter SYSTEM INTERFACE ${EPHEMERAL_DIR})
target_link_libraries(flutter INTERFACE ${EPHEMERAL_DIR}/flutter_windows.dll.lib)
# The name the rest of this tree links the engine library by.
add_library(flutter_windows INTERFACE)
target_link_libraries(flutter_windows INTERFACE flutter)

set(core_sources core_implementations.cc standard_codec.cc)
list(TRANSFORM core_sources PREPEND ${WRAPPER_ROOT}/)
add_library(flutter_wrapper_plugin STATIC ${core_sources} ${WRAPPER_ROOT}/plugin_registrar.cc)
apply_standard_settings(flutter_wrapper_plugin)
target_include_directories(flutter_wrapper_plugin SYSTEM PUBLIC ${WRAPPER_ROOT}/include)
target_link_libraries(flutter_wrapper_plugin PUBLIC flutter)

# The app's wrapper on top of the plugin's, so that the core sources are linked once.
add_library(flutter_wrapper_app STATIC ${WRAPPER_ROOT}/flutter_engine.cc
  ${WRAPPER_ROOT}/flutter_view_controller.cc)
apply_standard_settings(flutter_wrapper_app)
target_link_libraries(flutter_wrapper_app PUBLIC flutter_wrapper_plugin)

# The codec on its own, for the codec's tests: in a real SDK it is part of the core sources.
add_library(flutter_wrapper_codec INTERFACE)
target_link_libraries(flutter_wrapper_codec INTERFACE flutter_wrapper_plugin)

file(MAKE_DIRECTORY ${ORVIK_BUNDLE_DIR}/data)
configure_file(${EPHEMERAL_DIR}/flutter_windows.dll ${ORVIK_BUNDLE_DIR}/flutter_windows.dll
  COPYONLY)
set_property(GLOBAL APPEND PROPERTY ORVIK_SHIPPED_FILES flutter_windows.dll)
