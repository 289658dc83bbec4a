#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/look.h"

namespace biluo {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The named colours and styles of assets/theme.xml.
class Theme {
 public:
  explicit Theme(const std::string& xml);

  // A colour of the theme, or "#rrggbb".
  std::optional<Color> FindColor(const std::string& name) const;
  // The tone in which a rich text's <color=name> is drawn.
  std::optional<Color> TextTone(const std::string& name) const;

  bool HasStyle(const std::string& name) const { return styles_.contains(name); }
  // `base` with the attributes applied in order; "style" names styles to apply. Throws on anything unknown.
  Look Apply(Look base, const Attributes& attributes) const;

 private:
  void ApplyOne(Look& look, std::string& selectedStyle, const std::string& name, const std::string& value) const;

  std::map<std::string, Color> colors_;
  std::map<std::string, Color> tones_;
  std::map<std::string, Attributes> styles_;
};

}  // namespace biluo
