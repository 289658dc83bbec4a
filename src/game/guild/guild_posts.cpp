/*
 * Ranks the members by their hits in the last-kill snapshot, hands out the five limited posts and
 * answers questions about who holds what. GetPost fills the lists in GuildPosts, and the other
 * lookups only read them, so it has to run before a post, factor or label can appear. Posts are
 * passed around as an index from 0, the highest, which selects both the list of holders and the
 * row of the table. Masters stand outside this ranking: they come from the guild document and are
 * labelled ahead of any earned post.
 */
#include "game/guild/guild_posts.h"

#include <algorithm>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/guild/guild_document.h"

namespace biluo {
namespace {

struct Post {
  int places;
  std::string_view colour, label, title;
  float factor;
  std::string_view percent;
};

// The order is the rank: the same index selects the list in GuildPosts::holders, so rows cannot be
// moved alone. There are 46 places in all.
constexpr std::array<Post, kEarnedPosts> kPosts = {{
    {2, "#ee0099", "护法", "护法", 1.08f, "8%"},
    {5, "#ff00ff", "长老", "长老", 1.06f, "6%"},
    {7, "#FFFF00", "堂主", "堂主", 1.04f, "4%"},
    {12, "#1e90ff", "精英", "精英", 1.02f, "2%"},
    {20, "#66ccff", "内门", "内门弟子", 1.01f, "1%"},
}};

constexpr int kMostRanked = 61;  // members walked by one assignment

}  // namespace

// With empty lists, non-masters 1 and 2 take post 0, 3 to 7 post 1, 8 to 14 post 2, 15 to 26 post
// 3 and 27 to 46 post 4. Later ones find every list full and get nothing.
void GetPost(GuildPosts& posts, const Gang& gang) {
  if (gang.old.empty()) return;
  const auto snapshot = Getgangdata(gang.old);
  if (!snapshot) return;
  std::vector<GangGroup> ranked = snapshot->gangNumberList;
  // Stable, so members with equal hits keep their order in the snapshot and the earlier one gets
  // the better post.
  std::ranges::stable_sort(ranked, std::ranges::greater(), &GangGroup::cycleHit);
  const std::string masters = Join(gang.Master, "");
  int walked = 0;
  for (const GangGroup& member : ranked) {
    if (walked == kMostRanked) break;
    // Skipped before the count, so a master uses up neither a place nor one of the ranks walked.
    if (Contains(masters, member.id)) continue;
    ++walked;
    for (int post = 0; post < kEarnedPosts; ++post) {
      auto& holders = posts.holders[post];
      if (std::ssize(holders) < kPosts[post].places) {
        holders.push_back(member.id);
        break;
      }
    }
  }
}

std::optional<int> EarnedPost(const GuildPosts& posts, std::string_view id) {
  for (int post = 0; post < kEarnedPosts; ++post) {
    if (std::ranges::find(posts.holders[post], id) != posts.holders[post].end()) return post;
  }
  return std::nullopt;
}

float PostFactor(const GuildPosts& posts, std::string_view id) {
  const auto post = EarnedPost(posts, id);
  return post ? kPosts[*post].factor : 1.f;
}

std::string PostStatusLine(const GuildPosts& posts, std::string_view id, std::string_view guildName) {
  const auto post = EarnedPost(posts, id);
  if (!post) return "";
  const Post& row = kPosts[*post];
  return Cat("\n帮派职务:<color=", row.colour, ">", Literal(guildName), "</color>", row.title, ":全属性+", row.percent);
}

std::string PostLabel(const Gang& gang, const GuildPosts& posts, std::string_view id) {
  const auto masters = MasterIds(gang);
  if (!masters.empty() && masters.front() == id) return "<color=red>帮主</color>";
  if (std::ranges::find(masters, id) != masters.end()) return "<color=orange>副帮主</color>";
  const auto post = EarnedPost(posts, id);
  if (!post) return "帮众";
  return Cat("<color=", kPosts[*post].colour, ">", kPosts[*post].label, "</color>");
}

bool IsMaster(const Gang& gang, std::string_view playerId) {
  const auto masters = MasterIds(gang);
  if (std::ranges::find(masters, playerId) == masters.end()) return false;
  return std::ranges::any_of(masters, [&gang](const std::string& id) { return HasMember(gang, id); });
}

}  // namespace biluo
