/*
 * Turns screen files, written as XML, into trees of nodes. Screens knows which file holds which
 * asset and keeps the finished templates; a ScreenReader is made for each reading and walks the
 * elements recursively, taking from each the attributes it understands and handing the rest to the
 * theme as the look. Large hidden panels are read in full, so that their errors show at once, and
 * then lose their children, keeping only the file, offset and variables. MakeChildren later reads
 * the same element again from these. The links must be checked between the reading and the removal
 * of those children.
 */
#include "engine/screens.h"

#include <pugixml.hpp>

#include "engine/containers.h"
#include "engine/files.h"
#include "engine/guard.h"
#include "engine/node_data.h"
#include "engine/strings.h"

namespace biluo {
namespace {

using NodePtr = std::shared_ptr<NodeData>;
using Variables = std::map<std::string, std::string>;

// An element's look starts from the theme's style of the same name, if there is one.
const std::map<std::string, Kind> kElements = {
    {"panel", Kind::Box},         {"column", Kind::Box},    {"row", Kind::Box},     {"grid", Kind::Box},
    {"stack", Kind::Box},         {"spacer", Kind::Box},    {"divider", Kind::Box}, {"button", Kind::Box},
    {"dialog", Kind::Box},        {"text", Kind::Text},     {"image", Kind::Image}, {"bar", Kind::Bar},
    {"toggle", Kind::Toggle},     {"slider", Kind::Slider}, {"input", Kind::Input}, {"scroll", Kind::Scroll},
    {"dropdown", Kind::Dropdown},
};

// An error that already names its file and line. ReadChildren tells it from others by this type,
// so that the position is put in front only once.
struct ScreenError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(std::string_view problem, std::string_view thing) {
  throw std::runtime_error(Cat(problem, " \"", thing, "\""));
}

// Pieces are trimmed and empty ones dropped, so "a, ,b" gives two entries and an empty text gives
// none.
std::vector<std::string> List(std::string_view text) {
  std::vector<std::string> pieces;
  for (const std::string& piece : Split(text, ",")) {
    if (!Trim(piece).empty()) pieces.push_back(Trim(piece));
  }
  return pieces;
}

// Replaces each {name} that has a variable; one without stays as written. The variables go in the
// order of their names, so a value may itself bring in a {name} that sorts later. The two
// characters \n become a line break last, which covers those that came from a value.
std::string Substitute(std::string text, const Variables& variables) {
  if (Contains(text, "{")) {
    for (const auto& [name, value] : variables) text = Replace(text, Cat("{", name, "}"), value);
  }
  return Contains(text, "\\n") ? Replace(text, "\\n", "\n") : text;
}

// An element's attributes. Each is taken by whoever understands it; what is left describes the look.
struct Written {
  Attributes attributes;

  // Variables are put into the values only, never into the names of attributes.
  Written(pugi::xml_node element, const Variables& variables) {
    for (const auto attribute : element.attributes()) {
      attributes.emplace_back(attribute.name(), Substitute(attribute.value(), variables));
    }
  }

