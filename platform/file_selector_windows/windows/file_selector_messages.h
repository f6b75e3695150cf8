#ifndef FILE_SELECTOR_STANDIN_FILE_SELECTOR_MESSAGES_H_
#define FILE_SELECTOR_STANDIN_FILE_SELECTOR_MESSAGES_H_

#include <flutter/encodable_value.h>
#include <flutter/standard_codec_serializer.h>
#include <flutter/standard_message_codec.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace file_selector_windows {

// The records the plugin's generated messages carry, each as a list of its fields behind a
// type byte of its own. As in the generated code, decoding checks the kind of each field, not
// of the elements of a list field: those are read, and may throw, when the dialog is set up.
struct TypeGroup {
  std::string label;
  flutter::EncodableList extensions;  // Strings.
};

struct SelectionOptions {
  bool allow_multiple = false;
  bool select_folders = false;
  flutter::EncodableList allowed_types;  // TypeGroups.
};

// The paths chosen (none when the dialog was cancelled) and the index of the type group
// selected, if there were any.
struct FileDialogResult {
  std::vector<std::string> paths;
  std::optional<int64_t> type_group_index;
};

// The messages' codec: the standard one with the three records as types 129 to 131. A record
// whose fields are not of their types throws, as the generated code does.
class MessagesSerializer : public flutter::StandardCodecSerializer {
 public:
  static const MessagesSerializer& GetInstance();

  void WriteValue(const flutter::EncodableValue& value,
                  flutter::ByteStreamWriter* stream) const override;

 protected:
  flutter::EncodableValue ReadValueOfType(uint8_t type,
                                          flutter::ByteStreamReader* stream) const override;
};

const flutter::StandardMessageCodec& MessagesCodec();

}  // namespace file_selector_windows

#endif  // FILE_SELECTOR_STANDIN_FILE_SELECTOR_MESSAGES_H_
