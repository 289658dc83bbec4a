/*
 * Turns a quality number into a colour, as rich-text tags for names or as a Color for borders.
 * Both forms go through the same two lookups, one for the item scale and one for the partner
 * scale, so a name and its border match. The name travels with the quality because it can override
 * it.
 */
#include "game/core/quality_color.h"

#include <array>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/records/equipment.h"
#include "game/core/records/item.h"

namespace biluo {
namespace {

constexpr char kGodPink[] = "#ee0099";
// From quality 1 on.
constexpr std::array<const char*, 20> kQualityColors = {
    "#808a87", "#f5f5f5", "#00ff00", "#66ccff", "#1e90ff", "#FFFF00", "#ff00ff", "#FF6103", "#ff0000", "#808a87",
    "#f5f5f5", "#00ff00", "#00ffff", "#66ccff", "#1e90ff", "#FFFF00", "#ff00ff", "#FF6103", "#ff0000", kGodPink};

// From quality 1 on.
constexpr std::array<const char*, 10> kPartnerColors = {"#3DFF00", "#0000FF", "#A100A1", "#FFFF00", "#FF0000",
                                                        "#A10000", "#FFFF00", "#FF0000", "#EE00A1", "#FFEBCD"};

const char* PartnerColorName(int quality, std::string_view nickName) {
  if (Contains(nickName, "の")) return kGodPink;
  return HasIndex(kPartnerColors, quality - 1L) ? kPartnerColors[quality - 1] : "white";
}

// The table starts at quality 1, so quality 1 reads index 0 and quality 20 reads index 19, the
// pink. Quality 0, negative numbers and 21 upwards give white.
const char* ColorName(int quality, std::string_view nickName) {
  if (Contains(nickName, "の")) return kGodPink;
  return HasIndex(kQualityColors, quality - 1L) ? kQualityColors[quality - 1] : "white";
}

}  // namespace

std::string GetColor(int quality, std::string_view nickName) {
  return Cat("<color=", ColorName(quality, nickName), ">");
}

// With onlyPrefix the tag stays open and the name is left out, so the caller must add the text and
// the closing tag.
std::string GetQualityColor(bool onlyPrefix, float quality, std::string_view nickName) {
  const std::string tag = GetColor(ToInt(quality), nickName);
  return onlyPrefix ? tag : Cat(tag, nickName, "</color>");
}

std::string GetQualityColor(const Item& item) { return GetQualityColor(false, item.quality, item.nickName); }

std::string GetQualityColor(const Equipment& piece) {
  return GetQualityColor(false, static_cast<float>(piece.Stars()), piece.nickName);
}

// A failed look-up returns the text with no tags, not even white ones.
std::string ColoredName(std::string_view itemName) {
  const ItemPtr item = NewItem(itemName);
  return item ? GetQualityColor(*item) : std::string(itemName);
}

std::string PartnerColor(int quality, std::string_view nickName) {
  return Cat("<color=", PartnerColorName(quality, nickName), ">");
}

Color PartnerQualityTone(int quality, std::string_view nickName) {
  return ThemeColor(PartnerColorName(quality, nickName));
}

Color QualityTone(const Item& item) { return ThemeColor(ColorName(ToInt(item.quality), item.nickName)); }
Color QualityTone(const Equipment& piece) { return ThemeColor(ColorName(piece.Stars(), piece.nickName)); }

}  // namespace biluo
