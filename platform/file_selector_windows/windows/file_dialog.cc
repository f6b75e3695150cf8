/*
 * Shows the system's open or save dialog for a request and turns the user's choice into UTF-8
 * paths or a failure. The one public entry creates the COM dialog, configures it, shows it, and
 * reads the choice back before releasing it. Text crosses between UTF-8 and UTF-16 at each call to
 * the shell. Settings are best effort, so an option that can't be applied leaves the dialog as it
 * was, while a failure to create, show or read it reaches the caller.
 */
#include "file_dialog.h"

// A comment keeps windows.h ahead of the shell's headers.
#include <shobjidl.h>

#include <vector>

namespace file_selector_windows {
namespace {

std::wstring Wide(const std::string& text) {
  // The first call only measures. The byte count is passed instead of -1, so the length has no
  // room for a terminator: the two bytes of "é" give 1. Empty text gives 0 and so an empty string.
  int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Utf8(const wchar_t* text) {
  int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // With -1 as input length the count includes the terminator: "abc" measures 4 and needs a string
  // of 3. A count of 1 is empty text and 0 is a failure.
  if (length <= 1) return "";
  std::string utf8(length - 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// "" when the item has no file system path.
std::string PathOf(IShellItem* item) {
  wchar_t* path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return "";
  std::string utf8 = Utf8(path);
  // The shell allocates the name with COM's task allocator, so it must be freed here, after the
  // copy is made.
  CoTaskMemFree(path);
  return utf8;
}

// Every filter matches its extensions as "*.ext;*.ext", or "*.*" when it has none.
HRESULT SetFilters(IFileDialog* dialog, const std::vector<FileTypeFilter>& filters) {
  std::vector<std::wstring> names;
  std::vector<std::wstring> patterns;
  for (const FileTypeFilter& filter : filters) {
    names.push_back(Wide(filter.label));
    std::wstring pattern;
    for (const std::string& extension : filter.extensions) {
      if (!pattern.empty()) pattern += L";";
      pattern += L"*." + Wide(extension);
    }
    // Extensions "png" and "jpg" become "*.png;*.jpg".
    patterns.push_back(pattern.empty() ? L"*.*" : pattern);
  }
  // The specs hold bare pointers into |names| and |patterns|. They are built only after both
  // vectors are full, since growing a vector can move its strings.
  std::vector<COMDLG_FILTERSPEC> types;
  for (size_t i = 0; i < filters.size(); ++i)
    types.push_back({names[i].c_str(), patterns[i].c_str()});
  return dialog->SetFileTypes(static_cast<UINT>(types.size()), types.data());
}

void Configure(IFileDialog* dialog, const DialogRequest& request) {
  FILEOPENDIALOGOPTIONS added = 0;
  if (request.select_folders) added |= FOS_PICKFOLDERS;
  if (request.allow_multiple) added |= FOS_ALLOWMULTISELECT;
  FILEOPENDIALOGOPTIONS options = 0;
  // The new flags are added to the dialog's current ones, because SetOptions replaces the whole
  // set.
  if (added != 0 && SUCCEEDED(dialog->GetOptions(&options))) dialog->SetOptions(options | added);
  if (request.initial_directory) {
    IShellItem* folder = nullptr;
    // A directory the shell can't resolve is skipped, and the dialog picks its own starting
    // folder.
    if (SUCCEEDED(SHCreateItemFromParsingName(Wide(*request.initial_directory).c_str(), nullptr,
                                              IID_PPV_ARGS(&folder)))) {
      dialog->SetFolder(folder);
      folder->Release();
    }
  }
  if (request.suggested_name) dialog->SetFileName(Wide(*request.suggested_name).c_str());
  if (request.confirm_button_text) {
    dialog->SetOkButtonLabel(Wide(*request.confirm_button_text).c_str());
  }
  if (!request.filters.empty()) SetFilters(dialog, request.filters);
}

HRESULT CollectPaths(IFileDialog* dialog, DialogMode mode, std::vector<std::string>* paths) {
  if (mode == DialogMode::kSave) {
    IShellItem* item = nullptr;
    HRESULT result = dialog->GetResult(&item);
    if (FAILED(result)) return result;
    paths->push_back(PathOf(item));
    item->Release();
    return S_OK;
  }
  // GetResults, which can return several items, exists only on the open dialog's interface.
  IFileOpenDialog* open_dialog = nullptr;
  HRESULT result = dialog->QueryInterface(IID_PPV_ARGS(&open_dialog));
  if (FAILED(result)) return result;
  IShellItemArray* items = nullptr;
  result = open_dialog->GetResults(&items);
  open_dialog->Release();
  if (FAILED(result)) return result;
  IEnumShellItems* enumerator = nullptr;
  result = items->EnumItems(&enumerator);
  if (SUCCEEDED(result)) {
    IShellItem* item = nullptr;
    // Next returns S_FALSE, not a failure code, when no items are left, hence the exact
    // comparison.
    while (enumerator->Next(1, &item, nullptr) == S_OK) {
      paths->push_back(PathOf(item));
      item->Release();
    }
    enumerator->Release();
  }
  items->Release();
  return result;
}

}  // namespace

DialogOutcome ShowFileDialog(const DialogRequest& request, HWND parent) {
  IFileDialog* dialog = nullptr;
  const CLSID& kind =
      request.mode == DialogMode::kSave ? CLSID_FileSaveDialog : CLSID_FileOpenDialog;
  HRESULT result = CoCreateInstance(kind, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog));
  // COM must already be initialised on the calling thread, or creation fails here.
  if (FAILED(result)) return {std::nullopt, DialogFailure{"Could not create dialog", result}};
  Configure(dialog, request);
  DialogOutcome outcome;
  result = dialog->Show(parent);
  FileDialogResult chosen;
  // A failure to read the choice lands in the last branch below, under the same message as a
  // failed Show.
  if (SUCCEEDED(result)) result = CollectPaths(dialog, request.mode, &chosen.paths);
  if (SUCCEEDED(result)) {
    UINT type_index = 0;
    if (SUCCEEDED(dialog->GetFileTypeIndex(&type_index)) && type_index > 0) {
      chosen.type_group_index = type_index - 1;  // One-based in the dialog.
    }
    outcome.result = std::move(chosen);
  } else if (result == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
    // Cancelling is a result, not a failure: the caller gets an empty path list.
    outcome.result = FileDialogResult{};
  } else {
    outcome.failure = DialogFailure{"Could not show dialog", result};
  }
  dialog->Release();
  return outcome;
}

}  // namespace file_selector_windows
