// The small services that features reach through the main screen.
#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/online/sdk_mng.h"
#include "game/ui/messages.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

struct TowerRung {
  float powerAbove;
  int floor;
};
constexpr TowerRung kTowerRungs[] = {
    {2e11f, 62000},   {1.95e11f, 61000}, {1.9e11f, 60000}, {1.85e11f, 59000}, {1.8e11f, 58000}, {1.75e11f, 57000},
    {1.7e11f, 56000}, {1.65e11f, 55000}, {1.6e11f, 54000}, {1.55e11f, 53000}, {1.5e11f, 52000}, {1.45e11f, 51000},
    {1.4e11f, 50000}, {1.35e11f, 49000}, {1.3e11f, 48000}, {1.25e11f, 47000}, {1.2e11f, 46000}, {1.15e11f, 45000},
    {1.1e11f, 44000}, {1.05e11f, 43000}, {1e11f, 42000},   {9.5e10f, 41000},  {9e10f, 40000},   {8.5e10f, 39000},
    {8e10f, 38000},   {7.5e10f, 37000},  {7e10f, 36000},   {6.5e10f, 35000},  {6e10f, 34000},   {5.5e10f, 33000},
    {5e10f, 32000},   {4.5e10f, 29000},  {4e10f, 26000},   {3.5e10f, 23000},  {3e10f, 20000},   {2.5e10f, 17000},
    {2e10f, 13000},   {1.5e10f, 10000},  {1e10f, 7000},    {9.5e9f, 6600},    {9e9f, 6200},     {8.5e9f, 5800},
    {8e9f, 5400},     {7.5e9f, 5000},    {7e9f, 4600},     {6.5e9f, 4200},    {6e9f, 3800},     {5.5e9f, 3400},
    {5e9f, 3000},     {4.5e9f, 2800},    {4e9f, 2400},     {3.5e9f, 2000},    {3e9f, 1700},     {2.5e9f, 1500},
    {2e9f, 1300},     {1.5e9f, 1100},    {1e9f, 900},      {9e8f, 800},       {8e8f, 700},      {7e8f, 600},
    {6e8f, 500},      {5e8f, 400},       {4e8f, 300},      {3e8f, 200}};

constexpr char kNoSweepNeeded[] = "已经达到推荐层数，无需扫荡";

}  // namespace

ItemPtr UIManager::GetItem(std::string_view key, int type) { return type == 0 ? NewItem(key) : NewItemById(key); }

ItemPtr UIManager::GetBagItem(std::string_view key, int type) const {
  return type == 0 ? knapsack->FindItem(key) : knapsack->FindItemById(key);
}

int UIManager::LimitCount(const Item& stack) {
  if (stack.count > 2e9f) return 1'000'000'000;
  return ToInt(stack.count > 9e6f ? stack.count * 0.8f : stack.count);
}

void UIManager::UseText(std::string_view path, std::string content) const { tran.text(path).Set(std::move(content)); }

void UIManager::PanelState(bool blocked) {
  SaveGame();
  if (!tran || VivazEvud::IOS()) return;
  tran["Occlusion"].SetActive(blocked);
  tran["DragUI"].SetActive(!blocked);
}

void UIManager::ShowBlackBG(bool shown) const { tran["BlackBG"].SetActive(shown); }

void UIManager::SetTime(int scale) const {
  if (scale >= 2 && tran["Partner"].active()) {
    ShowTip("伙伴战斗时无法使用神行");
    return;
  }
  SetTimeScale(static_cast<float>(scale));
}

bool UIManager::SignedInToday() {
  return Has(CurrentPlayer().log.signlist, LoginRole::instance->nowtime.Format(kDayPattern));
}

void UIManager::SignButton() {
  if (SignedInToday()) {
    ShowTip("已经签到过了\n如果签到不正常可以点右上角的设置进行签到");
    return;
  }
  tran["SignPanel"].Show();
  VivazEvud::instance->CheckVersion(true);
}

void UIManager::ViewVIP(int page) {
  tran["VIPViewPanel"].Show();
  CurrentPlayer().ShowVIP(page);
}

void UIManager::Showgem(bool shown) const {
  for (const char* control : {"Introduce", "Sure", "OneKeyGem"}) tran["ShowGem"][control].SetActive(shown);
}

void UIManager::RushSKY(bool rush) {
  Player& player = CurrentPlayer();
  const TowerRung* rung = FindIf(kTowerRungs, [&](const TowerRung& entry) { return player.ce > entry.powerAbove; });
  if (!rung) {
    ShowTip(kNoSweepNeeded);
    return;
  }
  if (player.sky < rung->floor || rush) {
    player.sky = rung->floor;
    ShowTip(Cat("根据你的战力，已经扫荡至 ", rung->floor, " 层"));
  } else {
    ShowTip(kNoSweepNeeded);
  }
  SaveGame(true);
}

void UIManager::Copy(const std::string& text) { SdkMng::Instance->RequestWriteClipboard(text); }

std::string UIManager::Paste() { return SdkMng::Instance->RequestReadClipboard(); }

int UIManager::GetWeek(bool weeks) {
  const int days = (LoginRole::instance->nowtime - DateTime(2020, 8, 10)).WholeDays();
  return weeks ? days / 7 : days;
}

}  // namespace biluo
