/*
 * Finds a label for the running Windows by testing a version table row by row and taking the first
 * match.
 */
#include "windows_version_suffix.h"

#include <windows.h>

namespace lark_pane_chart {

namespace {

struct VersionRow {
  DWORD major;
  DWORD minor;
  WORD service_pack_major;
  const char* suffix;
};

// Newest first, since the first match wins: 10.0 would also satisfy the 6.1 row. 6.3 fails the
// first row and gets "8".
constexpr VersionRow kVersionTable[] = {
    {10, 0, 0, "10+"},
    {6, 2, 0, "8"},
    {6, 1, 0, "7"},
};

bool IsAtLeast(const VersionRow& row) {
  OSVERSIONINFOEXW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  info.dwMajorVersion = row.major;
  info.dwMinorVersion = row.minor;
  info.wServicePackMajor = row.service_pack_major;
  ULONGLONG conditions = 0;
  conditions = VerSetConditionMask(conditions, VER_MAJORVERSION, VER_GREATER_EQUAL);
  conditions = VerSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
  conditions = VerSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  // A lower field counts only when the higher ones are equal, so 10.0 passes the 6.2 row despite
  // its smaller minor number.
  return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                            conditions) != FALSE;
}

}  // namespace

const char* WindowsVersionSuffix() {
  for (const VersionRow& row : kVersionTable) {
    if (IsAtLeast(row)) {
      // Points to a string literal, so callers must not free it.
      return row.suffix;
    }
  }
  return "";
}

}  // namespace lark_pane_chart
