/*
 * Handles the daily sign-in on the partner's own record, whose list of dates decides whether today
 * is taken, and reads a typed colour. SignIn does not look at that list itself: CheckSignIn has to
 * pass first, or a second call on the same day would pay again.
 */
#include "game/partner/partner_settings.h"

#include <algorithm>

#include "engine/strings.h"
#include "game/core/number_format.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_record.h"

namespace biluo {

bool SignedOn(const PlayerCopy& partner, const std::string& today) {
  return std::ranges::find(partner.signlist, today) != partner.signlist.end();
}

std::optional<Refusal> CheckSignIn(const PlayerCopy& partner, const std::string& today) {
  if (SignedOn(partner, today)) return Refusal{.text = "你已经签到过了"};
  return std::nullopt;
}

std::string SignIn(PlayerCopy& partner, const std::string& today) {
  partner.signlist.push_back(today);
  // The only place where the day's sweeps come back.
  partner.log.clearCopy.clear();
  partner.log.clearBOSS.clear();
  AddLingshi(partner, kSignInCoins);
  return Cat("签到成功，获得K币*", PartnerNum2(kSignInCoins), "其中签到50000");
}

std::optional<Color> IdleScreenColor(const std::string& typed) {
  const size_t digits = typed.find_first_not_of('#');
  // "##00FF00" becomes "#00FF00"; an empty text, or one of '#' alone, becomes "#".
  return Color::Parse("#" + (digits == std::string::npos ? std::string() : typed.substr(digits)));
}

}  // namespace biluo
