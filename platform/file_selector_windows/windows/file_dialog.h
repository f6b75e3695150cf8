#ifndef FILE_SELECTOR_STANDIN_FILE_DIALOG_H_
#define FILE_SELECTOR_STANDIN_FILE_DIALOG_H_

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "file_selector_messages.h"

namespace file_selector_windows {

enum class DialogMode { kOpen, kSave };

// What keeps a dialog from giving a result: the step that failed and its HRESULT.
struct DialogFailure {
  std::string message;  // "Could not create dialog" or "Could not show dialog".
  HRESULT result;
};

// One entry of the dialog's list of file types.
struct FileTypeFilter {
  std::string label;
  std::vector<std::string> extensions;  // Without the dot; none for all files.
};

struct DialogRequest {
  DialogMode mode = DialogMode::kOpen;
  bool allow_multiple = false;
  bool select_folders = false;
  std::vector<FileTypeFilter> filters;
  const std::string* initial_directory = nullptr;
  const std::string* suggested_name = nullptr;
  const std::string* confirm_button_text = nullptr;
};

// Shows the system's file dialog, modal to |parent|, and waits for the user. A cancelled dialog
// gives no paths and no type group.
struct DialogOutcome {
  std::optional<FileDialogResult> result;
  std::optional<DialogFailure> failure;
};
DialogOutcome ShowFileDialog(const DialogRequest& request, HWND parent);

}  // namespace file_selector_windows

#endif  // FILE_SELECTOR_STANDIN_FILE_DIALOG_H_
