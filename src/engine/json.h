// JSON text in and out. Records are read and written through engine/record.h.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace biluo::json {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Value {
  enum class Type { Null, Bool, Number, String, Array, Object };

  Type type = Type::Null;
  std::string key;   // the name of this value in the object that holds it
  std::string text;  // a number keeps its digits, so that each reader rounds only once
  std::vector<Value> children;

  // The member of that name, or null. The search starts at `hint`, where a record's next field usually is.
  const Value* Find(std::string_view name, size_t hint = 0) const;

  // Numbers, texts and bools convert into each other; anything else throws Error.
  bool AsBool() const;
  int64_t AsLong() const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsString() const;
};

// Throws Error when the text is not one JSON value.
Value Parse(std::string_view text);

class Writer {
 public:
  void Open(char bracket);
  void Close(char bracket) {
    Put(bracket);
    comma_ = true;
  }
  void Key(std::string_view name);
  // The same for a name that needs no escape, such as an identifier.
  void PlainKey(std::string_view name);
  void Write(bool value);
  void Write(int64_t value);
  // The shortest digits that read back exactly. JSON has no infinity or NaN, so those are written as texts.
  void Write(float value);
  void Write(double value);
  void Write(std::string_view value);
  void Write(const Value& value);
  // A value that was written before, by another writer.
  void WriteWritten(std::string_view json) {
    Separate();
    Put(json);
  }

  std::string Take() {
    text_.resize(std::exchange(used_, 0));
    comma_ = false;
    return std::exchange(text_, {});
  }
  // What is written so far. Clear starts anew and keeps the room, for writing many values one after another.
  std::string_view Text() const { return {text_.data(), used_}; }
  void Clear() {
    used_ = 0;
    comma_ = false;
  }

 private:
  // Where `bytes` more can be written. A record's text is mostly short pieces, which are written there in place.
  char* Room(size_t bytes) {
    if (text_.size() - used_ < bytes) Grow(bytes);
    return text_.data() + used_;
  }
  void Grow(size_t bytes);
  void Finish(const char* end) { used_ = end - text_.data(); }
  void Put(std::string_view bytes);
  void Put(char byte) {
    *Room(1) = byte;
    ++used_;
  }
  // Before a value: a comma unless it is the first in its object or list, or follows its key.
  void Separate() {
    if (std::exchange(comma_, true)) Put(',');
  }
  void WriteNumber(auto value);

  std::string text_;  // the text is the first `used_` bytes; the rest is room
  size_t used_ = 0;
  bool comma_ = false;
};

}  // namespace biluo::json
