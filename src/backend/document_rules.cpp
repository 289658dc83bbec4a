#include "backend/document_rules.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <variant>

#include "engine/date_time.h"
#include "engine/json.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/documents.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

using Breach = std::optional<std::string>;

constexpr char kUnreadable[] = "共享数据无法读取，未保存";
constexpr char kTooLong[] = "共享数据过长，未保存";
constexpr char kOthersEntry[] = "不能修改其他玩家的数据";
constexpr char kOperatorsField[] = "不能修改由管理员设置的内容";
constexpr char kMastersOnly[] = "只有帮主才能修改帮会的设置";
constexpr char kOperatorsDocument[] = "公告由管理员维护";

// The game's clock is the server's in China's zone, and its dates are written without a zone.
constexpr TimeSpan kChinaOffset = TimeSpan::Hours(8);
// How far a game's clock may run ahead of the server's since it last asked for the time.
constexpr TimeSpan kClockSlack = TimeSpan::Hours(1);
// A room's age, in whole hours, from which nobody joins it and any writer drops it.
constexpr int kRoomGoneHours = 25;
constexpr int kFallbackMasterContribution = 1'000'001;  // makes a master when the notice names none present

std::optional<std::string> Unpacked(const std::string& text) {
  if (text.starts_with(kPackedMarkShort)) return EncryptionCode::TryDecompressString(text, kMaxDocumentBytes);
  if (text.size() > kMaxDocumentBytes) return std::nullopt;
  return text;
}

bool ListsWithin(const json::Value& value, size_t most) {
  if (value.type == json::Value::Type::Array && value.children.size() > most) return false;
  return std::ranges::all_of(value.children, [most](const json::Value& child) { return ListsWithin(child, most); });
}

// The write as its record, or the breach that keeps it out.
template <class Document>
std::variant<Document, std::string> ReadWritten(const PGSave& written, size_t mostEntries) {
  if (!written.playerData1.starts_with(kPackedMarkShort)) return kUnreadable;
  try {
    const std::string text = EncryptionCode::DecompressString(written.playerData1, kMaxDocumentBytes);
    if (!ListsWithin(json::Parse(text), mostEntries)) return kTooLong;
    return FromJson<Document>(text);
  } catch (const TooLargeError&) {
    return kTooLong;
  } catch (const CodecError&) {
    return kUnreadable;
  } catch (const json::Error&) {
    return kUnreadable;
  }
}

template <class Document>
Document ReadCurrent(const PGSave& current) {
  const auto text = Unpacked(current.playerData1);
  if (!text) return {};
  return TryFromJson<Document>(*text).value_or(Document{});
}

template <class Value>
bool Same(const Value& a, const Value& b) {
  return ToJson(a) == ToJson(b);
}

template <class Entry>
using KeyOf = std::function<std::string(const Entry&)>;
template <class Entry>
using Allowed = std::function<bool(const Entry& before, const Entry& after)>;

template <class Entry>
const Entry* Find(const std::vector<Entry>& entries, const KeyOf<Entry>& key, const std::string& wanted) {
  const auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return key(entry) == wanted; });
  return found == entries.end() ? nullptr : &*found;
}

// The first entry of each key: the one that every reader finds.
template <class Entry>
std::unordered_map<std::string, const Entry*> FirstOfEach(const std::vector<Entry>& entries, const KeyOf<Entry>& key) {
  std::unordered_map<std::string, const Entry*> first;
  for (const Entry& entry : entries) first.try_emplace(key(entry), &entry);
  return first;
}

// Whether the entries of everyone but `own` are all there and as they were, but for the changes that `allowed`
// lets through, and whether no entry of anyone else was added. With `mayRemove` others' entries may go.
template <class Entry>
bool OthersKept(const std::vector<Entry>& before, const std::vector<Entry>& after, const KeyOf<Entry>& key,
                const std::string& own, const Allowed<Entry>& allowed = nullptr,
                const std::function<bool(const Entry&)>& mayRemove = nullptr) {
  const auto was = FirstOfEach(before, key), now = FirstOfEach(after, key);
  for (const auto& [id, entry] : was) {
    if (id == own) continue;
    const auto kept = now.find(id);
    if (kept == now.end()) {
      if (mayRemove && mayRemove(*entry)) continue;
      return false;
    }
    if (!Same(*entry, *kept->second) && !(allowed && allowed(*entry, *kept->second))) return false;
  }
  return std::ranges::all_of(now, [&](const auto& entry) { return entry.first == own || was.contains(entry.first); });
}

