// What the versions of a shared document cost, and taking back one writer's writes.
#include <random>

#include "backend/backend_fixture.h"
#include "backend/notice_draft.h"
#include "backend/service.h"
#include "engine/date_time.h"
#include "engine/numbers.h"
#include "protocol/documents.h"

namespace biluo {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kGuild[] = "GangAccount2";
constexpr int kGuildArea = 1;

// Letters and digits at random, which packing does not shrink: as long packed as plain.
std::string Noise(size_t length, unsigned seed) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::mt19937 dice(seed);
  std::string text(length, ' ');
  for (char& letter : text) letter = kAlphabet[dice() % kAlphabet.size()];
  return text;
}

// The smallest gift of a day, and the contribution that the game gives for it.
constexpr float kGift = 3e13f;
const int kGiftPoints = ToInt(kGift * 1e-8f);

class DocumentHistory : public BackendTest {
 protected:
  DocumentHistory() {
    ann = Join("ann");
    eve = Join("eve");
    Gang guild = FromJson<Gang>(backend->Operate().ShowDocument(kGuild, kGuildArea));
    guild.gangGoldCurrent = 1000;
    guild.gangNumberList = {{.nickname = "安", .id = Id(ann)}, {.nickname = "夜", .id = Id(eve)}};
    backend->Operate().ReplaceDocument(kGuild, kGuildArea, ToJson(guild));
  }

  static std::string Id(const PGData& login) { return Cat(login.roleInfo.roleId); }
  Gang Stored() { return FromJson<Gang>(backend->Operate().ShowDocument(kGuild, kGuildArea)); }
  GangGroup Member(const PGData& whose) {
    const Gang guild = Stored();
    return *std::ranges::find(guild.gangNumberList, Id(whose), &GangGroup::id);
  }
  int ChinaDay() const { return (DateTime::FromEpoch(now) + TimeSpan::Hours(8)).Day(); }

  // The guild as a game reads it, changed in the writer's own entry, and written over the version read.
  PCode Write(const PGData& writer, const std::function<void(Gang&, GangGroup&)>& change) {
    const PGData login = Login(kGuild, backend->ClientSettings().at(Cat("password.", kGuild)), kGuildArea);
    auto guild = FromJson<Gang>(EncryptionCode::DecompressString(login.roleInfo.playerData1));
    const auto own = std::ranges::find(guild.gangNumberList, Id(writer), &GangGroup::id);
    if (own == guild.gangNumberList.end()) {
      ADD_FAILURE() << Id(writer) << " is not listed";
      return {};
    }
    change(guild, *own);
    ++now;
    return WriteShared(kGuild, login, ToJson(guild), writer.token);
  }
  // One round of the guild boss, as the game books it: as often as the writer fights.
  PCode Round(const PGData& fighter, int points) {
    return Write(fighter, [points](Gang&, GangGroup& own) {
      ++own.allCount, ++own.cycleCount, ++own.dayCount;
      own.contribution += points;
      own.allCon += points;
    });
  }
  // The giver's gift of the day, stamped with the day on the game's clock.
  PCode Gift(const PGData& giver) {
    return Write(giver, [this](Gang& guild, GangGroup& own) {
      guild.gangGoldCurrent += static_cast<double>(kGift);
      own.nc = ChinaDay();
      own.contribution += kGiftPoints;
      own.allCon += kGiftPoints;
    });
  }
  PCode Rename(const PGData& writer, std::string name) {
    return Write(writer, [&name](Gang&, GangGroup& own) { own.nickname = std::move(name); });
  }

  // The bytes that the kept versions of a writer hold, texts and changes.
  int64_t HistoryBytesOf(const PGData& writer) {
    const std::unique_ptr<Store> store = OpenStore();
    int64_t bytes = 0;
    for (const DocumentVersionEntry& entry : store->DocumentHistory(kGuild, kGuildArea)) {
      if (entry.author != writer.roleInfo.roleId) continue;
      if (const auto text = store->DocumentAt(kGuild, kGuildArea, entry.version))
        bytes += std::ssize(text->playerData1);
      bytes += std::ssize(store->DocumentChange(kGuild, kGuildArea, entry.version).value_or(""));
    }
    return bytes;
  }
  int64_t DatabaseBytes() {
    return static_cast<int64_t>(std::filesystem::file_size(Backend::DatabaseFile(folder.path())));
  }

  PGData ann, eve;
};

