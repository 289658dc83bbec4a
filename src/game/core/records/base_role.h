// What a fighting role owns, the player and monsters alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "game/core/records/base_item.h"
#include "game/core/records/log_setting.h"
#include "game/core/records/mmorpg.h"
#include "game/core/records/stage.h"
#include "game/core/records/xian_jie_att.h"

namespace biluo {

// The sects: 少林, 星宿, 天山, 明教, 慕容 and 丐帮.
enum class Art { ShaoLin, XingXiu, TianShan, MingJiao, MuRong, GaiBang, NONE = -100 };

// Names of the rebirth counts. The rules calculate with a count, so the fields that hold one are plain ints.
struct Rebirth {
  // clang-format off
  enum : int {
    Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine,
    Ten, Eleven, Twelve, Thirteen, Fourteen, Fifteen, SixTeen, Seventeen, Eighteen, Nineteen,
    Twenty, TwentyOne, TwentyTwo, TwentyThree, TwentyFour, TwentyFive, TwentySix, TwentySeven, TwentyEight, TwentyNine,
    Thirty, ThirtyOne, ThirtyTwo, ThirtyThree, ThirtyFour, ThirtyFive, ThirtySix, None = -100
  };
  // clang-format on
};

enum class MonsterStrength { Normal, Commonly, SmallHead, Lord, EVIL };

struct ShenZhou {
  RECORD(ShenZhou);
};

struct BaseRole : BaseItem {
  static constexpr int kNoTitle = 999;

  DERIVED_RECORD(BaseRole, BaseItem);
  FIELD(int, eMax, 10'000'000);  // ceiling of `maxenergy`
  FIELD(int, petIndex5);         // `log.hjSize5` when the pet wish was granted
  FIELD(int, pet5);              // 233 once it was
  FIELD(float, notAttack);
  FIELD(float, gold);
  FIELD(int, lastOv);        // world and guild bosses beaten
  FIELD(std::string, mgmg);  // unused
  FIELD(float, friendValue);
  FIELD(float, justice);  // unused
  FIELD(float, exp, 0.0002f);
  FIELD(float, hp);
  FIELD(int, iconpath, 100);             // avatar
  FIELD(int, iconside);                  // head frame
  FIELD(std::vector<int>, titles);       // owned
  FIELD(int, title, kNoTitle);           // worn
  FIELD(Art, art, Art::NONE);            // sect
  FIELD(std::string, artstr);            // its name
  FIELD(std::string, address);           // unused
  FIELD(std::string, currentMonsterID);  // unused
  FIELD(bool, sex, true);                // true is male
  FIELD(float, grade);                   // unused
  FIELD(std::string, office, "无");
  FIELD(std::string, gang);  // guild id; empty for none
  FIELD(std::string, gangnickname, "无");
  FIELD(std::string, gangcd, "2019/3/1 8:44:11");  // unused
  FIELD(float, officeLevel);                       // unused
  FIELD(std::string, artAttribute);                // the sect's element
  FIELD(float, YB);                                // yuanbao
  FIELD(int, huoli);                               // unused
  FIELD(int, cSign, 1000);                         // unused
  FIELD(std::string, YY, "-");                     // activated artifacts, each as "-k-"
  FIELD(int, sY);                                  // their strengthening level
  FIELD(float, k2b);                               // demon coins
  FIELD(int, KB);                                  // demon coins of older saves
  FIELD(float, MB);                                // yuanbao spent in this activity period, negative
  FIELD(float, allMB);                             // the same for past periods
  FIELD(double, vipscore);
  FIELD(int, vY);               // unused
  FIELD(int, creat, -1);        // unused
  FIELD(std::vector<int>, ll);  // guild donations
  FIELD(int, lingshi);          // spirit stones
  FIELD(XianJieAtt, xo);
  FIELD(ShenZhou, shenz);
  FIELD(MMOrpg, mo);
  FIELD(LogSetting, log);
  FIELD(std::vector<LogCopy>, logCopy);        // progress by stage
  FIELD(std::vector<LogCopy>, bossCopy);       // unused
  FIELD(std::vector<LogCopy>, secretCopy);     // unused
  FIELD(std::vector<LogCopy>, logcollection);  // the running gathering job
  FIELD(float, energy, 86'400);
  FIELD(float, maxenergy, 86'400);
  FIELD(float, alreadyenergy);                   // energy from dropped food today
  FIELD(float, excessenergy, 1);                 // energy regained each second
  FIELD(std::vector<std::string>, reward);       // keys of one-time rewards granted
  FIELD(std::vector<std::string>, lr);           // claimed entries of one activity
  FIELD(std::vector<std::string>, active);       // claim keys of activity rewards
  FIELD(std::vector<std::string>, bossWin);      // guild-boss rewards collected
  FIELD(std::vector<std::string>, overloadWin);  // world-boss rewards collected
  FIELD(float, killDogCount);                    // ordinary kills
  FIELD(float, killbosscount);                   // boss kills, shown as 魔核
  FIELD(float, answerScore);                     // ranking score: dream floors
  FIELD(float, AnswerScore2);                    // waves cleared over the wave stages
  FIELD(float, endlessScore);                    // ranking score: realm stages
  FIELD(float, EndlessScore2);                   // deepest wave of the endless stage
  FIELD(std::string, magicevent);                // "MAGIC" while today's magic box is unopened
  FIELD(int, readNum);                           // unused
  FIELD(int, rb, Rebirth::Zero);                 // rebirths
  FIELD(int, abc, 1);                            // unused
  FIELD(float, abd, 1);                          // guild-shop limit multiplier
  FIELD(int, abe, 1);                            // guild cycles

  // core/base_role.cpp
  // Appends the tier's tag to the name and returns the tier's factor.
  float GetName(MonsterStrength tier, std::string_view statLetter);
  void StrengthenAttack(MonsterStrength tier, bool addExp);
  void StrengthenDefence(MonsterStrength tier, bool addExp);
  void StrengthenHp(MonsterStrength tier, bool addExp);
  void StrengthenGold(MonsterStrength tier, bool addExp);
  void StrengthenExp(MonsterStrength tier);
  // Sets `artAttribute` from the sect.
  void GetMainAttribute();
  // The number of distinct sign-in days, and the date of the last of them.
  int GetSignt() const;
  DateTime GetSignTime() const;
  // When the character was made: its first sign-in. None when that is missing or unreadable.
  std::optional<DateTime> CreatedAt() const;
};

}  // namespace biluo
