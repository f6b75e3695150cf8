// The file_selector plugin's Windows side as its Dart package meets it: two generated message
// channels, each taking a list of arguments and answering a list, [result] or
// [code, message, details].
#include <flutter/basic_message_channel.h>
#include <flutter/plugin_registrar_windows.h>

#include <any>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "file_dialog.h"
#include "file_selector_messages.h"
#include "file_selector_windows/file_selector_windows.h"

namespace file_selector_windows {
namespace {

using flutter::CustomEncodableValue;
using flutter::EncodableList;
using flutter::EncodableValue;

constexpr char kChannelPrefix[] = "dev.flutter.pigeon.file_selector_windows.FileSelectorApi.";

EncodableValue WrapError(const std::string& code, const std::string& message,
                         const EncodableValue& details) {
  return EncodableValue(EncodableList{EncodableValue(code), EncodableValue(message), details});
}

// The window a dialog is modal to: the view's top-level window, or the active one without a view.
HWND ParentWindow(flutter::PluginRegistrarWindows* registrar) {
  flutter::FlutterView* view = registrar->GetView();
  return view && view->GetNativeWindow() ? GetAncestor(view->GetNativeWindow(), GA_ROOT)
                                         : GetActiveWindow();
}

// Throws when a type group or an extension is not of its kind.
std::vector<FileTypeFilter> FiltersFrom(const EncodableList& allowed_types) {
  std::vector<FileTypeFilter> filters;
  for (const EncodableValue& value : allowed_types) {
    const auto& group = std::any_cast<const TypeGroup&>(
        static_cast<const std::any&>(std::get<CustomEncodableValue>(value)));
    FileTypeFilter filter{group.label, {}};
    for (const EncodableValue& extension : group.extensions) {
      filter.extensions.push_back(std::get<std::string>(extension));
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

// The arguments are [options, initialDirectory, (suggestedName,) confirmButtonText]; a string
// argument of another kind counts as absent.
DialogRequest RequestFrom(DialogMode mode, const EncodableList& arguments) {
  DialogRequest request;
  request.mode = mode;
  const auto& options = std::any_cast<const SelectionOptions&>(
      static_cast<const std::any&>(std::get<CustomEncodableValue>(arguments.at(0))));
  request.allow_multiple = options.allow_multiple;
  request.select_folders = options.select_folders;
  request.filters = FiltersFrom(options.allowed_types);
  request.initial_directory = std::get_if<std::string>(&arguments.at(1));
  size_t next = 2;
  if (mode == DialogMode::kSave)
    request.suggested_name = std::get_if<std::string>(&arguments.at(next++));
  request.confirm_button_text = std::get_if<std::string>(&arguments.at(next));
  return request;
}

void HandleDialogMessage(flutter::PluginRegistrarWindows* registrar, DialogMode mode,
                         const EncodableValue& message,
                         const flutter::MessageReply<EncodableValue>& reply) {
  // As the generated handler: any exception while reading the arguments becomes an error reply.
  try {
    const auto& arguments = std::get<EncodableList>(message);
    if (arguments.at(0).IsNull()) {
      reply(WrapError("options_arg unexpectedly null.", "Error", EncodableValue()));
      return;
    }
    DialogOutcome outcome = ShowFileDialog(RequestFrom(mode, arguments), ParentWindow(registrar));
    if (outcome.failure) {
      reply(WrapError("System error", outcome.failure->message,
                      EncodableValue(static_cast<int32_t>(outcome.failure->result))));
      return;
    }
    reply(EncodableValue(EncodableList{CustomEncodableValue(*outcome.result)}));
  } catch (const std::exception& exception) {
    reply(WrapError(exception.what(), "Error", EncodableValue()));
  }
}

// Owns nothing but keeps the plugin's place among the registrar's plugins, as the real one does.
class FileSelectorPlugin : public flutter::Plugin {};

void SetUpChannel(flutter::PluginRegistrarWindows* registrar, const char* method, DialogMode mode) {
  flutter::BasicMessageChannel<EncodableValue> channel(
      registrar->messenger(), std::string(kChannelPrefix) + method, &MessagesCodec());
  channel.SetMessageHandler([registrar, mode](const EncodableValue& message,
                                              const flutter::MessageReply<EncodableValue>& reply) {
    HandleDialogMessage(registrar, mode, message, reply);
  });
}

}  // namespace
}  // namespace file_selector_windows

void FileSelectorWindowsRegisterWithRegistrar(FlutterDesktopPluginRegistrarRef registrar_ref) {
  auto* registrar =
      flutter::PluginRegistrarManager::GetInstance()->GetRegistrar<flutter::PluginRegistrarWindows>(
          registrar_ref);
  using file_selector_windows::DialogMode;
  file_selector_windows::SetUpChannel(registrar, "showOpenDialog", DialogMode::kOpen);
  file_selector_windows::SetUpChannel(registrar, "showSaveDialog", DialogMode::kSave);
  registrar->AddPlugin(std::make_unique<file_selector_windows::FileSelectorPlugin>());
}
