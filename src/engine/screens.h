#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/assets.h"
#include "engine/node.h"
#include "engine/theme.h"

namespace biluo {

// A hidden panel of many nodes, none of which has a component, is made when it is first shown or looked into: until
// then its node is there, with its own components, and this tells where its children are written.
struct WrittenChildren {
  std::string file;      // below the screens folder
  ptrdiff_t offset = 0;  // of the element in its file
  std::map<std::string, std::string> variables;
};

// The screen files (docs/screens.md). Anything unknown in one is an error that names the file and the thing.
class Screens {
 public:
  Screens(const std::filesystem::path& assetFolder, const Assets& assets);

  const Theme& theme() const { return theme_; }
  // The tree of the file whose root says asset="<name>": a scene or a template. It is only there to be copied.
  NodeData& Template(const std::string& name);
  // The same tree for a scene, which is built once each time it is entered: it leaves the kept templates, and the
  // next entry reads its files again.
  std::shared_ptr<NodeData> TakeTemplate(const std::string& name);
  // The children of a panel that was left unmade, as its file writes them; the panels among them that are large
  // enough are left unmade in turn.
  std::vector<std::shared_ptr<NodeData>> MakeChildren(const WrittenChildren& written) const;
  // Lets a test supply a screen of its own.
  void Define(const std::string& name, std::string xml);

 private:
  friend class ScreenReader;

  std::shared_ptr<NodeData> Read(const std::string& name) const;
  // The text of a file, by its path below the screens folder: read when it is needed, not kept.
  std::optional<std::string> Source(const std::string& file) const;

  const Assets& assets_;
  std::filesystem::path folder_;
  Theme theme_;
  std::set<std::string> files_;                    // by path below the screens folder
  std::map<std::string, std::string> defined_;     // by a test, by name
  std::map<std::string, std::string> assetFiles_;  // paths by asset name
  std::map<std::string, std::shared_ptr<NodeData>> templates_;
};

}  // namespace biluo
