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
    text_ += bracket;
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

  std::string Take() {
    comma_ = false;
    return std::exchange(text_, {});
  }
  // What is written so far. Clear starts anew and keeps the room, for writing many values one after another.
  std::string_view Text() const { return text_; }
  void Clear() {
    text_.clear();
    comma_ = false;
  }

 private:
  // Before a value: a comma unless it is the first in its object or list, or follows its key.
  void Separate() {
    if (std::exchange(comma_, true)) text_ += ',';
  }
  void WriteNumber(auto value);

  std::string text_;
  bool comma_ = false;
};

}  // namespace biluo::json
