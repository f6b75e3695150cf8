/*
 * Keeps messages per channel until a listener asks for them, and parses the control messages that
 * resize a channel or set its overflow flag. ParseControl takes either an encoded method call or
 * the older text form and returns a Control without applying it. Push and Resize enforce the
 * capacity through DropOverflow, which removes the oldest messages beyond it and hands them back
 * to the caller. Listen empties the queue of a channel in arrival order.
 */
#include "channel_buffers.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace flutter_standin {
namespace {

constexpr char kResizeArguments[] =
    "Invalid arguments for 'resize' method sent to dev.flutter/channel-buffers";
constexpr char kOverflowArguments[] =
    "Invalid arguments for 'overflow' method sent to dev.flutter/channel-buffers";

// Reads the control message byte by byte, as the framework does (the standard codec is not part of
// dart:ui). The first error is the one the framework throws; a read past the end is its
// RangeError, and reads after an error give zeros.
class ControlReader {
 public:
  ControlReader(const std::vector<uint8_t>& bytes, std::string* error)
      : bytes_(bytes), error_(error) {}
  // Returns false so that Has can end in it. Parsing goes on after an error, and later failures
  // leave the first text in place.
  bool Fail(const std::string& what) {
    if (error_->empty()) *error_ = what;
    return false;
  }
  uint8_t Byte() { return Has(1) ? bytes_[at_++] : 0; }
  std::string Text(size_t length) {
    if (!Has(length)) return std::string();
    at_ += length;
    return std::string(bytes_.begin() + (at_ - length), bytes_.begin() + at_);
  }
  uint32_t Uint32() {
    uint32_t value = 0;
    if (Has(4)) {
      std::memcpy(&value, bytes_.data() + at_, 4);  // the host's byte order
      at_ += 4;
    }
    return value;
  }

 private:
  // at_ moves only after this check succeeds, so it never passes the end and the subtraction
  // cannot wrap.
  bool Has(size_t length) {
    return bytes_.size() - at_ >= length || Fail("RangeError: the message ends early");
  }

  const std::vector<uint8_t>& bytes_;
  std::string* error_;
  size_t at_ = 0;
};

// [channel name, second argument]: a list of at least two values, the name a short string.
std::string ReadChannelName(ControlReader& reader, const std::string& errors, const char* arity) {
  // 12 is the list type, followed by the element count; 7 below is the string type, followed by
  // the length. Elements after the second are ignored.
  if (reader.Byte() != 12 || reader.Byte() < 2) reader.Fail(errors + " (" + arity + ")");
  if (reader.Byte() != 7) reader.Fail(errors + " (first argument must be a string)");
  const uint8_t length = reader.Byte();
  if (length >= 254) reader.Fail(errors + " (channel name must be less than 254 characters long)");
  return reader.Text(length);
}

// Reads what follows the string type byte of the method name. After an error the returned control
// is meaningless, so the caller must check the error text first. A resize of foo is 6, resize, 12,
// 2, 7, 3, foo, 3 and four capacity bytes.
ChannelBuffers::Control ReadMethodCall(ControlReader& reader) {
  ChannelBuffers::Control control;
  const uint8_t method_length = reader.Byte();
  if (method_length >= 254) {
    reader.Fail("Unrecognized message sent to dev.flutter/channel-buffers (method name too long)");
  }
  const std::string method = reader.Text(method_length);
  if (method == "resize") {
    control.channel =
        ReadChannelName(reader, kResizeArguments,
                        "arguments must be a two-element list, channel name and new capacity");
    if (control.channel.find('\0') != std::string::npos) {
      reader.Fail(std::string(kResizeArguments) +
                  " (channel name must not contain any null bytes)");
    }
    // 3 is the type of a 32-bit integer; a 64-bit one has another type byte and is refused.
    if (reader.Byte() != 3) {
      reader.Fail(std::string(kResizeArguments) +
                  " (second argument must be an integer in the range 0 to 2147483647)");
    }
    control.capacity = reader.Uint32();
  } else if (method == "overflow") {
    control.kind = ChannelBuffers::Control::Kind::kOverflow;
    control.channel =
        ReadChannelName(reader, kOverflowArguments,
                        "arguments must be a two-element list, channel name and flag state");
    const uint8_t flag = reader.Byte();
    // 1 is the type byte of true and 2 that of false; neither has a payload.
    if (flag != 1 && flag != 2) {
      reader.Fail(std::string(kOverflowArguments) + " (second argument must be a boolean)");
    }
    control.allow_overflow = flag == 1;
  } else {
    reader.Fail("Unrecognized method '" + method + "' sent to dev.flutter/channel-buffers");
  }
  return control;
}

// Dart's int.parse: blanks around, a sign, then decimal digits or 0x and hexadecimal ones.
std::optional<int64_t> ParseDartInt(std::string text) {
  const char* blanks = " \t\n\v\f";
  // For text made of blanks alone, this clears everything and the next erase starts at 0, so the
  // check for missing digits below returns empty.
  text.erase(0, text.find_first_not_of(blanks));
  text.erase(text.find_last_not_of(blanks) + 1);
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  int base = 10;
  if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
    base = 16;
    at += 2;
  }
  if (at == text.size()) return std::nullopt;
  uint64_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : base == 16 && c >= 'a' && c <= 'f'        ? c - 'a' + 10
                                                                  : -1;
    // The division tests for overflow before multiplying. In base 10, 1844674407370955161 may
    // still take a final 5 but not a 6.
    if (digit < 0 || value > (UINT64_MAX - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  // Decimal literals must fit; hexadecimal ones wrap into the signed range.
  if (base == 10 && value > (negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX})) {
    return std::nullopt;
  }
  // Negating in unsigned arithmetic also covers the lowest value, -9223372036854775808, whose
  // magnitude does not fit int64_t. Hexadecimal 0xffffffffffffffff becomes -1.
  return static_cast<int64_t>(negative ? 0 - value : value);
}

// "resize\rNAME\rN": the form plugins used before the method call existed.
std::optional<ChannelBuffers::Control> ReadLegacyText(const std::vector<uint8_t>& bytes,
                                                      std::string* error) {
  std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  // Needs exactly two separators: resize, foo and 5 joined by carriage returns set the capacity of
  // foo to 5.
  if (parts.size() != 3 || parts[0] != "resize") {
    std::string list;
    for (const std::string& part : parts) list += (list.empty() ? "" : ", ") + part;
    *error = "Unrecognized message [" + list + "] sent to dev.flutter/channel-buffers.";
    return std::nullopt;
  }
  std::optional<int64_t> capacity = ParseDartInt(parts[2]);
  if (!capacity) {
    *error = "FormatException: Invalid radix-10 number: " + parts[2];
    return std::nullopt;
  }
  ChannelBuffers::Control control;
  control.channel = parts[1];
  // A negative number is kept as it is; Push and DropOverflow treat it like 0.
  control.capacity = *capacity;
  return control;
}

}  // namespace

