#include "channel_buffers.h"

#include <flutter/standard_method_codec.h>

#include <utility>

namespace flutter_standin {
namespace {

using flutter::EncodableList;
using flutter::EncodableValue;

// The standard codec's tag of a string, with which every encoded method call starts.
constexpr uint8_t kStringTag = 7;

std::optional<ChannelBuffers::Control> ParseMethodCall(const std::vector<uint8_t>& bytes) {
  auto call = flutter::StandardMethodCodec::GetInstance().DecodeMethodCall(bytes);
  const auto* arguments =
      call && call->arguments() ? std::get_if<EncodableList>(call->arguments()) : nullptr;
  if (!arguments || arguments->size() != 2) return std::nullopt;
  const auto* channel = std::get_if<std::string>(&(*arguments)[0]);
  if (!channel) return std::nullopt;
  ChannelBuffers::Control control;
  control.channel = *channel;
  const EncodableValue& value = (*arguments)[1];
  if (call->method_name() == "resize") {
    if (!std::holds_alternative<int32_t>(value) && !std::holds_alternative<int64_t>(value))
      return std::nullopt;
    control.kind = ChannelBuffers::Control::Kind::kResize;
    control.capacity = value.LongValue();
  } else if (call->method_name() == "overflow") {
    const bool* allow = std::get_if<bool>(&value);
    if (!allow) return std::nullopt;
    control.kind = ChannelBuffers::Control::Kind::kOverflow;
    control.allow_overflow = *allow;
  } else {
    return std::nullopt;
  }
  return control;
}

std::optional<int64_t> ParseDecimal(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  int64_t value = 0;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return start ? -value : value;
}

// "resize\rNAME\rN": the form plugins used before the method call existed.
std::optional<ChannelBuffers::Control> ParseLegacyText(const std::vector<uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  if (parts.size() != 3 || parts[0] != "resize") return std::nullopt;
  std::optional<int64_t> capacity = ParseDecimal(parts[2]);
  if (!capacity) return std::nullopt;
  ChannelBuffers::Control control;
  control.channel = parts[1];
  control.capacity = *capacity;
  return control;
}

}  // namespace

std::optional<ChannelBuffers::Control> ChannelBuffers::ParseControl(
    const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  std::optional<Control> control =
      bytes[0] == kStringTag ? ParseMethodCall(bytes) : ParseLegacyText(bytes);
  // A negative size is no size: the Dart side fails on it and keeps the old one.
  if (control && control->kind == Control::Kind::kResize && control->capacity < 0)
    return std::nullopt;
  return control;
}

std::vector<ChannelBuffers::Message> ChannelBuffers::Push(Message message) {
  std::string channel = message.channel;
  queues_[channel].push_back(std::move(message));
  return DropOverflow(channel);
}

std::vector<ChannelBuffers::Message> ChannelBuffers::Listen(const std::string& channel) {
  listening_.insert(channel);
  std::vector<Message> buffered;
  auto found = queues_.find(channel);
  if (found == queues_.end()) return buffered;
  for (Message& message : found->second) buffered.push_back(std::move(message));
  queues_.erase(found);
  return buffered;
}

std::vector<ChannelBuffers::Message> ChannelBuffers::Resize(const std::string& channel,
                                                            size_t capacity) {
  capacities_[channel] = capacity;
  return DropOverflow(channel);
}

void ChannelBuffers::AllowOverflow(const std::string& channel, bool allow) {
  if (allow) {
    quiet_.insert(channel);
  } else {
    quiet_.erase(channel);
  }
}

size_t ChannelBuffers::Capacity(const std::string& channel) const {
  auto found = capacities_.find(channel);
  return found == capacities_.end() ? kDefaultCapacity : found->second;
}

size_t ChannelBuffers::Buffered(const std::string& channel) const {
  auto found = queues_.find(channel);
  return found == queues_.end() ? 0 : found->second.size();
}

std::vector<ChannelBuffers::Message> ChannelBuffers::DropOverflow(const std::string& channel) {
  std::vector<Message> dropped;
  auto found = queues_.find(channel);
  if (found == queues_.end()) return dropped;
  size_t capacity = Capacity(channel);
  while (found->second.size() > capacity) {
    dropped.push_back(std::move(found->second.front()));
    found->second.pop_front();
    ++discarded_[channel];
  }
  return dropped;
}

}  // namespace flutter_standin
