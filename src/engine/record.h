// Records: plain structs whose saved fields are declared once.
//
//   struct LogCopy {
//     RECORD(LogCopy);               // or DERIVED_RECORD(Equipment, BaseItem): the base's fields come first
//     FIELD(std::string, id);
//     FIELD(float, limitCount, 3);   // what follows the name is the default
//     bool dirty = false;            // an ordinary member is not saved
//   };
//
// A field is a bool, integer, enumeration, float, double, text, record, or a vector, array or shared_ptr of those.
// A record is not defined between the fields of another. Reading keeps the default of a missing key and ignores
// unknown keys.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "engine/numbers.h"

#define DERIVED_RECORD(Self, Base) \
  using RecordSelf = Self;         \
  using RecordBase = Base;         \
  enum { kFirstField = __COUNTER__ + 1 }

#define RECORD(Self) DERIVED_RECORD(Self, void)

#define FIELD(Type, name, ...)                                                                                \
  static void VisitField(::biluo::FieldTag<RecordSelf, __COUNTER__ - kFirstField>, auto& self, auto& visit) { \
    visit(#name, self.name);                                                                                  \
  }                                                                                                           \
  Type name __VA_OPT__(= __VA_ARGS__) BILUO_ZERO_UNLESS_##__VA_OPT__(GIVEN)
#define BILUO_ZERO_UNLESS_ \
  {}
#define BILUO_ZERO_UNLESS_GIVEN

namespace biluo {

template <class Owner, int Index>
struct FieldTag {};

template <class Type>
concept Record = requires {
  typename Type::RecordSelf;
};

namespace detail {

template <class Layer, int Index = 0>
void VisitLayer(auto& record, auto& visit) {
  if constexpr (Index == 0 && !std::is_void_v<typename Layer::RecordBase>) {
    VisitLayer<typename Layer::RecordBase>(record, visit);
  }
  if constexpr (requires { Layer::VisitField(FieldTag<Layer, Index>{}, record, visit); }) {
    Layer::VisitField(FieldTag<Layer, Index>{}, record, visit);
    VisitLayer<Layer, Index + 1>(record, visit);
  }
}

template <class Type>
concept Pointer = requires {
  typename Type::element_type;
};

// A literal name is a field's, spelled as its identifier.
template <class Name>
void WriteKey(json::Writer& out, const Name& name) {
  if constexpr (std::is_array_v<Name>) {
    out.PlainKey(std::string_view(name, std::size(name) - 1));
  } else {
    out.Key(name);
  }
}

template <class Type>
void WriteValue(json::Writer& out, const Type& value) {
  if constexpr (Record<Type>) {
    const auto writeField = [&out](const auto& name, const auto& field) {
      WriteKey(out, name);
      WriteValue(out, field);
    };
    out.Open('{');
    VisitLayer<typename Type::RecordSelf>(value, writeField);
    out.Close('}');
  } else if constexpr (Pointer<Type>) {
    value ? WriteValue(out, *value) : WriteValue(out, typename Type::element_type{});
  } else if constexpr (std::is_same_v<Type, std::string>) {
    out.Write(std::string_view(value));
  } else if constexpr (std::is_same_v<Type, bool> || std::is_floating_point_v<Type>) {
    out.Write(value);
  } else if constexpr (std::is_integral_v<Type> || std::is_enum_v<Type>) {
    out.Write(static_cast<int64_t>(value));
  } else {
    out.Open('[');
    for (const typename Type::value_type& element : value) WriteValue(out, element);
    out.Close(']');
  }
}

// Whether the two would be written as the same text: numbers are compared bit for bit, since -0 and 0 are written
// differently, and a missing record is its default.
template <class Type>
bool SameValue(const Type& left, const Type& right) {
  if constexpr (Record<Type>) {
    bool same = true;
    // Both are of one type, so a field of the right one lies where the left one's does.
    const auto compareField = [&](const auto&, const auto& field) {
      if (!same) return;
      const std::ptrdiff_t offset = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&left);
      same = SameValue(field, *reinterpret_cast<const std::remove_cvref_t<decltype(field)>*>(
                                  reinterpret_cast<const char*>(&right) + offset));
    };
    VisitLayer<typename Type::RecordSelf>(left, compareField);
    return same;
  } else if constexpr (Pointer<Type>) {
    if (left.get() == right.get()) return true;
    const typename Type::element_type missing{};
    return SameValue(left ? *left : missing, right ? *right : missing);
  } else if constexpr (std::is_same_v<Type, float>) {
    return std::bit_cast<uint32_t>(left) == std::bit_cast<uint32_t>(right);
  } else if constexpr (std::is_same_v<Type, double>) {
    return std::bit_cast<uint64_t>(left) == std::bit_cast<uint64_t>(right);
  } else if constexpr (std::is_same_v<Type, std::string> || std::is_arithmetic_v<Type> || std::is_enum_v<Type>) {
    return left == right;
  } else {
    if (std::size(left) != std::size(right)) return false;
    for (auto leftElement = std::begin(left), rightElement = std::begin(right); leftElement != std::end(left);
         ++leftElement, ++rightElement) {
      if (!SameValue(*leftElement, *rightElement)) return false;
    }
    return true;
  }
}

// From a value that is not const, its texts are moved out rather than copied: a save's are long.
template <class Type, class In>
requires std::same_as<std::remove_const_t<In>, json::Value>
void ReadValue(In& in, Type& value) {
  if (in.type == json::Value::Type::Null && !Pointer<Type>) return;
  if constexpr (Record<Type>) {
    if (in.type != json::Value::Type::Object) throw json::Error("\"" + in.key + "\" is not an object");
    size_t position = 0;
    const auto readField = [&](const char* name, auto& field) {
      // Find is const; the member is as much the caller's to change as `in` is.
      if (auto* member = const_cast<In*>(in.Find(name, position++))) ReadValue(*member, field);
    };
    VisitLayer<typename Type::RecordSelf>(value, readField);
  } else if constexpr (Pointer<Type>) {
    value = std::make_shared<typename Type::element_type>();
    ReadValue(in, *value);
  } else if constexpr (std::is_same_v<Type, std::string>) {
    if constexpr (std::is_const_v<In>) {
      value = in.AsString();
    } else {
      value = std::move(const_cast<std::string&>(in.AsString()));
    }
  } else if constexpr (std::is_same_v<Type, bool>) {
    value = in.AsBool();
  } else if constexpr (std::is_same_v<Type, float>) {
    value = in.AsFloat();
  } else if constexpr (std::is_same_v<Type, double>) {
    value = in.AsDouble();
  } else if constexpr (std::is_enum_v<Type>) {
    value = static_cast<Type>(ToInt(in.AsLong()));
  } else if constexpr (std::is_integral_v<Type>) {
    value = Saturate<Type>(in.AsLong());
  } else {
    if (in.type != json::Value::Type::Array) throw json::Error("\"" + in.key + "\" is not a list");
    // An array keeps its length, and so its defaults past the end of a list that is too short.
    if constexpr (requires { value.resize(0); }) value.resize(in.children.size());
    for (size_t index = 0; index < value.size() && index < in.children.size(); ++index) {
      typename Type::value_type element{};
      ReadValue(in.children[index], element);
      value[index] = std::move(element);
    }
  }
}

}  // namespace detail

template <class Type>
std::string ToJson(const Type& value) {
  json::Writer out;
  detail::WriteValue(out, value);
  return out.Take();
}

// Overwrites the fields that the text holds. Throws json::Error.
template <class Type>
void ReadJson(std::string_view text, Type& value) {
  json::Value parsed = json::Parse(text);
  detail::ReadValue(parsed, value);
}

// Throws json::Error.
template <class Type>
Type FromJson(std::string_view text) {
  Type value{};
  ReadJson(text, value);
  return value;
}

template <class Type>
std::optional<Type> TryFromJson(std::string_view text) {
  try {
    return FromJson<Type>(text);
  } catch (const json::Error&) {
    return std::nullopt;
  }
}

}  // namespace biluo
