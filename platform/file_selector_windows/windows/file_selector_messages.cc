/*
 * Translates the plugin's three record types to and from Flutter's standard message encoding. A
 * record travels as its type byte followed by an ordinary list of its fields, so the standard
 * serializer does the rest of the work. Reading and writing both recurse through the overrides
 * here, which is how type groups nested in selection options are handled. Each record's field
 * order is fixed by position and must agree between its reading and its writing function.
 */
#include "file_selector_messages.h"

#include <any>
#include <utility>

namespace file_selector_windows {
namespace {

using flutter::CustomEncodableValue;
using flutter::EncodableList;
using flutter::EncodableValue;

// These bytes are part of the wire format: both ends of the channel must agree on them.
constexpr uint8_t kTypeGroup = 129;
constexpr uint8_t kSelectionOptions = 130;
constexpr uint8_t kFileDialogResult = 131;

EncodableList Strings(const std::vector<std::string>& strings) {
  EncodableList list;
  for (const std::string& text : strings) list.emplace_back(text);
  return list;
}

TypeGroup TypeGroupFrom(const EncodableList& fields) {
  // A list that is too short makes at() throw std::out_of_range, and a field of another kind makes
  // std::get throw std::bad_variant_access.
  return {std::get<std::string>(fields.at(0)), std::get<EncodableList>(fields.at(1))};
}

SelectionOptions SelectionOptionsFrom(const EncodableList& fields) {
  return {std::get<bool>(fields.at(0)), std::get<bool>(fields.at(1)),
          std::get<EncodableList>(fields.at(2))};
}

FileDialogResult FileDialogResultFrom(const EncodableList& fields) {
  FileDialogResult result;
  for (const EncodableValue& path : std::get<EncodableList>(fields.at(0))) {
    result.paths.push_back(std::get<std::string>(path));
  }
  // Null stands for no selected group, which differs from index 0, the first group.
  if (!fields.at(1).IsNull()) result.type_group_index = std::get<int64_t>(fields.at(1));
  return result;
}

EncodableList FieldsOf(const TypeGroup& group) {
  return {EncodableValue(group.label), EncodableValue(group.extensions)};
}

EncodableList FieldsOf(const SelectionOptions& options) {
  return {EncodableValue(options.allow_multiple), EncodableValue(options.select_folders),
          EncodableValue(options.allowed_types)};
}

EncodableList FieldsOf(const FileDialogResult& result) {
  // An absent index still takes its place as a null, so the list has two fields either way.
  return {EncodableValue(Strings(result.paths)),
          result.type_group_index ? EncodableValue(*result.type_group_index) : EncodableValue()};
}

}  // namespace

const MessagesSerializer& MessagesSerializer::GetInstance() {
  // Never deleted, so the codec's pointer to it stays valid even while static objects are
  // destroyed.
  static const MessagesSerializer* serializer = new MessagesSerializer();
  return *serializer;
}

EncodableValue MessagesSerializer::ReadValueOfType(uint8_t type,
                                                   flutter::ByteStreamReader* stream) const {
  switch (type) {
    case kTypeGroup:
      // ReadValue takes the next type byte and dispatches through this method again, so the field
      // list may itself contain records.
      return CustomEncodableValue(TypeGroupFrom(std::get<EncodableList>(ReadValue(stream))));
    case kSelectionOptions:
      return CustomEncodableValue(SelectionOptionsFrom(std::get<EncodableList>(ReadValue(stream))));
    case kFileDialogResult:
      return CustomEncodableValue(FileDialogResultFrom(std::get<EncodableList>(ReadValue(stream))));
    default:
      return flutter::StandardCodecSerializer::ReadValueOfType(type, stream);
  }
}

void MessagesSerializer::WriteValue(const EncodableValue& value,
                                    flutter::ByteStreamWriter* stream) const {
  if (const auto* custom = std::get_if<CustomEncodableValue>(&value)) {
    const std::any& record = *custom;
    if (const auto* group = std::any_cast<TypeGroup>(&record)) {
      stream->WriteByte(kTypeGroup);
      // The type byte must come first, as the reader chooses the record by it. Options with one
      // type group write 130, then a list whose third field is a list holding 129 and that group's
      // fields.
      WriteValue(EncodableValue(FieldsOf(*group)), stream);
      return;
    }
    if (const auto* options = std::any_cast<SelectionOptions>(&record)) {
      stream->WriteByte(kSelectionOptions);
      WriteValue(EncodableValue(FieldsOf(*options)), stream);
      return;
    }
    if (const auto* result = std::any_cast<FileDialogResult>(&record)) {
      stream->WriteByte(kFileDialogResult);
      WriteValue(EncodableValue(FieldsOf(*result)), stream);
      return;
    }
  }
  // Plain values come here, and so do the field lists built above, whose elements return to this
  // override one by one.
  flutter::StandardCodecSerializer::WriteValue(value, stream);
}

const flutter::StandardMessageCodec& MessagesCodec() {
  return flutter::StandardMessageCodec::GetInstance(&MessagesSerializer::GetInstance());
}

}  // namespace file_selector_windows
