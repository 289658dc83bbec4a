/*
 * Draws two fighters with their portraits and hit point bars, and replays a log on them line by
 * line. ShowFighters must run first, since it stores the maximum hit points that later bars are
 * measured against. ShowLine then moves the bar of whoever an attack was aimed at, marks or
 * unmarks that fighter as fallen, and appends the text. The chosen Numbers mode decides how values
 * are cut and written. A monster's portrait follows from its name alone, so the same name gets the
 * same picture in every view.
 */
#include "game/battle/fight_view.h"

#include <cmath>
#include <ranges>

#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/fight.h"
#include "game/core/number_format.h"
#include "game/progression/increment.h"

namespace biluo {
namespace {

constexpr int kMaxLogLength = 10'000;
constexpr char kLogText[] = "FightLog/Viewport/Content";
constexpr float kFallenOpacity = 0.6f;

// By the number of the picture: the words of a name that call for that beast, and those that merely suggest it.
struct BeastSigns {
  // Split at single spaces: a doubled or trailing space would make an empty sign, which matches at
  // the end of every non-empty name.
  std::string_view beasts, hints;
};
// The row is the picture's number, counted from 0, so moving a row changes the beast that its
// words call for. The number of rows also divides the letter sum in MonsterPortrait, so adding one
// moves names without a sign to other pictures.
constexpr BeastSigns kBeastSigns[] = {{"狼 犬 狗 豺", "匪 贼 盗 寇 刀 喽"},
                                      {"虎 豹 狮 穷奇 陆吾 开明", "将"},
                                      {"蛇 蟒 蚕 蛊 虫 蜈 蝎 蛛 蜥 竹叶青", "毒 藤"},
                                      {"熊 罴 猪 食铁 饕餮", "巨人 傀 俑"},
                                      {"猿 猴 魈 朱厌 支祁", "力士 罗汉 大圣"},
                                      {"牛 夔 象 蚩尤", "魔 鬼"},
                                      {"鸟 鸡 鹰 鹤 鸦 鹊 鸢 鹏 乌 凤 雀 毕方", "蜂 蝶 翼"},
                                      {"龟 鳌 鼋 鼍 蟹 蚌 蛙 蟾 虾", "甲 石"},
                                      {"猫 鼠 貂 兔", "影"},
                                      {"鹿 马 麟", "仙 树 木 参 童"},
                                      {"狐", "姬 女 娘 夫人 魅"},
                                      {"龙 蛟 螭 鲸 鲲", "帝 皇 尊"}};

// A name ends in what the creature is, so the last sign in it decides.
std::optional<size_t> BeastNamed(std::string_view name, std::string_view BeastSigns::*signs) {
  std::optional<size_t> beast;
  // The byte position where the best sign so far ends. In UTF-8, 虎头蛇 has 虎 ending at 3 and 蛇 at 9,
  // so the snake wins; on a tie the earlier row stays.
  size_t latest = 0;
  for (size_t candidate = 0; candidate < std::size(kBeastSigns); ++candidate) {
    // Walked in place: a portrait is chosen for every fight.
    for (const auto word : std::views::split(kBeastSigns[candidate].*signs, ' ')) {
      const std::string_view sign(word.begin(), word.end());
      const size_t found = name.rfind(sign);
      if (found == name.npos || found + sign.size() <= latest) continue;
      latest = found + sign.size();
      beast = candidate;
    }
  }
  return beast;
}

Node FighterNode(const Node& root, Side side) { return root[side == Side::Player ? "Battle/Player" : "Battle/Enemy"]; }

void ShowPortrait(const Node& fighter, const std::string& face, const std::string& frame) {
  fighter.image("Portrait/Face").SetPicture(HasPicture(face) ? face : "ps/icon");
  fighter.image("Portrait/Frame").SetPicture(HasPicture(frame) ? frame : "");
}

}  // namespace

std::string FighterTitle(const BaseRole& monster) {
  return Cat("Lv.", ToInt(monster.level), " ", monster.nickName, monster.boss ? "[BOSS]" : "");
}

std::string MonsterPortrait(const std::string& name) {
  // Words in brackets do not sway the choice. Each search gives npos when its bracket is absent,
  // so min picks the earlier bracket or keeps the whole name.
  const std::string_view bare = std::string_view(name).substr(0, std::min(name.find('['), name.find("【")));
  size_t byLetters = 0;
  // The cast is needed because a plain char may be negative and would turn into a huge size_t. The
  // remainder at every byte keeps the sum small: "AB" goes to 5, then to (5 * 31 + 66) % 12 = 5.
  for (const char byte : bare) byLetters = (byLetters * 31 + static_cast<unsigned char>(byte)) % std::size(kBeastSigns);
  // A beast beats a hint wherever the two stand, and the letters decide only without either: 狼女 is
  // a wolf, 0, though 女 hints at 10.
  const size_t hinted = BeastNamed(bare, &BeastSigns::hints).value_or(byLetters);
  return Cat("monster/", BeastNamed(bare, &BeastSigns::beasts).value_or(hinted));
}

void FightView::ShowFighters(const BasePlayer& player, const BaseRole& monster, const std::string& monsterTitle) {
  const Node hero = FighterNode(root_, Side::Player), enemy = FighterNode(root_, Side::Enemy);
  hero.text("Name").Set(Cat("Lv.", ToInt(player.level), " ", player.nickName, "[", player.artstr, "]"));
  ShowPortrait(hero, AvatarPicture(player.iconpath), Cat("icon/Head Frames/", player.iconside));
  enemy.text("Name").Set(monsterTitle);
  ShowPortrait(enemy, PortraitOf(monster.nickName), "");

  // Stored before ShowHp, which reads both through ShowBar.
  playerMaxHp_ = player.maxHp;
  enemyMaxHp_ = monster.maxHp;
  ShowHp(Side::Player, playerMaxHp_);
  ShowHp(Side::Enemy, enemyMaxHp_);
}

void FightView::ShowFighters(const Fighter& hero, const Fighter& enemy) {
  const Node heroNode = FighterNode(root_, Side::Player), enemyNode = FighterNode(root_, Side::Enemy);
  heroNode.text("Name").Set(hero.title);
  ShowPortrait(heroNode, hero.name.empty() ? hero.face : PortraitOf(hero.name), "");
  enemyNode.text("Name").Set(enemy.title);
  ShowPortrait(enemyNode, PortraitOf(enemy.name), "");
  playerMaxHp_ = hero.maxHp;
  enemyMaxHp_ = enemy.maxHp;
  ShowHp(Side::Player, playerMaxHp_);
  ShowHp(Side::Enemy, enemyMaxHp_);
}

const std::string& FightView::PortraitOf(const std::string& monsterName) {
  // The returned reference survives later insertions, as a std::map does not move its entries.
  auto portrait = portraits_.find(monsterName);
  if (portrait == portraits_.end()) portrait = portraits_.emplace(monsterName, MonsterPortrait(monsterName)).first;
  return portrait->second;
}

void FightView::ShowHp(Side side, float hp) const {
  const Node fighter = FighterNode(root_, side);
  // The same limits as in the fight: a player with 0.5 left has fallen, a monster with 0.5 left
  // still stands.
  const bool fallen = side == Side::Player ? hp < 1 : hp <= 0;
  ShowBar(side, hp);
  fighter["Portrait"].SetOpacity(fallen ? kFallenOpacity : 1);
  fighter["Fallen"].SetActive(fallen);
}

void FightView::ShowBar(Side side, float hp) const {
  const Node fighter = FighterNode(root_, side);
  if (numbers_ != Numbers::Whole && hp < 1) hp = 0;
  if (numbers_ == Numbers::Usual) hp = std::trunc(hp);
  ShowGauge(fighter["HP"], fighter["Text"], hp, side == Side::Player ? playerMaxHp_ : enemyMaxHp_);
}

void FightView::ShowExp(const BasePlayer& player) const { ShowExp(player.exp, player.maxExp); }

void FightView::ShowExp(float exp, float maxExp) const {
  if (numbers_ != Numbers::Usual) return ShowGauge(root_["Exp/Image"], root_["Exp/Text"], exp, maxExp);
  root_.image("Exp/Image").SetFill(exp / maxExp);
  root_.text("Exp/Text").Set(Cat(ToLong(exp), "/", ToLong(maxExp)));
}

void FightView::ClearLog() const { root_.text(kLogText).Set(""); }

void FightView::ShowLine(const FightLog::Line& line) const {
  if (line.attack) ShowHp(line.target, line.hp);
  const Text content = root_.text(kLogText);
  // Checked before the append, so the log can run past the limit by one line; it is then emptied
  // whole rather than trimmed.
  if (Length(content.value()) > kMaxLogLength) ClearLog();
  content.Append(line.text + "\n");
  root_.scroll("FightLog").ScrollToEnd();
}

void FightView::ShowGauge(const Node& bar, const Node& label, float value, float maximum) const {
  bar.image().SetFill(value / maximum);
  if (numbers_ == Numbers::Partner) return label.text().Set(Cat(PartnerNum2(value), "/", PartnerNum2(maximum)));
  if (numbers_ == Numbers::Usual) return label.text().Set(Cat(ConvertNum2(value), "/", ConvertNum2(maximum)));
  label.text().Set(numbers_ == Numbers::Whole ? Cat(ToLong(value), "/", ToLong(maximum))
                                              : Cat(DamageText(value), "/", DamageText(maximum)));
}

}  // namespace biluo
