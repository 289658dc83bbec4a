#include "engine/json.h"

#include <fmt/format.h>
// Texts are scanned sixteen bytes at a time for the end of a string; a save is mostly long strings. The scan reads
// aligned blocks of sixteen, so its last block may reach past the text's end, though never into another page; the
// address sanitizer reports every such read, so a sanitized build scans a byte at a time.
#if defined(__SSE2__) && !defined(__SANITIZE_ADDRESS__)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/strings.h"

namespace biluo::json {
namespace {

using Type = Value::Type;

// Texts come from the network too: nesting must not be able to exhaust the stack.
constexpr size_t kMaxDepth = 64;

class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
 public:
  bool Null() { return Add(Type::Null, ""); }
  bool Bool(bool value) { return Add(Type::Bool, value ? "true" : "false"); }
  bool RawNumber(const char* text, unsigned length, bool) { return Add(Type::Number, {text, length}); }
  bool String(const char* text, unsigned length, bool) { return Add(Type::String, {text, length}); }
  bool Key(const char* text, unsigned length, bool) {
    key_.assign(text, length);
    return true;
  }
  bool StartObject() { return Open(Type::Object); }
  bool StartArray() { return Open(Type::Array); }
  bool EndObject(unsigned) { return Close(); }
  bool EndArray(unsigned) { return Close(); }

  Value Take() { return std::move(top_.children.front()); }

 private:
  bool Add(Type type, std::string text) {
    open_.back()->children.push_back({type, std::exchange(key_, {}), std::move(text)});
    return true;
  }
  bool Open(Type type) {
    Add(type, "");
    open_.push_back(&open_.back()->children.back());
    return open_.size() <= kMaxDepth;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Value top_;
  std::vector<Value*> open_{&top_};
  std::string key_;
};

template <class Number>
Number ReadNumber(const Value& value) {
  if (value.type == Type::Bool) return value.text == "true";
  const std::string& text = value.AsString();
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (end != text.data() + text.size() || text.empty()) throw Error(Cat("\"", value.key, "\" is not a number"));
  if (error == std::errc()) return number;
  const bool tiny = Contains(text, "e-") || Contains(text, "E-");
  return tiny ? 0 : text[0] == '-' ? std::numeric_limits<Number>::lowest() : std::numeric_limits<Number>::max();
}

}  // namespace

const Value* Value::Find(std::string_view name, size_t hint) const {
  if (type != Type::Object) return nullptr;
  for (size_t step = 0; step < children.size(); ++step) {
    const Value& member = children[(hint + step) % children.size()];
    if (member.key == name) return &member;
  }
  return nullptr;
}

bool Value::AsBool() const { return text == "true" || (text != "false" && AsDouble() != 0); }
float Value::AsFloat() const { return ReadNumber<float>(*this); }
double Value::AsDouble() const { return ReadNumber<double>(*this); }

int64_t Value::AsLong() const {
  const auto whole = ParseLong(text);
  return whole ? *whole : ToLong(AsDouble());
}

const std::string& Value::AsString() const {
  if (type == Type::Array || type == Type::Object) throw Error(Cat("\"", key, "\" is not a plain value"));
  return text;
}

namespace {

// Whether any byte is between 0x18 and 0x1F, eight at a time. The wide scan takes 0x1A to 0x1F, which no text may hold
// unescaped, for plain letters; a text that holds any of them is read a byte at a time.
bool HoldsLateControlBytes(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const auto anyLate = [](uint64_t word) {
    const uint64_t zeroWhereLate = (word & (kOnes * 0xF8)) ^ (kOnes * 0x18);
    return ((zeroWhereLate - kOnes) & ~zeroWhereLate & kHighs) != 0;
  };
  size_t at = 0;
  for (uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (anyLate(word)) return true;
  }
  return std::any_of(text.begin() + static_cast<ptrdiff_t>(at), text.end(),
                     [](char byte) { return (static_cast<unsigned char>(byte) & 0xF8) == 0x18; });
}

// The reader's stack holds the string being read, so it starts as large as the text and never grows.
template <class Stream>
rapidjson::ParseResult ParseFrom(Stream& stream, size_t textBytes, TreeBuilder& builder) {
  return rapidjson::Reader(nullptr, textBytes + 1).Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, builder);
}

}  // namespace

Value Parse(std::string_view text) {
  TreeBuilder builder;
  rapidjson::ParseResult result;
  if (HoldsLateControlBytes(text)) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    result = ParseFrom(stream, text.size(), builder);
  } else {
    // The wide scan needs a text that ends in a zero byte. A zero byte within ends the text for either stream.
    const std::string terminated(text);
    rapidjson::StringStream stream(terminated.c_str());
    result = ParseFrom(stream, text.size(), builder);
  }
  if (result.IsError()) {
    throw Error(Cat("bad JSON at byte ", result.Offset(), ": ", rapidjson::GetParseError_En(result.Code())));
  }
  return builder.Take();
}

