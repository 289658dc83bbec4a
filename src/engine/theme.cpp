/*
 * Turns the theme's XML into named colours, text tones and styles, and applies lists of attributes
 * to a Look. Apply hands each attribute to ApplyOne, which expands styles recursively and sends
 * the rest through kAttributes to an Assign function. That function picks the AttributeValue::Into
 * overload for the member's type, and colours lead back to the theme's own table. Whatever cannot
 * be read ends in Unknown, which throws.
 */
#include "engine/theme.h"

#include <charconv>
#include <pugixml.hpp>

#include "engine/strings.h"

namespace biluo {
namespace {

[[noreturn]] void Unknown(std::string_view kind, std::string_view thing) {
  throw std::runtime_error(Cat("unknown ", kind, " \"", thing, "\""));
}

// `names` are the enumerators in order, divided by blanks.
template <class Enum>
Enum Choice(const std::string& value, std::string_view names) {
  // The position in `names` becomes the enumerator's value, so the words must keep the order of
  // the enum, which must count up from 0. "center" in "stretch start center end" gives 2.
  const auto choices = Split(names, " ");
  const auto found = std::ranges::find(choices, value);
  if (found == choices.end()) Unknown(Cat("choice (one of: ", names, ")"), value);
  return static_cast<Enum>(found - choices.begin());
}

// Reads an attribute's value into whatever kind of member it is for.
struct AttributeValue {
  // Both members are references, so a value may be used only while the theme and the text it was
  // made from are alive.
  const Theme& theme;
  const std::string& text;