  // Removes what it returns: an attribute asked for twice is missing the second time, and one
  // nobody takes ends up in the look.
  std::optional<std::string> Take(std::string_view name) {
    const auto found = std::ranges::find(attributes, name, &Attributes::value_type::first);
    if (found == attributes.end()) return std::nullopt;
    std::string value = std::move(found->second);
    attributes.erase(found);
    return value;
  }
  std::string Text(std::string_view name) { return Take(name).value_or(""); }
  // Missing means false, but an attribute that is there must say exactly true or false; an empty
  // one fails.
  bool Flag(std::string_view name) {
    const std::string value = Take(name).value_or("false");
    if (value != "true" && value != "false") Fail("neither true nor false:", value);
    return value == "true";
  }
  // The fallback stands in for a missing attribute only; one that is there but can't be parsed is
  // an error.
  float Number(std::string_view name, float fallback) {
    const auto text = Take(name);
    if (text && !ParseFloat(*text)) Fail("not a number:", *text);
    return text ? *ParseFloat(*text) : fallback;
  }
};

// A hidden panel at least this large is made when it is needed, unless a component lies inside it.
constexpr int kLeastUnmadeNodes = 20;

// Counts the node itself, so a panel with 19 nodes below it comes to 20.
int CountNodes(const NodeData& node) {
  int count = 1;
  for (const auto& child : node.children) count += CountNodes(*child);
  return count;
}

// Looks only below the node. Its own components don't matter, because the node itself is made in
// any case.
bool HoldsComponents(const NodeData& node) {
  return std::ranges::any_of(
      node.children, [](const auto& child) { return !child->componentNames.empty() || HoldsComponents(*child); });
}

// Needs the children in place, as it counts them and searches them for components.
bool WaitsToBeMade(const NodeData& node) {
  return node.panel && !node.active && !node.name.empty() && !HoldsComponents(node) &&
         CountNodes(node) >= kLeastUnmadeNodes;
}

// Finds an element by its position in the text, at any depth, and gives an empty node when there
// is none. The offset identifies it only as long as the file's text is the same as when it was
// noted.
pugi::xml_node ElementAt(pugi::xml_node holder, ptrdiff_t offset) {
  for (const pugi::xml_node element : holder.children()) {
    if (element.type() != pugi::node_element) continue;
    if (element.offset_debug() == offset) return element;
    if (const pugi::xml_node inner = ElementAt(element, offset)) return inner;
  }
  return {};
}

// The nodes found are not kept. An empty tab gives an empty list and so no lookup.
void CheckLinks(NodeData& node) {
  for (const auto& links : {node.hides.list(), node.shows.list(), List(node.tab)}) {
    for (const std::string& link : links) FindLinked(node.handle(), link);
  }
  for (const auto& child : node.children) CheckLinks(*child);
}

}  // namespace

// Serves one reading: the shared looks and the list of unmade panels last no longer than it does.
// Whoever reads a tree calls LeaveUnmade afterwards, while that tree is still held, since the list
// has plain pointers into it.
class ScreenReader {
 public:
  explicit ScreenReader(const Screens& screens) : screens_(screens) {}

  void ReadFile(const std::string& file, const Variables& variables, NodeData& parent) {
    InFile(file, [&](const pugi::xml_document& document) { ReadChildren(document, variables, parent); });
  }

  // The element again, as a node that nothing holds.
  NodePtr ReadAgain(const WrittenChildren& written) {
    NodeData holder;
    InFile(written.file, [&](const pugi::xml_document& document) {
      const pugi::xml_node element = ElementAt(document, written.offset);
      if (!element) FailAt(written.offset, "the panel is no longer here");
      ReadElement(element, written.variables, holder);
    });
    NodePtr read = holder.children.at(0);
    // The holder ends with this method, so the node must not go on pointing to it.
    read->parent = nullptr;
    // The panel is as hidden and as large as the first time, so ReadElement has listed it again.
    // Left in the list, it would lose in LeaveUnmade the very children it was read for; the panels
    // inside it stay listed.
    std::erase_if(unmade_, [&](const auto& panel) { return panel.first == read.get(); });
    return read;
  }

  // Leaves the panels that wait to be made without their children, the innermost first, as they were read.
  void LeaveUnmade() {
    // ReadElement lists a panel after its children, so inner ones come first. The other way round,
    // emptying the outer panel could free an inner one whose pointer is still to be used.
    for (auto& [node, written] : std::exchange(unmade_, {})) {
      for (const auto& child : std::exchange(node->children, {})) child->parent = nullptr;
      node->unmade = std::make_shared<const WrittenChildren>(std::move(written));
    }
  }

 private:
  void InFile(const std::string& file, const std::function<void(const pugi::xml_document&)>& read) {
    std::optional<std::string> text = screens_.Source(file);
    // Nothing is known of this file yet, so the error goes up without a position; for an include,
    // ReadChildren adds the place of the include element.
    if (!text) Fail("no screen file", file);
    const std::pair<const std::string, std::string> source(file, std::move(*text));
    pugi::xml_document document;
    const auto parsed = document.load_string(source.second.c_str());
    // Set before the result of the parsing is looked at, because FailAt needs it. An include nests
    // these calls, and the outer file must be the current one again once the inner is read.
    const ScopedValue inFile(source_, &source);
    if (!parsed) FailAt(parsed.offset, parsed.description());
    read(document);
  }