std::optional<ChannelBuffers::Control> ChannelBuffers::ParseControl(
    const std::vector<uint8_t>& bytes, std::string* error) {
  error->clear();
  // The framework reads a message without data as a failed null check.
  if (bytes.empty()) {
    *error = "Null check operator used on a null value";
    return std::nullopt;
  }
  // 7 is the string type byte that opens an encoded method name, while valid legacy text opens
  // with the letter r.
  if (bytes[0] != 7) return ReadLegacyText(bytes, error);
  ControlReader reader(bytes, error);
  reader.Byte();
  Control control = ReadMethodCall(reader);
  if (!error->empty()) return std::nullopt;
  return control;
}

std::vector<ChannelBuffers::Message> ChannelBuffers::Push(Message message) {
  // Copied because the message is moved into the queue before the name is needed again.
  std::string channel = message.channel;
  if (Capacity(channel) <= 0) {
    ++discarded_[channel];  // Not kept, and never answered.
    return {};
  }
  // With capacity 1 and one message waiting, the new one is queued first and the old one is then
  // returned as dropped.
  queues_[channel].push_back(std::move(message));
  return DropOverflow(channel);
}

std::vector<ChannelBuffers::Message> ChannelBuffers::Listen(const std::string& channel) {
  listening_.insert(channel);
  std::vector<Message> buffered;
  auto found = queues_.find(channel);
  if (found == queues_.end()) return buffered;
  for (Message& message : found->second) buffered.push_back(std::move(message));
  // With the queue gone, a second call returns nothing unless more was pushed in between.
  queues_.erase(found);
  return buffered;
}

std::vector<ChannelBuffers::Message> ChannelBuffers::Resize(const std::string& channel,
                                                            int64_t capacity) {
  // Stored even for a channel without a queue, so that it applies to later pushes.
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

int64_t ChannelBuffers::Capacity(const std::string& channel) const {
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
  // Without the clamp, a negative capacity would turn into a huge size_t and nothing would be
  // dropped.
  const size_t capacity = static_cast<size_t>(std::max<int64_t>(Capacity(channel), 0));
  while (found->second.size() > capacity) {
    dropped.push_back(std::move(found->second.front()));
    found->second.pop_front();
    ++discarded_[channel];
  }
  return dropped;
}

}  // namespace flutter_standin