// ---- The guild.

bool IsGuildMaster(const Gang& gang, const std::vector<std::string>& noticeMasters, const std::string& id) {
  const auto member = [&gang](const std::string& who) {
    return std::ranges::any_of(gang.gangNumberList, [&who](const GangGroup& entry) { return entry.id == who; });
  };
  if (std::ranges::any_of(noticeMasters, member)) {
    return member(id) && std::ranges::find(noticeMasters, id) != noticeMasters.end();
  }
  const auto rich = std::ranges::find_if(
      gang.gangNumberList, [](const GangGroup& entry) { return entry.allCon >= kFallbackMasterContribution; });
  return rich != gang.gangNumberList.end() && rich->id == id;
}

// The reset of every member's counts of the boss's cycle when a member opens it.
GangGroup OpenedCycle(GangGroup member, const std::string& attackMark) {
  member.cycleHit = member.dayHit = 0;
  member.cycleCount = member.dayCount = 0;
  member.aAttack = attackMark;
  return member;
}

Breach JudgeChange(const Gang& before, const Gang& after, const DocumentWriter& writer, const std::string& own) {
  if (!Sound(after)) return kUnreadable;
  if (IsGuildMaster(before, writer.noticeMasters, own)) return std::nullopt;
  const auto settings = [](const Gang& gang) {
    return std::tuple(gang.gangNickname, gang.gangIcon, gang.gangNotice, ToJson(gang.gangBuild), gang.gangJoinLimit,
                      gang.gangId, gang.gangCreatTime, gang.demotion);
  };
  if (settings(before) != settings(after)) return kMastersOnly;
  const bool opensBoss = before.mIndex <= 0 && after.mIndex == 1 && after.openBoss.size() > before.openBoss.size();
  const Allowed<GangGroup> reset = [opensBoss](const GangGroup& was, const GangGroup& now) {
    return opensBoss && Same(OpenedCycle(was, now.aAttack), now);
  };
  if (!OthersKept<GangGroup>(before.gangNumberList, after.gangNumberList, &GangGroup::id, own, reset)) {
    return kOthersEntry;
  }
  // Only the master spends the treasury, on buildings.
  if (after.gangGoldCurrent < before.gangGoldCurrent) return kMastersOnly;
  // The snapshot that the kill's rewards are ranked by is the guild as the killing write leaves it.
  if (after.old != before.old) {
    const auto text = Unpacked(after.old);
    const auto snapshot = text ? TryFromJson<Gang>(*text) : std::nullopt;
    const bool kill = before.mIndex > 0 && after.mIndex <= 0;
    if (!kill || !snapshot || !Same(snapshot->gangNumberList, after.gangNumberList)) return kOthersEntry;
  }
  const KeyOf<GangGroup> key = &GangGroup::id;
  const GangGroup* was = Find(before.gangNumberList, key, own);
  const GangGroup* now = Find(after.gangNumberList, key, own);
  // A member's standing is the master's to give.
  if (now && now->idt > (was ? was->idt : 1)) return kMastersOnly;
  return std::nullopt;
}

// ---- The bosses.

Breach JudgeChange(const WorldBoss& before, const WorldBoss& after, const DocumentWriter&, const std::string& own) {
  if (!Sound(after)) return kUnreadable;
  const auto set = [](const WorldBoss& boss) {
    return std::tuple(boss.sw, boss.sw2, boss.maxhp, boss.resetcd, boss.limitAttack, ToJson(boss.master),
                      boss.gangNotice, boss.gangJoinLimit, boss.gangId);
  };
  if (set(before) != set(after)) return kOperatorsField;
  // The opening day clears every fighter's counts of the cycle.
  const Allowed<GangGroup> reset = [](const GangGroup& was, const GangGroup& now) {
    GangGroup cleared = was;
    cleared.cycleCount = cleared.dayCount = 0;
    cleared.cycleHit = cleared.dayHit = 0;
    return Same(cleared, now);
  };
  // The first attack on an untouched boss starts a new list.
  const bool untouched = before.mIndex == 1 && std::ranges::none_of(before.gangNumberList, [](const GangGroup& f) {
                           return f.cycleCount > 0;
                         });
  const std::function<bool(const GangGroup&)> mayGo = [untouched](const GangGroup&) { return untouched; };
  if (!OthersKept<GangGroup>(before.gangNumberList, after.gangNumberList, &GangGroup::id, own, reset, mayGo)) {
    return kOthersEntry;
  }
  return std::nullopt;
}

