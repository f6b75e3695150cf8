// The package's records are allocated with package:ffi's calloc (CoTaskMemAlloc on Windows): the
// kit frees each one, and the title it carries, with CoTaskMemFree, once.
#include <gtest/gtest.h>
#include <objbase.h>
#include <objidl.h>

#include <map>

#include "kit_actions.h"
#include "started_app.h"

namespace kit_test {
namespace {

// Counts the frees of the task allocator, by address.
class FreeCounter : public IMallocSpy {
 public:
  std::map<void*, int> frees;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (id == IID_IUnknown || id == IID_IMallocSpy) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
  void* STDMETHODCALLTYPE PostAlloc(void* actual) override { return actual; }
  void* STDMETHODCALLTYPE PreFree(void* request, BOOL) override {
    ++frees[request];
    return request;
  }
  void STDMETHODCALLTYPE PostFree(BOOL) override {}
  SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** actual, BOOL) override {
    *actual = request;
    return size;
  }
  void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override { return actual; }
  void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
  SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
  void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
  int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
  void STDMETHODCALLTYPE PreHeapMinimize() override {}
  void STDMETHODCALLTYPE PostHeapMinimize() override {}
};

using bitsdojo_window::SWPParam;
using bitsdojo_window::SWTParam;

template <typename T>
T* TaskAlloc(size_t count = 1) {
  return static_cast<T*>(CoTaskMemAlloc(sizeof(T) * count));
}

TEST(RecordFreeTest, EachRecordAndItsTitleAreFreedOnceWithTheTaskAllocator) {
  const HWND window = App().window;
  wchar_t before[64] = {};
  GetWindowTextW(window, before, 64);
  FreeCounter counter;
  ASSERT_EQ(CoRegisterMallocSpy(&counter), S_OK);

  auto* position = TaskAlloc<SWPParam>();
  *position = {0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE};
  auto* title = TaskAlloc<SWTParam>();
  wchar_t* text = TaskAlloc<wchar_t>(8);
  lstrcpyW(text, L"records");
  title->text = text;
  PostMessageW(window, bitsdojo_window::kBdwAction, bitsdojo_window::kBdwSetWindowPos,
               reinterpret_cast<LPARAM>(position));
  PostMessageW(window, bitsdojo_window::kBdwAction, bitsdojo_window::kBdwSetWindowText,
               reinterpret_cast<LPARAM>(title));
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);

  ASSERT_EQ(CoRevokeMallocSpy(), S_OK);
  wchar_t after[64] = {};
  GetWindowTextW(window, after, 64);
  EXPECT_STREQ(after, L"records");
  EXPECT_EQ(counter.frees, (std::map<void*, int>{{position, 1}, {title, 1}, {text, 1}}));
  SetWindowTextW(window, before);
}

}  // namespace
}  // namespace kit_test
