// The panel that pages through the VIP gifts. It only displays: none of the rules that it describes is applied here.
#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/progression/vip_ladder.h"

namespace biluo {
namespace {

// The gift table names its items in one row; the rows of the pages follow and count them.
constexpr int kIdRow = 1, kFirstPageRow = 2, kFirstItemColumn = 2;
// Skipped in the listing even when the table gives it a count.
constexpr std::string_view kNeverListedId = "6001362";

// Display wording for a page's privileges, as PrivilegeText prints it; pages 0 to 7 have no row
// and get no such lines.
struct Privilege {
  int page;
  std::string_view essenceEvery, extraYuanbao;
};

constexpr Privilege kPrivileges[] = {
    {8, "5天", ""}, {9, "4天", "900w"}, {10, "3天", "2400w"}, {11, "2天", "5500w"}, {12, "天", "1.7亿"}};

// The division drops the remainder: pages 0 to 2 give 2, pages 3 to 5 give 3, page 12 gives 6.
int SignInMultiplier(int page) { return 2 + page / 3; }

// Also accepts the page past the last, because the viewer names the page after the current one: at
// page 12 it asks for 13.
std::string PageName(int page) {
  if (page > kLastVipPage) return "黄金特权";
  return page == 0 ? "首充礼包" : Cat("VIP", page, "礼包");
}

// Empty for a row that the table lacks.
std::vector<std::string> GiftTableRow(int index) {
  const auto rows = Split(LoadText("Config/Card"), "#");
  return HasIndex(rows, index) ? Split(rows[index], ",") : std::vector<std::string>();
}

// Pairs the page's counts with the id row column by column, as far as the shorter row goes. A
// count that is no number reads as 0, and its column is left out.
std::string PackContents(const std::vector<std::string>& counts) {
  const auto ids = GiftTableRow(kIdRow);
  std::string text;
  for (int column = kFirstItemColumn; column < std::min(SizeOf(counts), SizeOf(ids)); ++column) {
    const int count = ParseInt(counts[column]).value_or(0);
    const ItemPtr item = count > 0 ? NewItemById(ids[column]) : nullptr;
    if (item && item->id != kNeverListedId) text += Cat(GetQualityColor(*item), "*", count, "\n");
  }
  return text;
}

std::string PrivilegeText(int page) {
  const Privilege* row = FindIf(kPrivileges, [page](const Privilege& one) { return one.page == page; });
  if (!row) return "";
  const std::string extra =
      row->extraYuanbao.empty() ? "" : Cat("\n额外赠送", row->extraYuanbao, "元宝+3个月黄金月卡和3个月钻石月卡");
  return Cat("<color=yellow>\n每", row->essenceEvery, "可领取一个神级宝石精华（签到领取）", extra, "</color>");
}

std::string PageText(int page) {
  // Page 0 is in row 2, page 12 in row 14.
  const auto row = GiftTableRow(kFirstPageRow + page);
  const std::string title = page == 0 ? PageName(page) : Cat("VIP", page, "专享礼包");
  // The daily gift stands in the last field but one; a row with fewer than two fields leaves it
  // empty.
  const std::string daily = row.size() >= 2 ? row[row.size() - 2] : "";
  return Cat("<size=45><color=yellow>", title, "</color></size>\n", PackContents(row), PrivilegeText(page),
             "\n签到可获得", SignInMultiplier(page), "倍奖励\n每日可领取:", daily);
}

}  // namespace

void ShowVipViewer(Player& player, int page) {
  if (page != -1) player.cvip = page;
  // Follows the change of cvip because it reads the page from there. With `claim` false it sets
  // the claim button and grants nothing.
  UpdateVipGift(player, false, true);
  Canvas()["Role/Blessing/ViewIcon"].Hide();
  const Node viewer = Canvas()["VIPViewPanel"];
  viewer.text("VIPViewUp/Text").Set(PageName(player.cvip + 1));
  viewer.text("VIPViewDown/Text").Set(PageName(player.cvip));
  viewer.text("Text").Set(PageText(player.cvip));
  viewer.Show();
}

}  // namespace biluo
