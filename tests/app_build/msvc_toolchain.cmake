# A Windows target for Visual Studio's tools as LLVM's stand in for them on this machine (the test
# names them on CMake's command line, as a cache holds the tools CMake finds itself): clang-cl for
# cl, lld-link for link, llvm-lib for lib, llvm-rc for rc. CMake takes the compiler for MSVC.
# There are no Windows SDK libraries here to link a program with, so CMake's checks build static
# libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
