/*
 * Looks the sect up in a short table and wraps its name in rich-text colour; each opening already
 * holds the left bracket, so one shared ending closes colour and bracket together.
 */
#include "game/bosses/sect_tag.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/strings.h"

namespace biluo {

std::string SectTag(const std::string& art) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kSects = {{
      {"少林", "[<color=#f1f100ff>"},
      {"星宿", "[<color=#00a000ff>"},
      {"天山", "[<color=#00c0ffff>"},
      {"明教", "[<color=#c40000ff>"},
      {"慕容", "[<color=#c76114ff>"},
      {"丐帮", "[<color=orange>"},
  }};
  for (const auto& [sect, opening] : kSects) {
    if (sect == art) return Cat(opening, art, "</color>]");
  }
  return "";
}

}  // namespace biluo
