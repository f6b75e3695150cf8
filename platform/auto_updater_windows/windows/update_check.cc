#include "update_check.h"

#include <windows.h>
// A comment keeps windows.h ahead of the headers that need it.
#include <wininet.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

namespace auto_updater_windows {
namespace {

std::vector<std::string> VersionParts(const std::string& version) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : version) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      // A change between digits and letters starts a part of its own: "1.0b2" is 1, 0, b, 2.
      if (!part.empty() && (std::isdigit(static_cast<unsigned char>(part.back())) != 0) !=
                               (std::isdigit(static_cast<unsigned char>(c)) != 0)) {
        parts.push_back(part);
        part.clear();
      }
      part.push_back(c);
    } else if (!part.empty()) {
      parts.push_back(part);
      part.clear();
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

int ComparePart(const std::string& a, const std::string& b) {
  bool a_number = std::isdigit(static_cast<unsigned char>(a[0])) != 0;
  bool b_number = std::isdigit(static_cast<unsigned char>(b[0])) != 0;
  if (a_number && b_number) {
    size_t a_start = a.find_first_not_of('0');
    size_t b_start = b.find_first_not_of('0');
    std::string a_digits = a_start == std::string::npos ? "" : a.substr(a_start);
    std::string b_digits = b_start == std::string::npos ? "" : b.substr(b_start);
    if (a_digits.size() != b_digits.size()) return a_digits.size() < b_digits.size() ? -1 : 1;
    return a_digits.compare(b_digits);
  }
  // A letter part (a pre-release) comes before a number.
  if (a_number != b_number) return a_number ? 1 : -1;
  return a.compare(b);
}

std::string AttributeOrElement(const std::string& item) {
  const std::string attribute = "sparkle:version=\"";
  size_t at = item.find(attribute);
  if (at != std::string::npos) {
    size_t start = at + attribute.size();
    return item.substr(start, item.find('"', start) - start);
  }
  const std::string element = "<sparkle:version>";
  at = item.find(element);
  if (at == std::string::npos) return "";
  size_t start = at + element.size();
  return item.substr(start, item.find('<', start) - start);
}

bool ReadUrl(const std::string& url, std::string* body) {
  const std::string file_scheme = "file:///";
  if (url.compare(0, file_scheme.size(), file_scheme) == 0) {
    std::ifstream file(url.substr(file_scheme.size()), std::ios::binary);
    if (!file) return false;
    body->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
  }
  HINTERNET session = InternetOpenA("Orvik", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!session) return false;
  HINTERNET request = InternetOpenUrlA(session, url.c_str(), nullptr, 0,
                                       INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_UI, 0);
  bool ok = request != nullptr;
  char buffer[4096];
  DWORD read = 0;
  while (ok && InternetReadFile(request, buffer, sizeof(buffer), &read) && read > 0) {
    body->append(buffer, read);
  }
  if (request) InternetCloseHandle(request);
  InternetCloseHandle(session);
  return ok;
}

}  // namespace

std::string ApplicationVersion() {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::vector<BYTE> info(GetFileVersionInfoSizeW(module, nullptr));
  if (info.empty() ||
      !GetFileVersionInfoW(module, 0, static_cast<DWORD>(info.size()), info.data())) {
    return "";
  }
  for (const char* language : {"040904e4", "040904b0"}) {
    std::string query = std::string("\\StringFileInfo\\") + language + "\\FileVersion";
    char* value = nullptr;
    UINT length = 0;
    if (VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) &&
        value) {
      return value;
    }
  }
  return "";
}

int CompareVersions(const std::string& a, const std::string& b) {
  std::vector<std::string> a_parts = VersionParts(a);
  std::vector<std::string> b_parts = VersionParts(b);
  for (size_t i = 0; i < a_parts.size() || i < b_parts.size(); ++i) {
    const std::string& a_part = i < a_parts.size() ? a_parts[i] : "0";
    const std::string& b_part = i < b_parts.size() ? b_parts[i] : "0";
    int order = ComparePart(a_part, b_part);
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

std::string NewestFeedVersion(const std::string& feed) {
  std::string newest;
  for (size_t at = feed.find("<item"); at != std::string::npos; at = feed.find("<item", at + 1)) {
    size_t end = feed.find("</item>", at);
    std::string version =
        AttributeOrElement(feed.substr(at, end == std::string::npos ? end : end - at));
    if (!version.empty() && (newest.empty() || CompareVersions(version, newest) > 0)) {
      newest = version;
    }
  }
  return newest;
}

CheckOutcome CheckFeed(const std::string& feed_url, const std::string& current_version) {
  std::string feed;
  if (!ReadUrl(feed_url, &feed) || feed.find("<rss") == std::string::npos) {
    return CheckOutcome::kError;
  }
  std::string newest = NewestFeedVersion(feed);
  return !newest.empty() && CompareVersions(newest, current_version) > 0
             ? CheckOutcome::kUpdateAvailable
             : CheckOutcome::kNoUpdate;
}

}  // namespace auto_updater_windows