  [[noreturn]] void FailAt(ptrdiff_t offset, std::string_view problem) const {
    const int line = CountOf(std::string_view(source_->second).substr(0, offset), "\n") + 1;
    throw ScreenError(Cat(source_->first, ":", line, ": ", problem));
  }

  // Gives a plain error the position of the element it came from. As this runs at every level, the
  // innermost element is the one named, and the levels above let the error pass.
  void ReadChildren(pugi::xml_node holder, const Variables& variables, NodeData& parent) {
    for (const pugi::xml_node element : holder.children()) {
      try {
        ReadElement(element, variables, parent);
      } catch (const ScreenError&) {
        throw;
      } catch (const std::exception& error) {
        FailAt(element.offset_debug(), error.what());
      }
    }
  }

  void ReadElement(pugi::xml_node element, const Variables& variables, NodeData& parent) {
    const std::string tag = element.name();
    Written written(element, variables);
    // pugixml leaves out comments and blank text by default, so what is no element here is text
    // that someone wrote.
    if (element.type() != pugi::node_element) Fail("stray text", Trim(element.value()));
    if (tag == "group") return ReadChildren(element, variables, parent);
    if (tag == "repeat") return ReadRepeat(element, written, variables, parent);
    // The included file sees only the attributes written on the include, less the file itself.
    // Variables in force here reach it only through those values, as in label="{label}".
    if (tag == "include") {
      const std::string file = written.Text("file");
      return ReadFile(file, Variables(written.attributes.begin(), written.attributes.end()), parent);
    }
    if (!kElements.contains(tag)) Fail("unknown element", tag);

    // The order matters: ReadCommon, ReadWidget and AddDialogCard take their attributes first, and
    // Dress makes the look from whatever remains. Parts they add stand before the children from
    // the file.
    NodeData& node = Add(parent, kElements.at(tag), "");
    ReadCommon(tag, written, node);
    ReadWidget(written, node);
    NodeData& content = tag == "dialog" ? AddDialogCard(written, node) : node;
    Dress(content, tag == "dialog" ? "dialog-card" : tag, written);
    ReadChildren(element, variables, content);
    // Asked only once the children are there. The variables are noted along with the offset
    // because a repeat or an include can read the same element several times with different
    // values.
    if (WaitsToBeMade(node)) {
      unmade_.emplace_back(&node, WrittenChildren{source_->first, element.offset_debug(), variables});
    }
  }

  // The variables are a copy, so what the loop sets is seen by the elements inside it and not by
  // those after it.
  void ReadRepeat(pugi::xml_node element, Written& written, Variables variables, NodeData& parent) {
    const std::string counter = written.Take("var").value_or("i");
    const int first = ToInt(written.Number("from", 0));
    const auto entries = List(written.Text("each"));
    // Without a count there is one round for each entry. With a larger count, the rounds past the
    // last entry keep its key, label and extra.
    const int count = ToInt(written.Number("count", static_cast<float>(entries.size())));
    if (!written.attributes.empty()) Fail("unknown attribute", written.attributes.front().first);
    for (int index = 0; index < count; ++index) {
      const int number = first + index;
      variables[counter] = Cat(number);
      // With the counter i, name="Slot{(i)}" gives "Slot", "Slot (1)" and "Slot (2)" for the
      // numbers 0 to 2.
      variables[Cat("(", counter, ")")] = number == 0 ? "" : Cat(" (", number, ")");
      if (HasIndex(entries, index)) {
        auto fields = Split(entries[index], ":");
        // An entry may leave out its later fields: "gold:Gold" has an empty extra. Fields past the
        // third are dropped.
        fields.resize(3);
        variables["key"] = fields[0];
        variables["label"] = fields[1];
        variables["extra"] = fields[2];
      }
      ReadChildren(element, variables, parent);
    }
  }

