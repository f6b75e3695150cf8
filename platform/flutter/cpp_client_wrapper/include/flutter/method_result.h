/*
 * Gives callers overloads for each outcome of a method call and reduces them to three virtual
 * methods, where a null pointer marks an omitted value. Subclasses decide what happens to the
 * outcome; nothing here enforces that it is reported once.
 */
#ifndef FLUTTER_WRAPPER_METHOD_RESULT_H_
#define FLUTTER_WRAPPER_METHOD_RESULT_H_

#include <string>

namespace flutter {

class EncodableValue;

// The reply to one method call. Exactly one of the methods below is to be called, once.
template <typename T = EncodableValue>
class MethodResult {
 public:
  MethodResult() = default;
  virtual ~MethodResult() = default;

  MethodResult(const MethodResult&) = delete;
  MethodResult& operator=(const MethodResult&) = delete;

  // The override gets the address of the caller's object, so it must copy whatever it needs after
  // the call returns.
  void Success(const T& result) { SuccessInternal(&result); }
  void Success() { SuccessInternal(nullptr); }

  void Error(const std::string& error_code, const std::string& error_message,
             const T& error_details) {
    ErrorInternal(error_code, error_message, &error_details);
  }
  // Error("x") reaches ErrorInternal with an empty message and null details.
  void Error(const std::string& error_code, const std::string& error_message = "") {
    ErrorInternal(error_code, error_message, nullptr);
  }

  void NotImplemented() { NotImplementedInternal(); }

 protected:
  virtual void SuccessInternal(const T* result) = 0;
  virtual void ErrorInternal(const std::string& error_code, const std::string& error_message,
                             const T* error_details) = 0;
  virtual void NotImplementedInternal() = 0;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_METHOD_RESULT_H_