namespace {

// Whether any of eight bytes is a quote, a backslash or a control character. Each test below sets a byte's high bit
// where that byte is below the given value, and nowhere else when there is none.
bool AnyNeedsEscape(uint64_t bytes) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const auto anyBelow = [](uint64_t word, uint64_t limit) { return (word - kOnes * limit) & ~word & kHighs; };
  return (anyBelow(bytes, ' ') | anyBelow(bytes ^ (kOnes * '"'), 1) | anyBelow(bytes ^ (kOnes * '\\'), 1)) != 0;
}

// Where the text first needs an escape, or its end. Texts are long enough to be worth eight bytes at a time.
const char* PlainUntil(const char* from, const char* end) {
  for (uint64_t word; end - from >= 8; from += 8) {
    std::memcpy(&word, from, sizeof word);
    if (AnyNeedsEscape(word)) break;
  }
  for (; from != end; ++from) {
    const auto byte = static_cast<unsigned char>(*from);
    if (byte == '"' || byte == '\\' || byte < ' ') break;
  }
  return from;
}

// Whole numbers of five digits or fewer have their plain digits as the shortest text; to_chars is slower at them.
constexpr float kPlainWholeBelow = 100000;
constexpr size_t kFirstRoom = 1 << 10;

}  // namespace

void Writer::Grow(size_t bytes) { text_.resize(std::max({text_.size() * 2, used_ + bytes, kFirstRoom})); }

void Writer::Put(std::string_view bytes) {
  if (bytes.empty()) return;  // which may have no data at all
  std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
  used_ += bytes.size();
}

void Writer::Open(char bracket) {
  char* out = Room(2);
  if (std::exchange(comma_, false)) *out++ = ',';
  *out++ = bracket;
  Finish(out);
}

void Writer::Key(std::string_view name) {
  if (PlainUntil(name.data(), name.data() + name.size()) == name.data() + name.size()) return PlainKey(name);
  Write(name);
  Put(':');
  comma_ = false;
}

void Writer::PlainKey(std::string_view name) {
  char* out = Room(name.size() + 4);
  if (std::exchange(comma_, false)) *out++ = ',';
  *out++ = '"';
  out = std::copy(name.begin(), name.end(), out);
  *out++ = '"';
  *out++ = ':';
  Finish(out);
}

void Writer::WriteNumber(auto value) {
  if constexpr (std::is_floating_point_v<decltype(value)>) {
    if (!std::isfinite(value)) return Write(std::string_view(NumberText(static_cast<double>(value))));
    if (value > -kPlainWholeBelow && value < kPlainWholeBelow) {
      const auto whole = static_cast<int32_t>(value);
      if (whole == value && (whole != 0 || !std::signbit(value))) return WriteNumber(int64_t{whole});
    }
  }
  constexpr size_t kLongest = 32;  // a comma and at most 24 characters of a double
  char* out = Room(kLongest);
  if (std::exchange(comma_, true)) *out++ = ',';
  Finish(std::to_chars(out, text_.data() + used_ + kLongest, value).ptr);
}

void Writer::Write(int64_t value) { WriteNumber(value); }
void Writer::Write(float value) { WriteNumber(value); }
void Writer::Write(double value) { WriteNumber(value); }

void Writer::Write(bool value) {
  Separate();
  Put(value ? std::string_view("true") : std::string_view("false"));
}

void Writer::Write(std::string_view value) {
  Separate();
  Put('"');
  const char* plain = value.data();
  const char* end = plain + value.size();
  for (const char* at; (at = PlainUntil(plain, end)) != end; plain = at + 1) {
    Put(std::string_view(plain, at - plain));
    const char byte = *at;
    Put(byte == '\n' ? "\\n" : byte >= ' ' ? Cat("\\", byte) : fmt::format("\\u{:04x}", int{byte}));
  }
  Put(std::string_view(plain, end - plain));
  Put('"');
}

void Writer::Write(const Value& value) {
  if (value.type == Type::String) return Write(std::string_view(value.text));
  if (value.type != Type::Array && value.type != Type::Object) {
    Separate();
    Put(value.type == Type::Null ? std::string_view("null") : std::string_view(value.text));
    return;
  }
  const bool object = value.type == Type::Object;
  Open(object ? '{' : '[');
  for (const Value& child : value.children) {
    if (object) Key(child.key);
    Write(child);
  }
  Close(object ? '}' : ']');
}

}  // namespace biluo::json