Breach JudgeChange(const CityWolrdBoss& before, const CityWolrdBoss& after, const DocumentWriter&,
                   const std::string& own) {
  if (!Sound(after)) return kUnreadable;
  const auto set = [](const CityWolrdBoss& boss) {
    return std::tuple(boss.lv, boss.maxHp, boss.error, ToJson(boss.winNum));
  };
  if (set(before) != set(after)) return kOperatorsField;
  const KeyOf<CityGroup> key = [](const CityGroup& entry) { return Cat(entry.id); };
  if (!OthersKept(before.numberlist, after.numberlist, key, own)) return kOthersEntry;
  return std::nullopt;
}

Breach JudgeChange(const DeifyBase& before, const DeifyBase& after, const DocumentWriter&, const std::string& own) {
  const KeyOf<DeifyGroup> key = [](const DeifyGroup& entry) { return Cat(entry.id); };
  if (!OthersKept(before.numberlist, after.numberlist, key, own)) return kOthersEntry;
  return std::nullopt;
}

// ---- The team boss, the lobby and the free-for-all.

std::vector<PlayerHit> OthersHits(const BOSSItem& room, const std::string& own) {
  std::vector<PlayerHit> hits = room.lsp;
  std::erase_if(hits, [&own](const PlayerHit& hit) { return hit.id == own; });
  return hits;
}

bool RoomGone(const BOSSItem& room, int64_t now) {
  const auto created = DateTime::Parse(room.cTime);
  if (!created) return false;
  const DateTime clock = DateTime::FromEpoch(now) + kChinaOffset + kClockSlack;
  return (clock - *created).seconds >= int64_t{kRoomGoneHours} * 3600;
}

Breach JudgeChange(const TeamBoss& before, const TeamBoss& after, const DocumentWriter& writer,
                   const std::string& own) {
  if (!Sound(after)) return kUnreadable;
  const KeyOf<BOSSItem> key = [](const BOSSItem& room) { return room.captain.id; };
  // A member's fight adds his own hit, lowers the boss's share, and names him when it fells the boss.
  const Allowed<BOSSItem> fought = [&own](const BOSSItem& was, const BOSSItem& now) {
    if (!Same(OthersHits(was, own), OthersHits(now, own)) || now.mIndex > was.mIndex) return false;
    BOSSItem expected = was;
    expected.lsp = now.lsp;
    expected.mIndex = now.mIndex;
    if (was.kill.empty() && now.kill.starts_with(own + "+")) expected.kill = now.kill;
    return Same(expected, now);
  };
  const std::function<bool(const BOSSItem&)> gone = [now = writer.now](const BOSSItem& room) {
    return RoomGone(room, now);
  };
  if (!OthersKept(before.boss, after.boss, key, own, fought, gone)) return kOthersEntry;
  // The operators' switch of a room stays on whoever leads it.
  const auto rooms = FirstOfEach(before.boss, key);
  for (const BOSSItem& room : after.boss) {
    const auto was = rooms.find(room.captain.id);
    if (room.error && !(was != rooms.end() && was->second->error)) return kOperatorsField;
  }
  return std::nullopt;
}

Breach JudgeChange(const TeamALL& before, const TeamALL& after, const DocumentWriter&, const std::string& own) {
  if (before.error != after.error || before.Eexit != after.Eexit || before.Etransfer != after.Etransfer) {
    return kOperatorsField;
  }
  if (after.copyIndex < -1) return kUnreadable;
  // Each team takes the next id of the list: a lower count would hand out ids that teams hold.
  if (after.copyIndex < before.copyIndex) return kOthersEntry;
  const auto withoutOwn = [&own](TeamCopy team) {
    std::erase_if(team.numberList, [&own](const TeamPerson& person) { return person.id == own; });
    return team;
  };
  // Everyone may join or leave a team; its leader alone disbands it.
  const KeyOf<TeamCopy> key = &TeamCopy::id;
  const auto teamsBefore = FirstOfEach(before.teamList, key), teamsAfter = FirstOfEach(after.teamList, key);
  for (const TeamCopy& team : after.teamList) {
    const bool created = !teamsBefore.contains(team.id);
    if (created && (team.leader != own || !withoutOwn(team).numberList.empty())) return kOthersEntry;
  }
  for (const TeamCopy& was : before.teamList) {
    if (was.leader == own) continue;
    const auto now = teamsAfter.find(was.id);
    if (now == teamsAfter.end() || !Same(withoutOwn(was), withoutOwn(*now->second))) return kOthersEntry;
  }
  return std::nullopt;
}