  void ReadCommon(const std::string& tag, Written& written, NodeData& node) const {
    // Only the Screens constructor uses it; taken here so that it doesn't pass for a part of the
    // look.
    written.Take("asset");
    node.name = written.Text("name");
    node.active = !written.Flag("hidden");
    node.interactable = !written.Flag("disabled");
    node.pressable = written.Flag("pressable") || tag == "button";
    node.position = {written.Number("x", 0), written.Number("y", 0)};
    node.hides = List(written.Text("hides"));
    node.shows = List(written.Text("shows"));
    node.tab = written.Text("tab");
    node.picture = written.Text("picture");
    node.componentNames = List(written.Text("component"));
    node.panel = tag == "panel" || tag == "dialog";
    if (node.pressable && node.name.empty()) Fail("no name on a", tag);
    if (!node.picture.empty() && !screens_.assets_.HasPicture(node.picture)) Fail("no picture", node.picture);
    for (const std::string& name : node.componentNames) {
      if (!IsComponentName(name)) Fail("unknown component", name);
    }
    // Taken from a button only. A toggle's label has to be left for ReadWidget, which runs next.
    if (const auto label = tag == "button" ? written.Take("label") : std::nullopt) {
      AddPart(node, Kind::Text, "Text", "label").text = *label;
    }
  }

  // Takes only what the kind understands, so "value" is a text's words, a slider's number or an
  // input's content, and on other kinds stays for the look.
  void ReadWidget(Written& written, NodeData& node) const {
    switch (node.kind) {
      case Kind::Text:
        node.text = written.Text("value");
        break;
      case Kind::Image:
      case Kind::Bar:
        node.value = written.Number("fill", 1);
        break;
      case Kind::Toggle:
        node.value = written.Flag("on");
        AddPart(node, Kind::Text, "Label", "toggle-label").text = written.Text("label");
        break;
      case Kind::Slider:
        node.min = written.Number("min", 0);
        // Never below the minimum: with min="5" and no max, both are 5.
        node.max = std::max(node.min, written.Number("max", 1));
        node.value = written.Number("value", node.min);
        node.whole = written.Flag("whole");
        break;
      case Kind::Dropdown:
        node.options = List(written.Text("options"));
        break;
      case Kind::Input:
        AddPart(node, Kind::Text, "Placeholder", "placeholder").text = written.Text("placeholder");
        AddPart(node, Kind::Text, "Text", "input-text");
        node.handle().input().Set(written.Text("value"));
        break;
      case Kind::Box:
      case Kind::Scroll:
        break;
    }
  }

  // A dialog is a dimmed canvas with a card on it. What the file writes goes to the card.
  NodeData& AddDialogCard(Written& written, NodeData& dialog) const {
    // Layer and blocker belong to the canvas and are taken here, or Dress would give them to the
    // card.
    Attributes placement = {{"style", "dialog"}};
    for (const char* name : {"layer", "blocker"}) {
      if (const auto value = written.Take(name)) placement.emplace_back(name, *value);
    }
    SetLook(dialog, placement);
    NodeData& card = Add(dialog, Kind::Box, "");
    if (const auto title = written.Take("title")) {
      AddPart(card, Kind::Text, "", "title").text = *title;
      AddPart(card, Kind::Box, "", "divider");
    }
    return card;
  }

  // Collects the look in layers: the element's own style if the theme has one, then the style
  // named in the file, then the single attributes. The named style is taken out first, so that it
  // isn't added again with the rest.
  void Dress(NodeData& node, const std::string& ownStyle, Written& written) const {
    Attributes attributes;
    if (screens_.theme_.HasStyle(ownStyle)) attributes.emplace_back("style", ownStyle);
    if (const auto style = written.Text("style"); !style.empty()) attributes.emplace_back("style", style);
    attributes.insert(attributes.end(), written.attributes.begin(), written.attributes.end());
    SetLook(node, attributes);
  }

  // The key is the whole list in its order, so the same attributes in another order make a second
  // look. If the theme throws, the entry stays empty and is worked out anew the next time. Sharing
  // works because a look is const.
  void SetLook(NodeData& node, const Attributes& attributes) const {
    auto& look = looks_[attributes];
    if (!look) look = std::make_shared<const Look>(screens_.theme_.Apply({}, attributes));
    node.look = node.writtenLook = look;
  }

