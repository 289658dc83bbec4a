// The earnings of an absence, and the greetings of a new start.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/online/get_net_time.h"
#include "game/online/login_role.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

constexpr TimeSpan kShortestAbsence{30}, kLongestCredited = TimeSpan::Days(1);
constexpr int kExperienceReason = 157, kEnergyReason = 139;
constexpr int kVariantThatMustUpdate = 1;
constexpr float kUpdateFromLevel = 60;

// How many levels' worth of experience a whole day away earns.
struct ExperienceBand {
  float fromLevel, factor;
};
// Ordered from the highest level down, because the first band reached wins: level 100 fails 120
// and takes the factor 3 of band 90. Put in rising order, every level from 1 up would get 10.
constexpr ExperienceBand kExperienceBands[] = {{255, 0.3f}, {240, 0.1f}, {210, 0.3f}, {180, 0.6f}, {150, 0.9f},
                                               {120, 1.2f}, {90, 3},     {60, 5},     {1, 10}};

constexpr char kGreeting[] =
    "<color=white><size=35>放置游戏，资源全开放，所有道具货币都可获取\n<color=orange>坚持修行，终成大道！</color>\n遇到问题可以查看攻略或者加扣扣群</size></color>";
constexpr char kOpeningStory[] =
    "村里的希望哟，这可是村里最好的宝剑，带上它，解救村民与水火之中吧！看见村外的墓穴没，被几个盗墓贼和怪物占据了，如果你能活着回来，我会将村里最好的装备都给你。\n<color=orange>1.点击副本》墓穴》战斗\n2.加入天山门派</color>\n";
constexpr char kUpdatePrompt[] =
    "版本过低，请点击确定更新，更新后可获得\n<color=#ff0000>BOSS刷新卡</color>*8\n<color=#ff0000>副本重置卡</color>*4\n"
    "<color=#ff0000>秘境刷新卡</color>*3\n<color=#ff0000>青龙宝珠</color>*210\n<color=#ff0000>朱雀宝珠</color>*210\n"
    "<color=#ff0000>白虎宝珠</color>*210\n<color=#ff0000>玄武宝珠</color>*210\n<color=#ff0000>龙鳞</color>*160\n"
    "<color=#ff0000>龙血石</color>*135\n<color=#00ff00>空冥石</color>*90";

// A level below the lowest band gets the factor 1.
float ExperienceFactor(float level) {
  const auto* band =
      FindIf(kExperienceBands, [level](const ExperienceBand& entry) { return level >= entry.fromLevel; });
  return band ? band->factor : 1;
}

// Returns the report.
std::string CreditAbsence(Player& player, DateTime left, TimeSpan away) {
  // Only the pay is capped at one day; the report below still states the whole absence.
  const auto seconds = static_cast<float>(std::min(away, kLongestCredited).seconds);
  // Minutes away times a 1440th of the level's experience, since a day has 1440 minutes. A full
  // day at level 100 gives 3 * 1440 * maxExp / 1440, three times maxExp.
  const float experience = ExperienceFactor(player.level) * (seconds / 60) * (player.maxExp / 1440);
  player.AddExp(experience, kExperienceReason);
  // `excessenergy` acts as a rate per second: 2 over an hour gives 7200.
  const float energy = seconds * player.excessenergy;
  player.AddEnergy(energy, kEnergyReason);
  // Splits the seconds into hours, minutes and the rest: 3725 reads as 1, 2 and 5.
  return Cat("欢迎回来\n你最后一次在线时间为：\n", left.Format(GetNetTime::timeformat), "\n离线", away.seconds / 3600,
             "小时", away.seconds / 60 % 60, "分钟", away.seconds % 60, "秒\n获得精力", ToLong(energy),
             "点\n获得经验<color=red>", ConvertNum2(experience), "</color>\n精力可以扫荡关卡");
}

// The report always scrolls by as tips. Where an update is demanded, its prompt takes the place of
// the report's dialog.
void ShowReport(const std::string& report, float level) {
  for (const std::string& line : Split(report, "\n")) ShowRollTip(line);
  if (GameConfig::storeVariant == kVariantThatMustUpdate && !GameConfig::isIos() && level >= kUpdateFromLevel) {
    if (ScreenRequests* const screen = ActiveScreen()) screen->PanelState(true);
    ShowTip(kUpdatePrompt).KeepOpenOnTap().OnReturn([] { VivazEvud::instance->UpDateFile(); });
  } else if (const TipDialog dialog = ShowTip(report)) {
    dialog.node().text("Text (1)").Set("欢迎回来");
  }
}

}  // namespace

// Without a stored exit time nothing happens at all, not even the greeting.
void GetNetTime::DecryptTimer() {
  Player& player = CurrentPlayer();
  if (player.log.exittime.empty()) return;

  const auto left = DateTime::Parse(player.log.exittime);
  // An unreadable exit time counts as no absence and so takes the short branch. That is what makes
  // reading `*left` below valid. An exit time later than the login's clock gives a negative span
  // and ends there too.
  const TimeSpan away = left ? LoginRole::instance->nowtime - *left : TimeSpan();
  if (away < kShortestAbsence) {
    ShowRollTip("欢迎回来...");
  } else {
    const std::string report = CreditAbsence(player, *left, away);
    ShowReport(report, player.level);
  }

  ShowRollTip(kGreeting);
  // The opening story is for level 1 alone, and developers don't see it.
  if (player.level != 1 || GameConfig::isDeveloper()) return;
  if (const TipDialog dialog = ShowTipALL(kOpeningStory).KeepOpenOnTap()) dialog.node()["Image/Text"].SetStyle("prose");
}

}  // namespace biluo