bool IsBattleDay(int64_t now) {
  const DateTime china = DateTime::FromEpoch(now) + kChinaOffset;
  return china.DayOfWeek() == Weekday::Saturday || (china + kClockSlack).DayOfWeek() == Weekday::Saturday;
}

Breach JudgeChange(const ZhaTianBang& before, const ZhaTianBang& after, const DocumentWriter& writer,
                   const std::string& own) {
  if (!Sound(after)) return kUnreadable;
  const auto set = [](const ZhaTianBang& document) {
    return std::tuple(document.error, document.zha.sortType, document.yun.sortType, document.tang.sortType);
  };
  if (set(before) != set(after)) return kOperatorsField;
  // On match day the first reader computes the battle and empties the factions.
  if (!before.alreadyReset && after.alreadyReset && IsBattleDay(writer.now)) return std::nullopt;
  const auto result = [](const ZhaTianBang& document) {
    return std::tuple(ToJson(document.first), ToJson(document.second), ToJson(document.third), document.num,
                      ToJson(document.FirstStr), ToJson(document.SecondStr), ToJson(document.ThirdStr), document.round,
                      document.pk);
  };
  if (result(before) != result(after) || (after.alreadyReset && !before.alreadyReset)) return kOthersEntry;
  const KeyOf<SanGuoPerson> key = &SanGuoPerson::id;
  const SanGuo ZhaTianBang::*factions[] = {&ZhaTianBang::zha, &ZhaTianBang::yun, &ZhaTianBang::tang};
  for (const auto faction : factions) {
    if (!OthersKept((before.*faction).numberlist, (after.*faction).numberlist, key, own)) return kOthersEntry;
  }
  return std::nullopt;
}

// ---- The broadcast.

Breach JudgeChange(const SuoNaType& before, const SuoNaType& after, const DocumentWriter&, const std::string& own) {
  const auto set = [](const SuoNaType& document) {
    return std::tuple(document.error, document.prefix, document.suffix, ToJson(document.numberlist));
  };
  if (set(before) != set(after)) return kOperatorsField;
  if (before.radioID == after.radioID && before.effectiveTime == after.effectiveTime) return std::nullopt;
  // A listed patron's game announces its own player.
  const bool listed = std::ranges::any_of(after.numberlist, [&own](const std::string& entry) {
    const auto parts = Split(entry, "-");
    return parts.size() >= 3 && parts[2] == own;
  });
  if (!listed || after.radioID != own) return kOperatorsField;
  return std::nullopt;
}

template <class Document>
Breach Judge(const PGSave& current, const PGSave& written, size_t mostEntries,
             const std::function<Breach(const Document& before, const Document& after)>& judge) {
  const auto read = ReadWritten<Document>(written, mostEntries);
  if (const auto* breach = std::get_if<std::string>(&read)) return *breach;
  return judge(ReadCurrent<Document>(current), std::get<Document>(read));
}

}  // namespace

bool JudgedByGuildMasters(std::string_view account) {
  return std::ranges::any_of(kFixedAccounts, [account](const FixedAccount& fixed) {
    return fixed.name == account && fixed.type == AccountType::Guild;
  });
}

std::vector<std::string> NoticeMasterIds(std::string_view guildMasters) {
  std::vector<std::string> ids;
  for (const std::string& id : Split(Trim(guildMasters), "-")) {
    if (!Trim(id).empty()) ids.push_back(Trim(id));
  }
  return ids;
}

std::optional<std::string> DocumentRuleBreach(std::string_view account, const PGSave& current, const PGSave& written,
                                              const DocumentWriter& writer) {
  const std::string own = Cat(writer.roleId);
  const auto type = std::ranges::find(kFixedAccounts, account, &FixedAccount::name)->type;
  if (!HoldsSharedDocument(type)) return kOperatorsDocument;
  return VisitDocumentType(type, [&]<class Document>(std::type_identity<Document>) {
    const size_t mostEntries = std::is_same_v<Document, DeifyBase> ? kMaxDeifyEntries : kMaxDocumentEntries;
    return Judge<Document>(current, written, mostEntries, [&](const Document& before, const Document& after) {
      return JudgeChange(before, after, writer, own);
    });
  });
}

}  // namespace biluo
