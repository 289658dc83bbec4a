/*
 * Applies one administrative change to a copy of the guild document and reports in an AdminChange
 * what the caller still has to do: show a tip, take a seal, refresh the window or clear the
 * player's guild. Rights and target are checked first, so a refusal comes before the requested
 * change is made. The settings page runs the same function on a scratch copy to learn of a
 * refusal, then again on the server copy, so it must have no effect outside the copy.
 */
#include "game/guild/guild_administration.h"

#include <algorithm>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/records/base_player.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_posts.h"

namespace biluo {
namespace {

constexpr int kMember = 1, kPromoted = 6, kHeir = 9;
constexpr int kLowestJoinLevel = 130;

std::string Named(const GangGroup& member, std::string_view what) {
  return Cat("成员<color=white>", Literal(member.nickname), "</color>", what);
}

}  // namespace

AdminChange ApplyAdministration(Gang& copy, const BasePlayer& player, AdminState state, const std::string& content) {
  RemoveRepeatedMembers(copy);
  // A player may refresh his own entry without being master; every other change, including a
  // refresh of someone else's entry, needs the master's rights.
  const bool ownEntry = state == AdminState::RefreshEntry && content == player.id;
  if (!ownEntry && !IsMaster(copy, player.id)) return {.refusal = Refusal{.text = "没有权限使用此功能"}};
  // The content is a member's id only for the states listed below; for a notice or a join level
  // the lookup normally finds nothing, and that is no error. The pointer leads into gangNumberList
  // and is void once that list grows or shrinks.
  GangGroup* member = FindMember(copy, content);
  const bool needsMember = state == AdminState::Demote || state == AdminState::Promote ||
                           state == AdminState::RefreshEntry || state == AdminState::Kick ||
                           state == AdminState::Transfer;
  if (needsMember && !member) return {.refusal = Refusal{.text = "该玩家不在帮会中"}};

  switch (state) {
    case AdminState::Rename:
      copy.gangNickname = content;
      return {.done = "更名成功", .costsSeal = true, .refresh = true};
    case AdminState::Dissolve:
      copy.demotion = false;
      return {.done = "你的帮会已经解散", .costsSeal = true, .refresh = true, .leaves = true};
    case AdminState::Demote:
      // A standing already below 2 is left alone: 6 becomes 1, while 0 stays 0. Promote mirrors
      // this, raising 0 or 1 to 6 and leaving 9 as it is.
      if (member->idt >= 2) member->idt = kMember;
      return {.done = Named(*member, "的职位已经降低")};
    case AdminState::Promote:
      if (member->idt < 2) member->idt = kPromoted;
      return {.done = Named(*member, "的职位已经提高")};
    case AdminState::RefreshEntry:
      member->level = player.level;
      member->art = player.artstr;
      member->nickname = player.nickName;
      // The first Master entry carries the nickname as "name_id", so it is rewritten along with
      // the member's entry, or the old name would stay there.
      if (!copy.Master.empty() && Contains(copy.Master.front(), player.id)) {
        copy.Master.front() = Cat(Literal(member->nickname), "_", player.id);
      }
      return {};
    case AdminState::Kick: {
      if (member->idt >= 2) return {.refusal = Refusal{.text = "需要先降低为帮众才能辞退"}};
      // The text is built before the erase, because afterwards the pointer would lead to the next
      // member or past the end.
      std::string done = Named(*member, "账号违规已经被请离");
      copy.gangNumberList.erase(copy.gangNumberList.begin() + (member - copy.gangNumberList.data()));
      return {.done = std::move(done)};
    }
    case AdminState::Transfer:
      member->idt = kHeir;
      return {.done = "帮会转让成功", .costsSeal = true, .refresh = true};
    case AdminState::Notice:
      copy.gangNotice = content;
      return {.done = "公告更新成功", .refresh = true};
    case AdminState::JoinLevel:
      // The floor is applied here too, so content that cannot be read, which parses as 0, still
      // gives 130.
      copy.gangJoinLimit = std::max(TypedJoinLevel(content), kLowestJoinLevel);
      return {.done = Cat("设置成功\n等级低于", copy.gangJoinLimit, "级的玩家将无法加入")};
  }
  // Reached only by a value outside the enum; the refusal without text still stops the write.
  return {.refusal = Refusal{}};
}

int TypedJoinLevel(std::string_view typed) { return ParseInt(Trim(typed)).value_or(0); }

std::optional<TransferTarget> ReadTransferTarget(std::string_view clipboard) {
  // Role ids are no longer ten characters long, as they were when the member view began to copy them.
  const MasterEntry entry = SplitMaster(Trim(clipboard));
  if (entry.id.empty() || entry.name.empty()) return std::nullopt;
  return TransferTarget{entry.name, entry.id};
}

}  // namespace biluo
