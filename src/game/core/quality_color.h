// Names in the colour of their quality. A name with "の" is god gear, pink at any quality.
#pragma once

#include <string>
#include <string_view>

#include "engine/look.h"

namespace biluo {

struct Equipment;
struct Item;

// The opening tag alone.
std::string GetColor(int quality, std::string_view nickName);
std::string GetQualityColor(bool onlyPrefix, float quality, std::string_view nickName);
std::string GetQualityColor(const Item& item);
// A piece's quality is its number of filled stars.
std::string GetQualityColor(const Equipment& piece);
// The item of that name; plain when there is none.
std::string ColoredName(std::string_view itemName);

// The partner's scale, which starts green, blue, purple, yellow, red: the opening tag, and the tone for borders.
std::string PartnerColor(int quality, std::string_view nickName);
Color PartnerQualityTone(int quality, std::string_view nickName);

// The same colours, for borders.
Color QualityTone(const Item& item);
Color QualityTone(const Equipment& piece);

}  // namespace biluo
