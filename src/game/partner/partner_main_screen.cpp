// The partner's main screen: its top bar, its slots, its attribute columns and its head window.
#include <array>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/partner/partner_bag_panel.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

constexpr int kSlots = 12;
// Indexed by slot from 0, so the order must follow that of the partner's equipment list.
constexpr std::array<const char*, kSlots> kEmptySlotTips = {
    "当前位置没有装备，长剑可以从关卡获得",         "当前位置没有装备，战盔可以从关卡获得",
    "当前位置没有装备，项链可以从关卡获得",         "当前位置没有装备，铠甲可以从关卡获得",
    "当前位置没有装备，戒指可以从关卡获得",         "当前位置没有装备，短裤可以从关卡获得",
    "当前位置没有装备，玉佩可以从关卡获得",         "当前位置没有装备，战靴可以从关卡获得",
    "当前位置没有装备，坐骑可以从关卡获得",         "当前位置没有装备，时装可以从关卡获得",
    "当前位置没有装备，暗器可以从副本或者BOSS获得", "当前位置没有装备，法宝可以从BOSS获得"};

constexpr char kWelcome[] = "欢迎回来~";
// A phone's hint; on the desktop its place is a welcome, so that the other hints are drawn as often.
constexpr char kLostPhone[] = "手机丢失或者卸载游戏都可以通过id找回~";
// RandomWelcome draws one entry by its index, so a line's share grows with the number of times it
// stands here. The repeated welcome keeps the plain greeting the commonest.
constexpr std::array kWelcomes = {kWelcome,
                                  "轻松挂机，慢慢修行~",
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  "有任何问题都可以找群主解决~",
                                  kWelcome,
                                  kWelcome,
                                  "遇到不正常的情况（bug）可以反馈给群主领取奖励~",
                                  kWelcome,
                                  "坚持修行，终成大道~",
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  kWelcome,
                                  "多和群里玩家交流可以避免踩坑~",
                                  "多看攻略哦~",
                                  kWelcome,
                                  "签到第31天会获得3000的vip积分~",
                                  "签到第61天会获得5000的vip积分~",
                                  "签到第91天会获得10000的vip积分~",
                                  "签到第91天以上每30天会获得10000vip积分~",
                                  kWelcome,
                                  kWelcome,
                                  "更新游戏正确的方法是覆盖安装~",
                                  "云存档可以把你的存档放到服务器~",
                                  kLostPhone,
                                  "点击头像，右下角，可以复制自己的id~"};

// Each row pairs a button with the panel that it opens. The same table wires the buttons, shows
// them and hides the panels, so a row added here takes part in all three.
constexpr std::array<std::pair<const char*, const char*>, 4> kRoleSubTabs = {
    std::pair{"Skill", "SkillPanel"}, {"Job", "JobPanel"}, {"VIP", "VIPPanel"}, {"ZhuFu", "ZhuFuPanel"}};

// The number is padded to two digits and starts from 0: slot 3 is Equipment_03.
std::string SlotPath(int slot) { return Cat("Role/RolePanle/Equipment/Equipment_", PadLeft(Cat(slot), 2, '0')); }
std::string Whole(float value) { return Cat(ToLong(value)); }
std::string Percent(float value) { return Fixed(value, 0) + "%"; }

// The two attribute columns; the head window writes its experience alone and no skill damage.
std::pair<std::string, std::string> AttributeColumns(const PlayerCopy& partner, bool head) {
  const std::string exp =
      head ? PartnerNum2(partner.exp) : Cat(PartnerNum0(partner.exp), "/", PartnerNum0(partner.maxExp));
  // moreExp is a multiplier, of which only the surplus is shown: 1.25 reads 25%.
  std::string left =
      Cat("攻击：", Whole(partner.attack), "\n防御：", Whole(partner.defence), "\n生命：", Whole(partner.maxHp),
          "\n经验：", exp, "\n魔核：", PartnerNum2(static_cast<double>(partner.killdog)), "\nK币：",
          PartnerNum2(partner.lingshi), "\n经验加成：", Percent(partner.moreExp * 100 - 100));
  // finalHit is a multiplier too, so 1.5 reads 50%, while reduceHit is already a fraction, so 0.25
  // reads 25%.
  std::string right = Cat("力量：", Whole(partner.attackPoint), "\n耐力：", Whole(partner.defencePoint), "\n体力：",
                          Whole(partner.hpPoint), "\n所有属性：", Whole(partner.allPoint), "\n最终伤害：",
                          Percent((partner.finalHit - 1) * 100), "\n伤害减免：", Percent(partner.reduceHit * 100));
  if (!head) right += Cat("\n技能伤害：", Percent(partner.moreSkill * 100 - 100));
  return {left, right};
}

}  // namespace

std::string RandomWelcome() {
  const char* line = kWelcomes[RandomIndex(SizeOf(kWelcomes))];
  // This compares addresses, not text. It works because the list holds kLostPhone itself; the same
  // words written there as a literal of their own need not match.
  return line == kLostPhone && !GameConfig::isPhone() ? kWelcome : line;
}

