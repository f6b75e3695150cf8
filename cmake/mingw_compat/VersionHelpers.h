// Windows finds headers whatever their case; MinGW's header of this name is lower case.
#include <versionhelpers.h>
