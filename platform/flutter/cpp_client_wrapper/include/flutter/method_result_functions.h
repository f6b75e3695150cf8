/*
 * Builds a method result from up to three functions, so that a caller of
 * MethodChannel::InvokeMethod can handle the reply without writing a subclass. The base class's
 * public methods lead to the overrides here, which pass their arguments on unchanged.
 */
#ifndef FLUTTER_WRAPPER_METHOD_RESULT_FUNCTIONS_H_
#define FLUTTER_WRAPPER_METHOD_RESULT_FUNCTIONS_H_

#include <functional>
#include <string>

#include "method_result.h"

namespace flutter {

class EncodableValue;

template <typename T>
using ResultHandlerSuccess = std::function<void(const T* result)>;
template <typename T>
using ResultHandlerError = std::function<void(
    const std::string& error_code, const std::string& error_message, const T* error_details)>;
// T does not appear in the signature, so it cannot be deduced and has to be named.
template <typename T>
using ResultHandlerNotImplemented = std::function<void()>;

// A MethodResult that forwards each outcome to a function; a missing function ignores it.
template <typename T = EncodableValue>
class MethodResultFunctions : public MethodResult<T> {
 public:
  MethodResultFunctions(ResultHandlerSuccess<T> on_success, ResultHandlerError<T> on_error,
                        ResultHandlerNotImplemented<T> on_not_implemented)
      : on_success_(on_success),
        on_error_(on_error),
        on_not_implemented_(std::move(on_not_implemented)) {}
  virtual ~MethodResultFunctions() = default;

 protected:
  void SuccessInternal(const T* result) override {
    // Calling an empty std::function throws, hence the test before each call.
    if (on_success_) {
      // |result| is null when Success() was called without a value, so the function must check it
      // before dereferencing.
      on_success_(result);
    }
  }
  void ErrorInternal(const std::string& error_code, const std::string& error_message,
                     const T* error_details) override {
    if (on_error_) {
      on_error_(error_code, error_message, error_details);
    }
  }
  void NotImplementedInternal() override {
    if (on_not_implemented_) {
      on_not_implemented_();
    }
  }

 private:
  ResultHandlerSuccess<T> on_success_;
  ResultHandlerError<T> on_error_;
  ResultHandlerNotImplemented<T> on_not_implemented_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_METHOD_RESULT_FUNCTIONS_H_
