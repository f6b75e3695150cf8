// MSVC's SDK splits shlobj.h; MinGW's has it whole (and Windows finds headers whatever their case).
#include <shlobj.h>
