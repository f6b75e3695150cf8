#ifndef ORVIK_TESTS_SUPPORT_REFUSING_PROJECT_H_
#define ORVIK_TESTS_SUPPORT_REFUSING_PROJECT_H_

#include <string>

namespace orvik_test {

// A project folder on which the engine refuses to start, as a release engine does without its
// ahead-of-time library: the ICU data (without which it would end the process) and an assets
// folder, but no app.so. Made under the temporary folder, removed again when this goes.
class RefusingProjectFolder {
 public:
  RefusingProjectFolder();
  ~RefusingProjectFolder();
  RefusingProjectFolder(const RefusingProjectFolder&) = delete;
  RefusingProjectFolder& operator=(const RefusingProjectFolder&) = delete;

  bool ok() const { return ok_; }
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
  bool ok_ = false;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_REFUSING_PROJECT_H_
