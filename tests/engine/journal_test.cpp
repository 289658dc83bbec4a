#include "engine/journal.h"

#include <gmock/gmock.h>

#include <fstream>

#include "engine/files.h"
#include "engine/strings.h"

namespace biluo {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// A snapshot of some length, and the versions that follow it: each copies most of it and changes a little.
class SnapshotLogTest : public testing::Test {
 protected:
  TemporaryFolder folder;
  const fs::path log = folder.path() / "log";
  const std::string snapshot = Repeat("0123456789abcdef", 256);
  SnapshotLog writer{log};

  void SetUp() override {
    const std::string_view whole = snapshot;
    writer.Begin(std::span(&whole, 1));
  }

  // The snapshot with `bytes` in place of its stretch at `at`.
  std::string Version(size_t at, const std::string& bytes) const {
    return Cat(snapshot.substr(0, at), bytes, snapshot.substr(at + bytes.size()));
  }
  bool Append(size_t at, const std::string& bytes) {
    const Stretch file[] = {Stretch::Copied(0, at), Stretch::Own(bytes),
                            Stretch::Copied(at + bytes.size(), snapshot.size() - at - bytes.size())};
    return writer.Append(file);
  }
  // What a reader makes of the log, the newest first.
  std::vector<std::string> Read(const std::string& against) const {
    const std::vector<SnapshotLog::Record> records = SnapshotLog::Records(log, against);
    std::vector<std::string> files;
    for (size_t newest = records.size(); newest > 0; --newest) {
      files.push_back(SnapshotLog::Rebuild(against, std::span(records).first(newest)).value_or("does not fit"));
    }
    return files;
  }
  std::vector<std::string> Read() const { return Read(snapshot); }
};

TEST_F(SnapshotLogTest, EachRecordGivesItsWholeFileTheNewestFirst) {
  EXPECT_THAT(Read(), IsEmpty());
  ASSERT_TRUE(Append(100, "first"));
  ASSERT_TRUE(Append(4000, "second"));
  EXPECT_THAT(Read(), ElementsAre(Version(4000, "second"), Version(100, "first")));
  EXPECT_EQ(writer.appended(), 2u);
}

// A kill, or a power cut, at any byte of a record's write leaves the record before it; so does damage to the newest,
// and damage to an older one leaves what came before that.
TEST_F(SnapshotLogTest, ATornOrDamagedRecordGivesWayToTheOneBefore) {
  ASSERT_TRUE(Append(100, "first"));
  const std::string before = ReadFile(log).value();
  ASSERT_TRUE(Append(4000, "second"));
  const std::string after = ReadFile(log).value();
  const size_t start = std::ranges::mismatch(before, after).in1 - before.begin();
  const size_t length = after.find_last_not_of('\0') + 1 - start;
  const std::vector<std::string> first = {Version(100, "first")};
  for (const size_t written : {size_t{0}, size_t{1}, size_t{71}, size_t{72}, length / 2, length - 1}) {
    SCOPED_TRACE(written);
    WriteFile(log, Cat(after.substr(0, start + written), before.substr(start + written)));
    EXPECT_EQ(Read(), first);
  }
  const struct {
    size_t at;
    std::vector<std::string> read;
  } damages[] = {{start + 40, first}, {start + length - 1, first}, {30, {}}, {before.find_last_not_of('\0'), {}}};
  for (const auto& [at, read] : damages) {
    SCOPED_TRACE(at);
    std::string damaged = after;
    damaged[at] ^= 0x20;
    WriteFile(log, damaged);
    EXPECT_EQ(Read(), read);
  }
}

// Another snapshot, or the same bytes written again, begin the log anew: what was logged against the last one is no
// longer read, even where it lies beyond the records of the new one.
TEST_F(SnapshotLogTest, ALogMadeAgainstAnotherSnapshotIsIgnored) {
  for (const char* change : {"one", "two", "three"}) ASSERT_TRUE(Append(200, change));
  EXPECT_THAT(Read(Version(0, "another")), IsEmpty());
  const std::string_view whole = snapshot;
  writer.Begin(std::span(&whole, 1));
  EXPECT_THAT(Read(), IsEmpty());
  ASSERT_TRUE(Append(300, "anew"));
  EXPECT_THAT(Read(), ElementsAre(Version(300, "anew")));
}

// A record whose own bytes would pass a share of the file is not worth its room, and one that does not fit the room
// left is refused: in both cases nothing is written, and the snapshot is to be written instead.
TEST_F(SnapshotLogTest, ARecordTooLargeForItsShareOrItsRoomIsRefused) {
  EXPECT_FALSE(Append(0, std::string(snapshot.size() / SnapshotLog::kShareOfTheFile + 1, 'x')));
  const std::string change(snapshot.size() / SnapshotLog::kShareOfTheFile, 'y');
  size_t appended = 0;
  while (Append(0, change)) ++appended;
  EXPECT_GT(appended, 20u);
  EXPECT_EQ(Read().size(), appended);
  EXPECT_EQ(Read().front(), Version(0, change));
  SnapshotLog unbegun(folder.path() / "other");
  const Stretch copy[] = {Stretch::Copied(0, 10)};
  EXPECT_FALSE(unbegun.Append(copy));
}

// A log that another hand removed or replaced would keep a record where no reader looks.
TEST_F(SnapshotLogTest, ALogReplacedSinceItWasOpenedTakesNoRecord) {
  ASSERT_TRUE(Append(100, "first"));
  fs::rename(log, folder.path() / "moved");
  EXPECT_FALSE(Append(200, "second"));
  WriteFile(log, ReadFile(folder.path() / "moved").value());
  EXPECT_FALSE(Append(200, "second"));
  const std::string_view whole = snapshot;
  writer.Begin(std::span(&whole, 1));
  EXPECT_TRUE(Append(200, "second"));
  EXPECT_THAT(Read(), ElementsAre(Version(200, "second")));
}

// A record copies what the records before it wrote as their own, so that it holds only what is new; a copy from
// anywhere else in the log, as from beyond a record that a later one replaced, makes nothing.
TEST_F(SnapshotLogTest, ARecordCopiesWhatTheRecordsBeforeItWrote) {
  std::vector<uint64_t> ownAt;
  const Stretch first[] = {Stretch::Own("first"), Stretch::Copied(5, snapshot.size() - 5)};
  ASSERT_TRUE(writer.Append(first, &ownAt));
  ASSERT_EQ(ownAt.size(), 2u);
  const uint64_t at = ownAt[0];
  const Stretch second[] = {Stretch::Logged(at, 5), Stretch::Own("second"), Stretch::Logged(at + 1, 4),
                            Stretch::Copied(15, snapshot.size() - 15)};
  ASSERT_TRUE(writer.Append(second, &ownAt));
  EXPECT_THAT(Read(), ElementsAre(Cat("firstsecondirst", snapshot.substr(15)), Version(0, "first")));

  const std::vector<SnapshotLog::Record> records = SnapshotLog::Records(log, snapshot);
  // The first record's head, the room after it, and this record's own bytes.
  for (const uint64_t from : {uint64_t{0}, uint64_t{4000}, ownAt[1]}) {
    SCOPED_TRACE(from);
    std::vector<SnapshotLog::Record> changed = records;
    std::string& payload = changed.back().payload;
    for (int byte = 0; byte < 8; ++byte) payload[1 + byte] = static_cast<char>(from >> (8 * byte));
    EXPECT_EQ(SnapshotLog::Rebuild(snapshot, changed), std::nullopt);
  }
}

TEST(SnapshotLog, APayloadThatDoesNotFitTheSnapshotOrItsLengthRebuildsNothing) {
  const auto rebuilt = [](const std::string& payload, uint64_t fileSize) {
    const SnapshotLog::Record records[] = {{.at = 0, .payload = payload, .fileSize = fileSize}};
    return SnapshotLog::Rebuild("0123456789", records);
  };
  std::string copy(17, '\0');
  copy[9] = 20;  // 20 bytes from the start of a snapshot of 10
  EXPECT_EQ(rebuilt(copy, 20), std::nullopt);
  EXPECT_EQ(rebuilt(std::string(1, '\x07'), 0), std::nullopt);
  EXPECT_EQ(rebuilt("", 0), "");
  std::string own = std::string(1, '\x01') + std::string(8, '\0') + "abc";
  own[1] = 3;  // three bytes of its own
  EXPECT_EQ(rebuilt(own, 3), "abc");
  EXPECT_EQ(rebuilt(own, 4), std::nullopt) << "a record that makes another length than it says";
}

}  // namespace
}  // namespace biluo
