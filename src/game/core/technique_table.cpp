// Writes the technique table onto the player's techniques.
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

constexpr int kHeaderRows = 2;
constexpr int kRowsPerTechnique = 4;
constexpr float kLastLevelOfLowCap = 275;
constexpr int kVipOfTruePunishment = 8;
constexpr std::string_view kPunishment = "天罚";
constexpr std::string_view kTruePunishment = "真·天罚";

// The skills that share their place in a technique with another: the book that was studied decides which it holds.
constexpr std::array<std::string_view, 9> kAlternativeSkills = {
    "不败佛指", "破坏", "摧心魔咒", "碰瓷", "偷窃", "飞雪龙闪", "棒打狗头", "技能32", kTruePunishment};

// The id and the target count are always refreshed. The rest is skipped for a skill in use whose
// name is one of the alternatives and differs from the table's, since the table would put the
// other skill of that place back.
void ReadSkill(const TableRow& row, bool keepName, Skill& skill) {
  skill.id = row.Text(6);
  skill.targetCount = row.Int(9);
  if (skill.use && skill.nickName != row.Text(7) && Has(kAlternativeSkills, skill.nickName)) return;
  if (!keepName) skill.nickName = row.Text(7);
  skill.introduce = row.Lines(8);
  skill.main = row.Text(10) == "1";
}

void NamePunishment(Player& player) {
  Skill& own = player.heart8.skill1;
  if (player.vip >= kVipOfTruePunishment || (own.use && own.nickName == kTruePunishment)) {
    own.nickName = kTruePunishment;
    own.introduce = "是天罚的升级版本，使目标降低总生命值的12%。习得方式：未知";
  } else {
    own.nickName = kPunishment;
    own.introduce =
        "天罚降临，使目标降低当前生命值的12%。习得方式：可用天罚残页在洞府>奇遇处兑换<color=yellow>需要先学习心法·阴阳卷才可以使用此技能</color>";
  }
  // Both names contain kPunishment, so the slot is found whichever of them it held before.
  if (Skill* slot = FindIf(player.skill, [](const Skill& skill) { return Contains(skill.nickName, kPunishment); })) {
    slot->nickName = own.nickName;
    slot->introduce = own.introduce;
  }
}

}  // namespace

Heart LoadConfig::ParseHeart(const Table& table, Heart technique, float playerLevel) {
  // Technique numbers count from 1: technique 3 starts at row 2 + 4 * 2 = 10.
  int index = kHeaderRows + kRowsPerTechnique * (technique.heartIndex - 1);
  // The technique's own fields stand in its first row, which the loop below reads again for the
  // first skill.
  const TableRow head = table.Row(index);
  technique.id = head.Text(1);
  technique.nickName = head.Text(2);
  technique.introduce = head.Text(3);
  technique.learnLevel = head.Float(4);
  technique.maxLevel = playerLevel > kLastLevelOfLowCap ? 8192 : 4096;
  for (Skill* skill : technique.skills()) {
    // A first skill whose name contains kPunishment keeps that name, because NamePunishment later
    // decides by it.
    ReadSkill(table.Row(index++), skill == &technique.skill1 && Contains(skill->nickName, kPunishment), *skill);
    skill->heartIndex = technique.heartIndex;
  }
  return technique;
}

void LoadConfig::LoadSkill(bool fresh) {
  const Table table("Config/Skill");
  Player& player = CurrentPlayer();
  for (int number = 1; number <= Player::kHeartCount; ++number) {
    Heart& technique = player.heart(number);
    if (fresh) {
      technique = Heart(number);
      technique.currentLevel = 0;
    }
    technique = ParseHeart(table, technique, player.level);
  }
  // Must follow the loop, which can write the table's introduction over the one that
  // NamePunishment gives to the first skill of heart8.
  NamePunishment(player);
}

}  // namespace biluo
