// The entries of the activity window that show a rule text, or open an event game behind its gate.
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/board_puzzle_panel.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

// The dusk boss comes to a player of this level, a week after the game was created.
constexpr float kDuskLevel = 150;
constexpr TimeSpan kDuskWait = TimeSpan::Hours(168);

}  // namespace

void Activitys::Copy_5() { ShowTip("<size=25>永久1.65倍充值积分，具体充值礼包内容可以在群文件查看</size>"); }

void Activitys::Copy_6() {
  biluo::ShowTip("节假日会有多倍签到奖励，一般是3倍");
  ShowTip(
      "签到可获取多倍奖励。签到奖励包括日常签到、月卡奖励和vip每日奖励。"
      "vip的签到倍数和活动的倍数可叠加，如vip4是3倍奖励，加上活动的3倍奖励，最终得到3+3=6倍");
}

void Activitys::Copy_7() {
  ShowTip(
      "<color=#f5f5f5>1.永久福利，领取方式：点角色>祝福>每日礼包即可领取，"
      "每次签到时，此礼包也会自动领取。\n</color><color=#00ff00>"
      "2.官方QQ群每逢节假日或者更新都会发放新的礼包，发放之后在进入游戏，公告上方也会有显示\n"
      "</color><color=#00ffff>3.签到30天免费得V2（相当于冲了30rmb），"
      "60天V3（相当于又冲了50rmb），90天以上每30天一次（相当于每个月冲了100rmb）。"
      "vip升级后可以点击祝福》VIP》查看和领取vip专属礼包。签到获得的vip积分是自动发放，"
      "vip礼包需要手动在祝福页面领取。</color>\n<color=yellow>"
      "4.新区活动：新区开放90天内注册的玩家可以在活动》拯救萌新》"
      "领取一套105级神装+一转二转突破丹和一套155级神装+一转二转突破丹。"
      "</color>\n5.<color=orange>关于帮主：帮主和副帮主都需要找群主授予。"
      "其中帮主是vip积分最高者获得，副帮主是QQ群内较活跃的玩家。"
      "当帮派boss血量达到50%以下并且帮主或者副帮主的名字是<color=green>"
      "绿色</color>时，符合以上条件的玩家可以向群主申请更换。</color>");
}

// The rules are told first, and the period gate runs before the panel is shown.
void Activitys::Copy_10() {
  biluo::ShowTip(
      "这是一个看脸的活动，也是除了充值获得高级速度的唯一途径。首先看奖励的格子有没有想要的物品，"
      "有的话就一直点突破，运气好一次拿所有的奖励，运气不好上百万也拿不完，一般是在60w元宝左右");
  LimitDate();
  Panel(10).Show();
}

void Activitys::Copy_12() {
  biluo::ShowTip("襄阳活动是后期战力提升最快的途径之一，建议心法等级提高些或者209级后再参与");
  LimitDate();
  Panel(12).Show();
  // The dialog is a child of the panel and keeps its own state, so it is hidden at each opening;
  // one left open on an earlier visit would otherwise show up again.
  Panel(12)["Dialog"].Hide();
}

void Activitys::Copy_14() {
  biluo::ShowTip(
      "棋局活动可一直重置且不花费元宝，但是每天只能获取三次奖励\n<color=green>需要每次都参与，否则会在之后的一次无法正常参与"
      "</color>");
  // The gate is asked once, and its answer decides both whether a board is started and whether the
  // panel is active. When it refuses, no board is touched and a panel that was showing is hidden.
  const bool open = FiveChessPass();
  if (open) {
    Panel(14).component<FiveChess>().Init();
  } else {
    ShowRollTip("活动已经结束或者未开始");
    ShowRollTip("尝试签到后再进行操作");
    ShowRollTip("【每周一、三、五】开放棋局活动");
  }
  Panel(14).SetActive(open);
}

// Two conditions come before the boss's own gate: level 150 or more, and 168 hours since the game
// was created. A game created on May 1 at 10:00 opens on May 8 at 10:00, that minute included.
// Without a creation moment the opening lies a week after now, so the entry stays shut.
void Activitys::Copy_15() {
  const BasePlayer& player = CurrentBasePlayer();
  const DateTime now = LoginRole::instance->nowtime;
  // A game without its creation moment counts from now.
  const DateTime opening = player.CreatedAt().value_or(now) + kDuskWait;
  // One tip serves both refusals, so a player who is only short of the level also sees the opening
  // time, which may then be in the past.
  if (player.level < kDuskLevel || now < opening) {
    return void(biluo::ShowTip(Cat("此功能将于 ", opening.Format(kMinutePattern), " 开放并且等级需要达到150级")));
  }
  // Reached only when level and waiting time are met, so the tips below speak of the day and the
  // sign-in alone.
  const bool open = WorldBoss(false);
  if (!open) {
    ShowRollTip("活动已经结束或者未开始");
    ShowRollTip("尝试签到后再进行操作");
    ShowRollTip("【每周二、六】黄昏将会入侵");
  }
  Panel(15).SetActive(open);
}

}  // namespace biluo