void PartnerWindow::WireMainScreen() {
  for (const char* tab : {"Fight", "Role", "Bag", "Gang", "Pet", "Other"}) {
    // The handler captures a pointer to a string literal, which lives as long as the program, so
    // it stays valid after the loop.
    node().button(Cat("DownFunction/", tab)).OnClick([this, tab] { SelectionDownFunction(tab); });
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    // Every cell is wired, worn or empty. TapSlot looks at the record at the moment of the tap, so
    // a piece put on later needs no new handler.
    node().button(SlotPath(slot) + "/ButtonNoText").OnClick([this, slot] { TapSlot(slot); });
  }
  node().button("TopUI/Icon").OnClick([this] { ShowHead(); });
  // In the top bar, so that it is in reach before the first fight, after leaving one and once every map is cleared.
  node().button("TopUI/ReturnKL").OnClick([this] {
    if (bag_.speedIn) return void(ShowTip("界王拳道具正在生效中，请等待效果结束再尝试", false));
    MoveAside();
  });
  for (const auto& [tab, panel] : kRoleSubTabs) {
    node().button(Cat("Role/TopFunction/", tab)).OnClick([this, panel] { OpenSkill(panel); });
  }
  for (const auto& [tab, panel] : kRoleSubTabs) node()[Cat("Role/TopFunction/", tab)].Show();
  // "HeadBG/ID" copies the account's id: the main screen wires it, as it owns the clipboard.
}

// Hides the panels of all the sub-tabs before it shows one, so at most one of them is open.
void PartnerWindow::OpenSkill(const std::string& panel) {
  HideRoleSubPanels();
  node()[Cat("Role/", panel)].Show();
}

void PartnerWindow::HideRoleSubPanels() {
  for (const auto& [tab, panel] : kRoleSubTabs) {
    // TryFind lets a panel be absent, and such a row is skipped.
    if (const Node sub = node().TryFind(Cat("Role/", panel))) sub.Hide();
  }
}

void PartnerWindow::TapSlot(int slot) {
  const PlayerCopy& record = partner();
  // A slot is empty when the list is too short to reach it or when its piece has no area. The size
  // test must stay first, since it guards the index.
  if (slot >= SizeOf(record.equipList) || record.equipList[slot].area.empty()) {
    ShowTip(kEmptySlotTips[slot], false);
    return;
  }
  node()["Bag"].component<PartnerBagPanel>().ShowPiece(record.equipList[slot], slot);
}

// The order matters: UpdateTopUI runs UpdateATT on the record, and the columns are then written
// from the result.
void PartnerWindow::UpdateALLUI() {
  UpdateTopUI();
  UpdateCenterUI();
}

void PartnerWindow::UpdateTopUI() {
  PlayerCopy& record = partner();
  // Runs before the first text is set, so that the bar shows the record as UpdateATT leaves it.
  UpdateATT(record, CurrentBasePlayer().xo.vip);
  // A maxExp of 0 shows 0% and avoids the division; otherwise 250 of 1000 reads 25.00%.
  const float progress = record.maxExp > 0 ? record.exp / record.maxExp * 100 : 0;
  node()
      .text("TopUI/Nick")
      .Set(Cat("Lv.", record.level, " ", record.nick, "(", Fixed(progress, 2), "%)", GetVIP(record.vip)));
  node().text("TopUI/CE").Set(Cat("战力：", PartnerNum2(record.CE3)));
  node().text("TopUI/Title").Set(GetJobStr(record, true));
  node().text("TopUI/Lingshi/TextCenter").Set(PartnerNum2(record.lingshi));
  node().text("TopUI/Gold/TextCenter").Set(PartnerNum2(record.gold));
  // Decided anew at each redraw, so after a level-up the tab appears with the next call.
  node()["DownFunction/Other"].SetActive(record.level >= kCaveTabLevel);
}

// Reads the record as it stands, without UpdateATT. After a change to the partner, UpdateTopUI or
// UpdateEquip has to run first, or the columns show the old values.
void PartnerWindow::UpdateCenterUI() {
  const auto [left, right] = AttributeColumns(partner(), false);
  node().text("Role/RolePanle/LeftAtt").Set(left);
  node().text("Role/RolePanle/RightAtt").Set(right);
}

void PartnerWindow::ShowHead() {
  // The texts are filled at the opening only, from the record as it is then; UpdateTopUI and
  // UpdateCenterUI do not touch this window.
  const auto [left, right] = AttributeColumns(partner(), true);
  node().text("HeadBG/Left").Set(left);
  node().text("HeadBG/Right").Set(right);
  node()["HeadBG"].Show();
}

void PartnerWindow::UpdateEquip() {
  PlayerCopy& record = partner();
  node()[SlotPath(kArtifactSlotIndex)].SetActive(record.level >= kArtifactLevel);
  // Both bounds are needed: the list may be shorter than the row of cells, and a longer one must
  // not reach past the last cell.
  for (int slot = 0; slot < SizeOf(record.equipList) && slot < kSlots; ++slot) {
    const Equipment2& piece = record.equipList[slot];
    if (piece.area.empty()) continue;
    const Node cell = node()[SlotPath(slot)];
    cell.text("Text").Set(GetQualityColor(piece));
    // A piece with an area but no name gets its text only; the border and the picture are left
    // alone.
    if (piece.nick.empty()) continue;
    cell.SetBorderColor(PartnerQualityTone(piece.quality, piece.nick));
    cell.image("Picture").SetPicture(EquipmentPicture(piece));
    cell["Picture"].Show();
    cell["Seal"].Hide();
  }
  // Run here as well, so that UpdateCenterUI can follow directly, without UpdateTopUI.
  UpdateATT(record, CurrentBasePlayer().xo.vip);
}

}  // namespace biluo
