#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/node.h"
#include "engine/theme.h"

namespace biluo {

// The screen files (docs/screens.md). Anything unknown in one is an error that names the file and the thing.
class Screens {
 public:
  Screens(const std::filesystem::path& assetFolder, const Assets& assets);

  const Theme& theme() const { return theme_; }
  // The tree of the file whose root says asset="<name>": a scene or a template. It is only there to be copied.
  NodeData& Template(const std::string& name);
  // Lets a test supply a screen of its own.
  void Define(const std::string& name, std::string xml);

 private:
  friend class ScreenReader;

  const Assets& assets_;
  Theme theme_;
  std::map<std::string, std::string> sources_;     // by path below the screens folder
  std::map<std::string, std::string> assetFiles_;  // paths by asset name
  std::map<std::string, std::shared_ptr<NodeData>> templates_;
};

}  // namespace biluo