  static NodeData& Add(NodeData& parent, Kind kind, std::string name) {
    const NodePtr node = std::make_shared<NodeData>();
    node->kind = kind;
    node->name = std::move(name);
    AppendChild(parent, node);
    return *node;
  }

  NodeData& AddPart(NodeData& parent, Kind kind, std::string name, const std::string& style) const {
    NodeData& part = Add(parent, kind, std::move(name));
    SetLook(part, {{"style", style}});
    return part;
  }

  const Screens& screens_;
  const std::pair<const std::string, std::string>* source_ = nullptr;  // the path and text of the file being read
  mutable std::map<Attributes, std::shared_ptr<const Look>> looks_;    // nodes that are written alike share one
  std::vector<std::pair<NodeData*, WrittenChildren>> unmade_;          // in the order they were read
};

// Reads every screen file once, just to learn which asset it holds, and keeps the names but not
// the texts.
Screens::Screens(const std::filesystem::path& assetFolder, const Assets& assets)
    : assets_(assets), folder_(assetFolder / "screens"), theme_(ReadFile(assetFolder / "theme.xml").value_or("")) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
    if (entry.path().extension() != ".xml") continue;
    const std::string file = entry.path().lexically_relative(folder_);
    files_.insert(file);
    const std::string source = ReadFile(entry.path()).value_or("");
    // Searched for as plain text, without parsing, and only the first mark in a file counts. The
    // leading space keeps out attributes whose names merely end in "asset".
    constexpr std::string_view kMark = " asset=\"";
    if (const size_t mark = source.find(kMark); mark != source.npos) {
      const size_t start = mark + kMark.size();
      assetFiles_[source.substr(start, source.find('"', start) - start)] = file;
    }
  }
}

// A defined screen goes before a file of the same path. Files added to the folder after the
// constructor ran are not found.
std::optional<std::string> Screens::Source(const std::string& file) const {
  if (const auto defined = defined_.find(file); defined != defined_.end()) return defined->second;
  if (!files_.contains(file)) return std::nullopt;
  return ReadFile(folder_ / file);
}

std::shared_ptr<NodeData> Screens::Read(const std::string& name) const {
  const auto file = assetFiles_.find(name);
  if (file == assetFiles_.end()) Fail("no screen file is the asset", name);
  NodePtr root;
  ScreenReader reader(*this);
  {
    NodeData holder;
    reader.ReadFile(file->second, {}, holder);
    root = holder.children.at(0);
  }
  // Must come before LeaveUnmade: a link may lead into a panel that is about to lose its children.
  CheckLinks(*root);
  reader.LeaveUnmade();
  return root;
}

// The panel is read again only for its children; that second copy of it is dropped, and the caller
// gets them without a parent, to attach them itself. Links aren't checked here, since Read did
// that while the tree was whole.
std::vector<NodePtr> Screens::MakeChildren(const WrittenChildren& written) const {
  ScreenReader reader(*this);
  const NodePtr read = reader.ReadAgain(written);
  reader.LeaveUnmade();
  std::vector<NodePtr> children = std::exchange(read->children, {});
  for (const NodePtr& child : children) child->parent = nullptr;
  return children;
}

// The reference holds until TakeTemplate or Define is called for the same name. If Read throws, an
// empty entry stays behind and the next call tries again.
NodeData& Screens::Template(const std::string& name) {
  auto& kept = templates_[name];
  if (!kept) kept = Read(name);
  return *kept;
}

std::shared_ptr<NodeData> Screens::TakeTemplate(const std::string& name) {
  // An entry can be there and empty after a failed Template, hence the second test. A tree read
  // here is not kept.
  if (const auto kept = templates_.extract(name); kept && kept.mapped()) return std::move(kept.mapped());
  return Read(name);
}

// The name serves as both path and asset, so the screen can be included as well as instantiated. A
// template already kept under it is dropped, or the old tree would go on being used.
void Screens::Define(const std::string& name, std::string xml) {
  defined_[name] = std::move(xml);
  assetFiles_[name] = name;
  templates_.erase(name);
}

}  // namespace biluo