// The attack that filled a disk, a member renaming himself to a text of 2.9 MB sixty times over, is refused outright.
// What the rules let him do costs his budget alone: in a guild of a thousand members, each rename of his own name makes
// a version as large as the guild, and sixty of them stay within his budget and grow the database by a few MB;
// another's versions all stay, restorable.
TEST_P(DocumentHistory, OneWritersLargeRewritesCostHisBudgetAndNotTheDisk) {
  const PCode attack = Rename(eve, Noise(2'900'000, 0));
  EXPECT_EQ(attack.code, "422");
  EXPECT_EQ(attack.message, "共享数据过长，未保存");

  Gang guild = Stored();
  for (int member = 0; member < 1000; ++member) {
    guild.gangNumberList.push_back({.nickname = Noise(256, 1000 + member), .id = Cat(900'000 + member)});
  }
  backend->Operate().ReplaceDocument(kGuild, kGuildArea, ToJson(guild));
  ASSERT_EQ(Round(ann, 50).code, "200");
  const int annsVersion = backend->Operate().DocumentHistory(kGuild, kGuildArea).front().version;
  const int64_t packed = std::ssize(OpenStore()->ReadDocument(kGuild, kGuildArea)->playerData1);
  Reopen();
  const int64_t before = GetParam() == Engine::Sqlite ? DatabaseBytes() : 0;
  constexpr int kRewrites = 60;
  for (int rewrite = 0; rewrite < kRewrites; ++rewrite) {
    ASSERT_EQ(Rename(eve, Noise(256, rewrite)).code, "200") << rewrite;
  }
  // Kept whole, his versions would hold many budgets.
  const int64_t unbudgeted = kRewrites * packed;
  ASSERT_GT(unbudgeted, 4 * kWriterHistoryBytes);
  RecordProperty("unbudgeted bytes", Cat(unbudgeted));
  EXPECT_LE(HistoryBytesOf(eve), kWriterHistoryBytes);
  EXPECT_EQ(backend->Operate().DocumentHistory(kGuild, kGuildArea).front().author, eve.roleInfo.roleId)
      << "each of his writes is still listed";
  if (GetParam() == Engine::Sqlite) {
    Reopen();  // which folds the log into the file
    const int64_t grown = DatabaseBytes() - before;
    EXPECT_LT(grown, 10 << 20);
    RecordProperty("grown bytes", Cat(grown));
  }
  backend->Operate().RestoreDocument(kGuild, kGuildArea, annsVersion);
  const Gang restored = Stored();
  EXPECT_EQ(restored.gangNumberList.size(), 1002u);
  EXPECT_EQ(restored.gangNumberList.at(1).nickname, "夜");
  EXPECT_EQ(restored.gangNumberList.at(0).contribution, 50);
}

// Eve renames herself, fights and gives, and lowers nothing of the others'; ann and bob give and fight meanwhile.
// Taking back eve's writes from the moment of her first leaves her entry as it was, her gift out of the treasury, and
// every write of the others in.
TEST_P(DocumentHistory, UndoingOneWriterKeepsEveryoneElsesLaterWrites) {
  const PGData bob = Join("bob");
  Gang guild = Stored();
  guild.gangNumberList.push_back({.nickname = "博", .id = Id(bob)});
  backend->Operate().ReplaceDocument(kGuild, kGuildArea, ToJson(guild));
  ASSERT_EQ(Round(ann, 10).code, "200");

  now += 60;
  const int since = now;
  ASSERT_EQ(Rename(eve, Noise(256, 1)).code, "200");
  ASSERT_EQ(Gift(ann).code, "200");
  ASSERT_EQ(Rename(eve, "恶人").code, "200");
  ASSERT_EQ(Round(bob, 100).code, "200");
  // Her own contribution, which her rounds raise, and her gift of the day: all of it goes.
  ASSERT_EQ(Round(eve, 100).code, "200");
  ASSERT_EQ(Gift(eve).code, "200");
  backend->Operate().EditDocument(kGuild, kGuildArea, R"({"gangNotice":"维护"})");

  const UndoneWrites outcome = backend->Operate().UndoWriter(kGuild, kGuildArea, eve.roleInfo.roleId, since);
  EXPECT_EQ(outcome.undone.size(), 4u);
  EXPECT_EQ(outcome.reapplied.size(), 3u) << "ann's gift, bob's round and the operator's notice";
  EXPECT_THAT(outcome.leftOut, IsEmpty());
  const Gang undone = Stored();
  EXPECT_DOUBLE_EQ(undone.gangGoldCurrent, 1000 + static_cast<double>(kGift));
  EXPECT_EQ(undone.gangNotice, "维护");
  ASSERT_EQ(undone.gangNumberList.size(), 3u);
  EXPECT_EQ(undone.gangNumberList[0].contribution, 10 + kGiftPoints);
  EXPECT_EQ(undone.gangNumberList[0].nc, ChinaDay());
  EXPECT_EQ(ToJson(undone.gangNumberList[1]), ToJson(GangGroup{.nickname = "夜", .id = Id(eve)}));
  EXPECT_EQ(undone.gangNumberList[2].contribution, 100);
  EXPECT_EQ(Round(ann, 5).code, "200") << "games write over the outcome as over any version";

  EXPECT_THROW(backend->Operate().UndoWriter(kGuild, kGuildArea, eve.roleInfo.roleId, now + 1), std::invalid_argument)
      << "nothing of hers since";
  EXPECT_THROW(backend->Operate().UndoWriter(kGuild, kGuildArea, 99, 0), std::invalid_argument) << "no such writer";
}

// Eve gives the largest gift there is and ann gives after her: taking back eve's writes takes her gold out of the
// treasury, and ann's gift, made over a treasury that held eve's, is applied again as the gift it was.
TEST_P(DocumentHistory, AGiftMadeAfterAnUndoneWritersGiftStaysTheGiftItWas) {
  const auto give = [this](const PGData& giver, double gold) {
    return Write(giver, [this, gold](Gang& guild, GangGroup& own) {
      const int points = ToInt(static_cast<float>(gold) * 1e-8f);
      guild.gangGoldCurrent += gold;
      own.nc = ChinaDay();
      own.contribution += points;
      own.allCon += points;
    });
  };
  now += 60;
  const int since = now;
  ASSERT_EQ(give(eve, 1e17).code, "200");
  ASSERT_EQ(give(ann, static_cast<double>(kGift)).code, "200");

  const UndoneWrites outcome = backend->Operate().UndoWriter(kGuild, kGuildArea, eve.roleInfo.roleId, since);
  EXPECT_THAT(outcome.leftOut, IsEmpty());
  EXPECT_EQ(outcome.reapplied.size(), 1u);
  const Gang undone = Stored();
  EXPECT_NEAR(undone.gangGoldCurrent, 1000 + static_cast<double>(kGift), 1e-3 * static_cast<double>(kGift));
  EXPECT_EQ(undone.gangNumberList[0].contribution, kGiftPoints);
  EXPECT_EQ(undone.gangNumberList[1].contribution, 0);
}

// A newcomer joins and the master promotes him; taking back the newcomer's writes takes his entry, so the promotion no
// longer fits, and is left out, and said so.
TEST_P(DocumentHistory, AWriteThatNoLongerFitsIsLeftOutAndSaid) {
  auto notice = FromJson<NoticeDraft>(backend->Operate().ShowNotice(kGuildArea));
  notice.guildMasters = Id(ann);
  backend->Operate().PublishNotice(kGuildArea, ToJson(notice));
  const PGData mal = Join("mal");
  now += 60;
  const int since = now;
  const PGData login = Login(kGuild, backend->ClientSettings().at(Cat("password.", kGuild)), kGuildArea);
  auto guild = FromJson<Gang>(EncryptionCode::DecompressString(login.roleInfo.playerData1));
  guild.gangNumberList.push_back({.nickname = "新", .id = Id(mal)});
  ASSERT_EQ(WriteShared(kGuild, login, ToJson(guild), mal.token).code, "200");
  ASSERT_EQ(Write(ann, [&](Gang& guild, GangGroup&) { guild.gangNumberList.back().idt = 6; }).code, "200");
  ASSERT_EQ(Gift(ann).code, "200");

  const UndoneWrites outcome = backend->Operate().UndoWriter(kGuild, kGuildArea, mal.roleInfo.roleId, since);
  ASSERT_EQ(outcome.leftOut.size(), 1u);
  EXPECT_THAT(outcome.leftOut[0], HasSubstr(Cat("role ", ann.roleInfo.roleId)));
  EXPECT_THAT(outcome.leftOut[0], HasSubstr(Cat("has no entry ", Id(mal))));
  EXPECT_EQ(outcome.reapplied.size(), 1u);
  EXPECT_EQ(Stored().gangNumberList.size(), 2u);
  EXPECT_DOUBLE_EQ(Stored().gangGoldCurrent, 1000 + static_cast<double>(kGift));
}

// A game writes a document a few times a minute, as often as its player fights; a writer past the rate is refused
// until the period ends.
TEST_P(DocumentHistory, AWriterPastTheRateIsRefusedUntilThePeriodEnds) {
  const int start = now;
  for (int write = 0; write < kSharedWritesPerWriter; ++write) ASSERT_EQ(Round(ann, 1).code, "200") << write;
  const PCode refused = Round(ann, 1);
  EXPECT_EQ(refused.code, "429");
  EXPECT_EQ(refused.message, "共享数据写入过于频繁，请稍后再试");
  EXPECT_EQ(Round(eve, 1).code, "200") << "another writer is not braked";
  now = start + kSharedWritePeriodSeconds + 1;
  EXPECT_EQ(Round(ann, 1).code, "200");
  EXPECT_EQ(Member(ann).contribution, kSharedWritesPerWriter + 1);
  EXPECT_EQ(Member(eve).contribution, 1);
}

ON_EVERY_ENGINE(DocumentHistory);

}  // namespace
}  // namespace biluo