  void Into(bool& flag) const { flag = Choice<int>(text, "false true"); }
  void Into(Flow& flow) const { flow = Choice<Flow>(text, "column row grid stack"); }
  void Into(Align& align) const { align = Choice<Align>(text, "stretch start center end"); }
  void Into(Justify& justify) const { justify = Choice<Justify>(text, "start center end between"); }
  void Into(Fit& fit) const { fit = Choice<Fit>(text, "contain cover stretch cover-foot"); }
  void Into(Layer& layer) const { layer = Choice<Layer>(text, "page floating dialog blocker tip toast"); }
  void Into(Anchor& anchor) const {
    anchor = Choice<Anchor>(text, "none fill center top bottom left right top-left top-right bottom-left bottom-right");
  }
  void Into(float& number) const {
    const auto parsed = ParseFloat(text);
    if (!parsed) Unknown("number", text);
    number = *parsed;
  }
  void Into(int& count) const {
    // Unreadable text becomes 0, so the one check below refuses it together with zero and negative
    // counts.
    count = ParseInt(text).value_or(0);
    if (count < 1) Unknown("count", text);
  }
  void Into(Color& color) const {
    const auto found = theme.FindColor(text);
    if (!found) Unknown("colour", text);
    color = *found;
  }
  void Into(Insets& insets) const {
    const auto pieces = Split(text, " ");
    if (pieces.size() == 3 || pieces.size() > 4) Unknown("insets", text);
    float* sides[] = {&insets.top, &insets.right, &insets.bottom, &insets.left};
    // The pieces are reused in turn: "4 8" gives top 4, right 8, bottom 4 and left 8, and a single
    // number serves all four sides. Three pieces are refused above, which also catches "4  8" with
    // its doubled blank.
    for (size_t side = 0; side < 4; ++side) AttributeValue{theme, pieces[side % pieces.size()]}.Into(*sides[side]);
  }
  template <class Value>
  void Into(std::optional<Value>& optional) const {
    // "auto" empties the optional; anything else is read by the overload for the type it holds.
    text == "auto" ? optional.reset() : Into(optional.emplace());
  }
};

// Naming the member as a template argument gives every instance the same plain function type, so
// one table can point to them all. The overload is chosen at compile time.
template <auto Member>
void Assign(Look& look, const AttributeValue& value) {
  value.Into(look.*Member);
}

// The attributes that set one member directly; "style" and "selected" are dealt with in ApplyOne.
// A new Look member needs a line here, and an Into overload if its type is new.
const std::map<std::string_view, void (*)(Look&, const AttributeValue&)> kAttributes = {
    {"flow", Assign<&Look::flow>},
    {"columns", Assign<&Look::columns>},
    {"gap", Assign<&Look::gap>},
    {"padding", Assign<&Look::padding>},
    {"align", Assign<&Look::align>},
    {"justify", Assign<&Look::justify>},
    {"width", Assign<&Look::width>},
    {"height", Assign<&Look::height>},
    {"min-width", Assign<&Look::minWidth>},
    {"min-height", Assign<&Look::minHeight>},
    {"max-width", Assign<&Look::maxWidth>},
    {"max-height", Assign<&Look::maxHeight>},
    {"grow", Assign<&Look::grow>},
    {"self", Assign<&Look::self>},
    {"margin", Assign<&Look::margin>},
    {"anchor", Assign<&Look::anchor>},
    {"layer", Assign<&Look::layer>},
    {"modal", Assign<&Look::modal>},
    {"blocker", Assign<&Look::blocker>},
    {"dims-controls", Assign<&Look::dimsControls>},
    {"background", Assign<&Look::background>},
    {"background-end", Assign<&Look::backgroundEnd>},
    {"border", Assign<&Look::border>},
    {"border-width", Assign<&Look::borderWidth>},
    {"radius", Assign<&Look::radius>},
    {"underline", Assign<&Look::underline>},
    {"accent", Assign<&Look::accent>},
    {"fit", Assign<&Look::fit>},
    {"color", Assign<&Look::color>},
    {"size", Assign<&Look::size>},
    {"text-align", Assign<&Look::textAlign>},
    {"line-height", Assign<&Look::lineHeight>},
    {"wrap", Assign<&Look::wrap>},
    {"shrink-to", Assign<&Look::shrinkTo>},
};

std::string Lower(std::string text) {
  // Changes ASCII letters only; the bytes of other UTF-8 characters pass through untouched.
  for (char& letter : text) letter = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  return text;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  std::string digits;
  // Three digits are each doubled, and six get full opacity: "#f80" becomes ff8800 and then
  // ff8800ff. Eight digits already carry their alpha.
  for (const char digit : text.substr(1)) digits.append(text.size() == 4 ? 2 : 1, digit);
  if (digits.size() == 6) digits += "ff";
  uint32_t bits = 0;
  const char* end = digits.data() + digits.size();
  // from_chars stops at the first character that is no hex digit, so the end pointer shows whether
  // all eight were read.
  if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end) return std::nullopt;
  const auto byte = [bits](int shift) { return static_cast<uint8_t>(bits >> shift); };
  return Color{byte(24), byte(16), byte(8), byte(0)};
}

// The try covers the whole body, so any standard exception raised while loading leaves with the
// file's name in front.
Theme::Theme(const std::string& xml) try {
  pugi::xml_document document;
  if (const auto result = document.load_string(xml.c_str()); !result) throw std::runtime_error(result.description());
  for (const pugi::xml_node element : document.document_element().children()) {
    const std::string kind = element.name();
    const std::string name = element.attribute("name").value();
    if (kind == "color" || kind == "tone") {
      // The value may name a colour declared further up, because it is looked up in this
      // half-built theme. A repeated colour or tone name replaces the earlier one.
      AttributeValue{*this, element.attribute("value").value()}.Into((kind == "color" ? colors_ : tones_)[name]);
    } else if (kind == "style") {
      Attributes attributes;
      for (const pugi::xml_attribute attribute : element.attributes()) {
        if (attribute != element.attribute("name")) attributes.emplace_back(attribute.name(), attribute.value());
      }
      // The resulting Look is thrown away. As the style is stored only afterwards, it cannot refer
      // to itself through "style" or "selected", which is what makes the recursion in Apply and
      // ApplyOne end.
      Apply({}, attributes);  // checks it; a style can build only on those above it
      if (!styles_.emplace(name, attributes).second) throw std::runtime_error(Cat("two styles named ", name));
    } else {
      Unknown("element", kind);
    }
  }
} catch (const std::exception& error) {
  throw std::runtime_error(Cat("theme.xml: ", error.what()));
}

std::optional<Color> Theme::FindColor(const std::string& name) const {
  const auto found = colors_.find(name);
  return found == colors_.end() ? Color::Parse(name) : found->second;
}

std::optional<Color> Theme::TextTone(const std::string& name) const {
  // Lower case applies to the search among the tones; the fallback gets the name as it was
  // written.
  const auto found = tones_.find(Lower(name));
  return found == tones_.end() ? FindColor(name) : found->second;
}

Look Theme::Apply(Look base, const Attributes& attributes) const {
  std::string selectedStyle;
  for (const auto& [name, value] : attributes) ApplyOne(base, selectedStyle, name, value);
  // The selected look is built last, on the finished base, wherever "selected" stood in the list:
  // with "selected" first and "width" second, it still gets that width.
  if (!selectedStyle.empty()) {
    // Cleared first so that the copy passed to Apply does not carry the previous selected look
    // along inside the new one.
    base.selected = nullptr;
    base.selected = std::make_shared<const Look>(Apply(base, {{"style", selectedStyle}}));
  }
  return base;
}

void Theme::ApplyOne(Look& look, std::string& selectedStyle, const std::string& name, const std::string& value) const {
  if (name == "selected") {
    // Only remembered here, and the last one met wins, including one that comes from within a
    // style.
    selectedStyle = value;
  } else if (name == "style") {
    // Styles apply from left to right, so a later one overrides an earlier one.
    for (const std::string& style : Split(value, " ")) {
      if (!HasStyle(style)) Unknown("style", style);
      for (const auto& [innerName, innerValue] : styles_.at(style))
        ApplyOne(look, selectedStyle, innerName, innerValue);
    }
  } else if (const auto attribute = kAttributes.find(name); attribute != kAttributes.end()) {
    // A new background drops the end colour inherited from an earlier style, so "background-end"
    // has to follow "background" to take effect.
    if (name == "background") look.backgroundEnd.reset();
    attribute->second(look, {*this, value});
  } else {
    Unknown("attribute", name);
  }
}

}  // namespace biluo
