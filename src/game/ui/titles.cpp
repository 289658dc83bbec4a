/*
 * Fills the title drop-down and keeps the player's choice. NewMethod1 removes repeated ids, builds
 * the option texts and hooks up the list; a choice then goes through RegisterTitle, which stores
 * it, redraws the label with SetTitle and saves. Since the choice is stored as a position, the
 * order in which TitleOptions adds its entries decides which title a saved number means.
 */
#include "game/ui/titles.h"

#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/hall_of_fame.h"
#include "game/core/records/base_player.h"
#include "game/ui/ui_manager.h"

namespace biluo {
namespace {

constexpr char kNameless[] = "无名的旅人";
// Only this many entries from the front of the hall of fame are searched for the player.
constexpr int kHallOfFameEntries = 20;

struct Title {
  int id;
  const char* text;
};
// An id that is neither here nor from 10 to 29, such as 7, gives an empty text. It still takes up
// a position in the list.
constexpr Title kTitles[] = {
    {1, "<color=orange>运气极好的人</color>"}, {2, "<color=white>欧皇？？？</color>"},
    {3, "<color=red>豹子头零充</color>"},      {4, "<color=red>气运之子</color>"},
    {5, "<color=red>开荒元老</color>"},        {6, "<color=red>咸鱼翻身</color>"},
    {9, "<color=orange>黄昏讨伐者</color>"},   {30, "<color=red>天仙下凡</color>"},
    {31, "<color=red>沉鱼落雁</color>"},       {32, "<color=red>国色天香</color>"},
    {33, "<color=red>闭月羞花</color>"},       {34, "<color=red>倾国倾城</color>"},
    {35, "<color=red>第一美人</color>"},       {36, "<color=red>青丝棠</color>"},
    {37, "<color=red>第一神器</color>"},       {38, "<color=red>第一宗师</color>"},
    {39, "<color=red>第一仙王</color>"},       {40, "<color=red>我，既是天命</color>"},
    {41, "<color=red>我，既是天道</color>"},   {42, "<color=red>天下无敌</color>"},
    {43, "<color=red>气运之女</color>"},       {44, "<color=red>风华绝代</color>"},
    {45, "<color=red>女皇陛下</color>"},       {46, "<color=red>我是富婆</color>"},
};

// The ids from 10 to 29 have no text of their own: each repeats an earlier option, if there is one.
std::string TitleText(int id, const std::vector<std::string>& earlier) {
  if (const Title* title = FindIf(kTitles, [id](const Title& entry) { return entry.id == id; })) return title->text;
  if (id < 10 || id > 29) return "";
  // Ids 10 to 15 repeat options 1 to 6, and 16 to 29 repeat options 9 to 22. So id 12 shows option
  // 3, whatever stands there for this player, and an empty text if the list is still shorter.
  const int repeated = id <= 15 ? id - 9 : id - 7;
  return HasIndex(earlier, repeated) ? earlier[repeated] : "";
}

// The first occurrence stays and the order is kept: 5, 3, 5 becomes 5, 3.
void RemoveDuplicates(std::vector<int>& ids) {
  std::vector<int> distinct;
  for (const int id : ids) {
    if (!Has(distinct, id)) distinct.push_back(id);
  }
  ids = std::move(distinct);
}

Dropdown TitleList() { return MainScreen().tran.dropdown("Role/State/BGClick/Dropdown"); }

void RegisterTitle(int option) {
  CurrentBasePlayer().title = option;
  SetTitle();
  SaveGame();
}

}  // namespace

std::vector<std::string> TitleOptions(const BasePlayer& player, std::string_view hallOfFame) {
  std::vector<std::string> options = {Colored("grey", kNameless)};
  const auto entries = Split(hallOfFame, "+");
  for (int index = 0; index < kHallOfFameEntries && index < SizeOf(entries); ++index) {
    // The dashes on both sides keep id 12 from matching an entry for 123.
    if (!Contains(entries[index], Cat("-", player.id, "-"))) continue;
    // The title is the part of the entry before its first dash.
    options.push_back(Colored("#ee0099", Split(Trim(entries[index]), "-").front()));
  }
  // The list grows as it is read, so an id can repeat a title added by an earlier turn of this
  // loop.
  for (const int id : player.titles) options.push_back(TitleText(id, options));
  return options;
}

void NewMethod1() {
  BasePlayer& player = CurrentBasePlayer();
  RemoveDuplicates(player.titles);
  TitleList().SetOptions(TitleOptions(player, HallOfFame()));
  TitleList().OnChange(RegisterTitle);
  SetTitle();
}

// A stored position beyond the end of the list changes nothing on screen. The options must be set
// before this is called.
void SetTitle() {
  const Dropdown list = TitleList();
  const int chosen = CurrentBasePlayer().title;
  if (chosen == BasePlayer::kNoTitle) {
    list.text("LabelText").Set(kNameless);
  } else if (HasIndex(list.options(), chosen)) {
    list.Set(chosen);
    list.text("LabelText").Set(list.options()[chosen]);
  }
}

}  // namespace biluo
