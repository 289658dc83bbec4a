#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <span>

#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/player_info.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/record_json.h"
#include "game/items/equipment_generation.h"
#include "game/items/knapsack.h"
#include "game/ui/ui_manager.h"
#include "protocol/encryption_code.h"
#include "support/file_permissions.h"
#include "support/game_test.h"
#include "support/veteran.h"

// While set, syncing a file's data fails as a disk that cannot write would; otherwise it is the system's own.
std::atomic<bool> dataSyncFails{false};
extern "C" int fdatasync(int descriptor) {
  if (!dataSyncFails) return static_cast<int>(syscall(SYS_fdatasync, descriptor));
  errno = EIO;
  return -1;
}

namespace biluo {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public GameTest {
 protected:
  fs::path File(const std::string& name = "data2.xml") const { return game.dataFolder() / name; }
  std::string Bytes() const { return ReadFile(File()).value(); }

  void SaveWithGold(float gold) {
    player().gold = gold;
    ASSERT_TRUE(SaveGame());
  }
  float GoldAfterRestart() {
    game.Start();
    return player().gold;
  }
  // A kill: the files stay as they are, without the whole write that an end makes.
  float GoldAfterAKill() {
    const std::string file = Bytes(), log = ReadFile(File("data2.journal")).value();
    game.Stop();
    WriteFile(File(), file);
    WriteFile(File("data2.journal"), log);
    return GoldAfterRestart();
  }
};

std::string WithPlayerText(std::string file, const std::string& text) {
  const std::string opening = "<mission Player=\"1\">";
  const size_t start = file.find(opening) + opening.size();
  return file.replace(start, file.find('<', start) - start, text);
}

TEST_F(SaveFileTest, KeepsThePlayerAndTheBagEvenWithASeparatorInAName) {
  player().nickName = "井#号";
  GiveStarterEquipment(Slot::Ring, 60, 0);
  Bag().Give({NewItem("牛排"), 12});
  SaveWithGold(4321);
  EXPECT_THAT(Bytes(), testing::ContainsRegex("<PLAYER>.*<messages id=\"1\">.*<contents Equipment=\"2\">H4sI.*"
                                              "<mission Player=\"1\">H4sI.*<mission Bag=\"3\">H4sI"));

  EXPECT_EQ(GoldAfterRestart(), 4321);
  EXPECT_EQ(Bag().Count("牛排"), 12);
  ASSERT_EQ(Bag().equipmentList.size(), 1u);
  EXPECT_THAT(Bag().equipmentList[0]->madein, HasSubstr("井#号"));
}

// The save reads only the stacks and the pieces that the bag says changed; in a test it also reads the others, and one
// changed without the bag's knowing, which the game would save with its old text, fails the save.
TEST_F(SaveFileTest, AnEntryChangedInPlaceIsSavedOnlyOnceTheBagIsTold) {
  Bag().Give({NewItem("牛排"), 12});
  GiveStarterEquipment(Slot::Ring, 60, 0);
  ASSERT_TRUE(SaveGame());
  const ItemPtr steaks = Bag().FindItem("牛排");
  Equipment& ring = *Bag().equipmentList.front();
  Equipment& worn = player().equipmentlist[Slot::Weapon];
  const struct {
    const char* entry;
    std::function<void()> change, tell;
  } cases[] = {
      {"a stack", [&] { steaks->count = 3; }, [&] { Bag().NoteChange(*steaks); }},
      {"a piece of the bag", [&] { ring.level = 61; }, [&] { Bag().NoteChange(ring); }},
      {"a worn piece", [&] { worn.intensifyLV = 4; }, [&] { Bag().NoteChange(worn); }},
  };
  for (const auto& [entry, change, tell] : cases) {
    change();
    EXPECT_THROW(SaveGame(), std::logic_error) << entry;
    tell();
    ASSERT_TRUE(SaveGame()) << entry;
  }
  game.Start();
  EXPECT_EQ(Bag().Count("牛排"), 3);
  EXPECT_EQ(Bag().equipmentList.front()->level, 61);
  EXPECT_EQ(player().equipmentlist[Slot::Weapon].intensifyLV, 4);
}

// The file laid out by hand, each record's text made on its own: what old saves and the cloud copies hold.
std::string PlainFile(const Player& player, const Knapsack& bag) {
  std::string equipment, items;
  for (const auto& piece : bag.equipmentList) equipment += EquipmentToJson(*piece) + "#";
  for (const auto& item : bag.itemList) items += ItemToJson(*item) + "#";
  return Cat("<?xml version=\"1.0\"?>\n<PLAYER>\n  <messages id=\"1\">\n    <contents Equipment=\"2\">",
             EncryptionCode::CompressString(equipment), "</contents>\n    <mission Player=\"1\">",
             EncryptionCode::CompressString(PlayerToJson(player)), "</mission>\n    <mission Bag=\"3\">",
             EncryptionCode::CompressString(items), "</mission>\n  </messages>\n</PLAYER>\n");
}

// The file with each packed text unpacked. How the texts are deflated may change; what they hold may not.
std::string Unpacked(std::string file) {
  // A text may hold packed texts of its own, which are left as they are.
  for (size_t start = file.find(kPackedHeader); start != file.npos;) {
    const size_t end = file.find('<', start);
    const std::string text = EncryptionCode::DecompressString(file.substr(start, end - start));
    file.replace(start, end - start, text);
    start = file.find(kPackedHeader, start + text.size());
  }
  return file;
}

using LateGameSaveTest = UnstartedGameTest;
using Change = std::pair<const char*, std::function<void()>>;

// Saves once, then after each change in turn, and reads the file as the plain layout would hold it.
void ExpectEachWrittenOnTheNextSave(std::span<const Change> changes) {
  ASSERT_TRUE(SaveGame());
  for (const auto& [change, apply] : changes) {
    apply();
    ASSERT_TRUE(SaveGame());
    EXPECT_EQ(Unpacked(PlayerInfo::NewestBytes().value()), Unpacked(PlainFile(CurrentPlayer(), Bag()))) << change;
  }
}

TEST_F(LateGameSaveTest, AFullBagIsWrittenExactlyInThePlainLayoutAndAgainAfterAChange) {
  StartVeteran(game, 500, 700);
  const float amounts[] = {0.1f, 1e-45f, -0.f, 99999.f, 100000.f, 123456.f, 16777217.f, 3.4028235e38f, -2.5e-7f};
  Equipment& piece = player().equipmentlist[Slot::Weapon];
  for (int index = 0; const float amount : amounts) {
    piece.madein = Cat("井#号 \"\\\n\x01 ", index++);
    piece.level = amount;
    Bag().NoteChange(piece);
    Bag().equipmentList.push_back(std::make_shared<Equipment>(piece));
  }
  while (Bag().equipmentList.size() < player().log.maxBagCount) {
    Bag().equipmentList.push_back(std::make_shared<Equipment>(player().equipmentlist[Slot::Ring]));
  }
  player().nickName = "云#无涯\t";
  player().gold = 1e30f;
  player().exp = 0.3f;
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(SaveGame());
    EXPECT_EQ(Unpacked(PlayerInfo::NewestBytes().value()), Unpacked(PlainFile(player(), Bag())));
    player().exp = 0.7f;
    // Changes in place, to pieces that the last save wrote: -0 and 0 are equal, yet written differently.
    Bag().equipmentList[3]->madein = "另一个#";
    Bag().equipmentList[2]->level = 0.f;
    Bag().NoteChange(*Bag().equipmentList[3]);
    Bag().NoteChange(*Bag().equipmentList[2]);
  }
}

// Each change to the bag's list, saved after the one before: whatever a rule does to it, the file holds the list.
TEST_F(LateGameSaveTest, EveryChangeToTheBagIsWrittenOnTheNextSave) {
  StartVeteran(game, 500, 700);
  std::vector<ItemPtr>& items = Bag().itemList;
  ASSERT_GT(items.size(), 200u);
  const ItemPtr gained = std::make_shared<Item>(*items[7]);
  gained->id = "新得#的";
  const Change changes[] = {
      {"a count in place",
       [&] {
         Bag().Give({items[150], 1});
       }},
      {"the same count back", [&] { Bag().Take(items[150], 1); }},
      {"a text changed within its length",
       [&] {
         items[90]->id.back() ^= 1;
         Bag().NoteChange(*items[90]);
       }},
      {"a letter moved from one text to the next",
       [&] {
         items[90]->gemid.insert(0, 1, items[90]->id.back());
         items[90]->id.pop_back();
         Bag().NoteChange(*items[90]);
       }},
      {"two swapped", [&] { std::swap(items[3], items[180]); }},
      {"one gained", [&] { items.insert(items.begin() + 40, gained); }},
      {"the gained one changed and held twice",
       [&] {
         gained->count = 99;
         Bag().NoteChange(*gained);
         items.push_back(gained);
       }},
      {"one used up", [&] { items.erase(items.begin() + 41); }},
      {"one replaced at the same place",
       [&] {
         Bag().NoteChange(*items[60]);
         items[60] = std::make_shared<Item>(*items[61]);
         Bag().NoteChange(*items[60]);
       }},
      {"one grown longer than a run",
       [&] {
         items[100]->introduce = Repeat("长", 7000);
         Bag().NoteChange(*items[100]);
       }},
      {"and short again",
       [&] {
         items[100]->introduce.clear();
         Bag().NoteChange(*items[100]);
       }},
      {"the last removed", [&] { items.pop_back(); }},
      {"all sold", [&] { items.clear(); }},
      {"one again", [&] { items.push_back(gained); }},
  };
  ExpectEachWrittenOnTheNextSave(changes);
}

// The same for the player's records and lists, changed in place deep inside them, as the rules change them.
TEST_F(LateGameSaveTest, EveryChangeToThePlayerIsWrittenOnTheNextSave) {
  StartVeteran(game, 500, 700);
  const Change changes[] = {
      {"a worn piece's field",
       [&] {
         player().equipmentlist[Slot::Weapon].level += 1;
         Bag().NoteChange(player().equipmentlist[Slot::Weapon]);
       }},
      {"a gem of a slot", [&] { player().E3hole[2].hole1 = 7; }},
      {"zero for minus zero", [&] { player().E3hole[2].hole1 = -0.f; }},
      {"and back", [&] { player().E3hole[2].hole1 = 0.f; }},
      {"a list grown", [&] { player().chesslog.push_back(3); }},
      {"an entry of it", [&] { player().chesslog.back() = 4; }},
      {"a text in a list", [&] { player().vl.push_back("礼#包"); }},
      {"the partner's record", [&] { player().pc.killdog += 1; }},
      {"a record's count", [&] { player().activity.godreachCount += 1; }},
      // The numbers that change after each fight, which stand apart in the packed text, again and again.
      {"the gold", [&] { player().gold += 17; }},
      {"the gold and a count further on", [&] { player().gold += 17, player().killDogCount += 1; }},
      {"the same again", [&] { player().gold += 17, player().killDogCount += 1; }},
      {"and one of them longer", [&] { player().gold *= 1000, player().killDogCount += 1; }},
      {"a name", [&] { player().nickName = "云#无涯"; }},
      {"a long text", [&] { player().nickName = Repeat("长", 400); }},
      {"nothing", [] {}},
  };
  ExpectEachWrittenOnTheNextSave(changes);
}

// A save after a small change is a record in the log beside the file, which stays as it was; every reader takes the
// newest save, and a game that ends writes it whole, so that the file alone holds it.
TEST_F(SaveFileTest, TheLogTakesSmallSavesEveryReaderReadsTheNewestAndAnEndLeavesItWhole) {
  SaveWithGold(1);
  const std::string whole = Bytes();
  for (const float gold : {2.f, 3.f, 4.f}) SaveWithGold(gold);
  EXPECT_EQ(Bytes(), whole);
  const auto gold = [](const SaveTexts& texts) {
    return json::Parse(EncryptionCode::Decrypt(texts.player)).Find("gold")->AsLong();
  };
  EXPECT_EQ(gold(PlayerInfo::Peek()), 4);
  PlayerInfo::ReadGame();
  EXPECT_EQ(gold({.player = PlayerInfo::player}), 4);
  EXPECT_EQ(PlayerInfo::TakeRecoveryNotice(), "");

  game.Stop();
  EXPECT_NE(Bytes(), whole);
  EXPECT_EQ(ReadFile(File("data2.previous.xml")), whole);
  fs::remove(File("data2.journal"));
  EXPECT_EQ(GoldAfterRestart(), 4);
}

// A log emptied in place, or one whose writes fail, must not take a save that no reader would find, nor stop saving.
TEST_F(SaveFileTest, ALogEmptiedOrFailingLeavesTheSaveToAWholeWrite) {
  SaveWithGold(1);
  SaveWithGold(2);
  fs::resize_file(File("data2.journal"), 0);
  SaveWithGold(3);
  EXPECT_EQ(GoldAfterAKill(), 3);

  SaveWithGold(4);
  dataSyncFails = true;
  for (const float gold : {5.f, 6.f, 7.f}) SaveWithGold(gold);
  dataSyncFails = false;
  EXPECT_FALSE(game.Find("SaveWarning").shown());
  EXPECT_EQ(GoldAfterAKill(), 7);
}

// Writing the file whole, as a game that ends does or when the log has grown, is a write of the file with the previous
// one kept, then a new beginning of the log. A kill between any two of them leaves the newest save.
TEST_F(SaveFileTest, AKillWhileTheFileIsWrittenWholeLeavesTheNewestSave) {
  SaveWithGold(5);
  SaveWithGold(6);
  const auto state = [this] {
    return std::array{Bytes(), ReadFile(File("data2.previous.xml")).value(), ReadFile(File("data2.journal")).value()};
  };
  const auto before = state();
  PlayerInfo::Settle();
  const auto after = state();
  ASSERT_NE(after[0], before[0]);
  const struct {
    const char* step;
    std::array<std::string, 3> files;
  } kills[] = {
      {"before the write", before},
      {"with the file in place, before the log begins again", {after[0], after[1], before[2]}},
      {"after", after},
  };
  for (const auto& [step, files] : kills) {
    SCOPED_TRACE(step);
    game.Stop();
    for (size_t file = 0; const char* name : {"data2.xml", "data2.previous.xml", "data2.journal"}) {
      WriteFile(File(name), files[file++]);
    }
    EXPECT_EQ(GoldAfterRestart(), 6);
    EXPECT_THAT(game.Tip(), Not(HasSubstr("存档")));
  }
}

// What the log cannot give, the file gives: a damaged newest record gives way to the one before it, and a log made
// against another file, or one cut short, to the file alone. None of it is told, as the file holds a good save.
TEST_F(SaveFileTest, WhatTheLogCannotGiveTheFileGives) {
  const auto goldIn = [](const std::string& file) {
    const std::string opening = "<mission Player=\"1\">";
    const size_t start = file.find(opening) + opening.size();
    return json::Parse(EncryptionCode::Decrypt(file.substr(start, file.find('<', start) - start)))
        .Find("gold")
        ->AsLong();
  };
  SaveWithGold(10);
  SaveWithGold(11);
  SaveWithGold(12);
  const std::string before = ReadFile(File("data2.journal")).value();
  SaveWithGold(13);
  const std::string file = Bytes(), previous = ReadFile(File("data2.previous.xml")).value();
  const std::string log = ReadFile(File("data2.journal")).value();
  ASSERT_NE(goldIn(file), 13);
  ASSERT_NE(previous, file);
  std::string damaged = log;
  damaged[std::ranges::mismatch(before, log).in1 - before.begin() + 100] ^= 1;
  const struct {
    const char* damage;
    std::string file, log;
    int64_t gold;
  } cases[] = {
      {"the newest record damaged", file, damaged, 12},
      {"the log made against another file", previous, log, goldIn(previous)},
      {"the log cut short", file, log.substr(0, 40), goldIn(file)},
  };
  for (const auto& damage : cases) {
    SCOPED_TRACE(damage.damage);
    game.Stop();
    WriteFile(File(), damage.file);
    WriteFile(File("data2.journal"), damage.log);
    game.Start();
    EXPECT_THAT(game.Tip(), Not(HasSubstr("存档")));
    EXPECT_EQ(player().gold, damage.gold);
  }
}

// The file is written whole again, with the one before kept, and the log begun anew, when the log's room is used and
// when a save changes too much of the file to be worth a record. Every save reads back.
TEST_F(SaveFileTest, AFullLogOrALargeChangeWritesTheFileWholeAndBeginsTheLogAnew) {
  std::string whole = Bytes();
  int wholeWrites = 0;
  const auto save = [&](int gold) {
    SaveWithGold(static_cast<float>(gold));
    if (gold % 16 == 0) {
      EXPECT_EQ(json::Parse(EncryptionCode::Decrypt(PlayerInfo::Peek().player)).Find("gold")->AsLong(), gold);
    }
    if (Bytes() == whole) return;
    EXPECT_EQ(ReadFile(File("data2.previous.xml")), whole) << gold;
    whole = Bytes();
    ++wholeWrites;
  };
  int saves = 0;
  while (wholeWrites == 0 && saves < 1000) save(saves++);
  EXPECT_GT(saves, 100);
  save(2000);
  EXPECT_EQ(wholeWrites, 1);
  // Digits of little order, as long as the file: packed, more than its share.
  for (int number = 0; player().nickName.size() < whole.size(); ++number)
    player().nickName += Cat(number * 7919 % 104729);
  save(2016);
  EXPECT_EQ(wholeWrites, 2);
  game.Stop();
  fs::remove(File("data2.journal"));
  EXPECT_EQ(GoldAfterRestart(), 2016);
}

TEST_F(SaveFileTest, ADamagedSaveIsSetAsideAndThePreviousOneLoaded) {
  const std::string good = Bytes();
  const std::string damages[] = {
      "",
      good.substr(0, good.size() / 2),
      "<PLAYER/>",
      WithPlayerText(good, "not packed"),
      WithPlayerText(good, "H4sIAAAAAAAAAAAA"),
      WithPlayerText(good, EncryptionCode::CompressString("{\"level\":")),
      Replace(good, "Bag=\"3\">H4sIAAAAAAA", "Bag=\"3\">H4sIAAAAAAAxxxx"),
      // They decode, but hold no player that could be played or saved.
      WithPlayerText(good, EncryptionCode::CompressString("null")),
      WithPlayerText(good, EncryptionCode::CompressString("{}")),
      WithPlayerText(good, EncryptionCode::CompressString(R"({"level":80,"nickName":"空壳"})")),
  };
  int number = 0;
  for (const std::string& damaged : damages) {
    SCOPED_TRACE(++number);
    // The previous file is the one that the last whole write replaced: a game that ends writes its save whole.
    SaveWithGold(static_cast<float>(number));
    game.Stop();
    game.Start();
    SaveWithGold(999);
    game.Stop();
    WriteFile(File(), damaged);

    EXPECT_EQ(GoldAfterRestart(), number);
    EXPECT_THAT(game.Tip(), HasSubstr("上一份完好的存档"));
    EXPECT_EQ(ReadFile(File(Cat("data2.damaged-", number, ".xml"))), damaged);
  }
}

TEST_F(SaveFileTest, AMissingSaveFallsBackToo) {
  game.Stop();
  fs::remove(File());
  game.Start();
  EXPECT_EQ(player().nickName, "云无涯");
  EXPECT_THAT(game.Tip(), HasSubstr("找不到存档文件"));
}

TEST_F(SaveFileTest, WithNoGoodCopyTheNewGameIsAnnouncedAndBothFilesSurvive) {
  game.Stop();
  WriteFile(File(), "broken");
  WriteFile(File("data2.previous.xml"), "also broken");
  game.Start();
  EXPECT_TRUE(game.Find("StartGame").shown());
  EXPECT_THAT(game.Tip(), HasSubstr("没有可用的备份"));
  EXPECT_EQ(ReadFile(File("data2.damaged-1.xml")), "broken");
  EXPECT_EQ(ReadFile(File("data2.previous.damaged-1.xml")), "also broken");
}

// A save that is there but cannot be read may be the newest good one: it is neither set aside nor replaced by the
// previous one or by a new game.
TEST_F(SaveFileTest, ASaveThatCannotBeReadIsLeftInPlaceAndTheStartStops) {
  using fs::perms;
  SaveWithGold(5);
  SaveWithGold(6);
  game.Stop();
  std::string bytes, previous;
  const struct {
    const char* file;
    std::function<void()> block, unblock;
  } cases[] = {
      // First, while it holds the newest save.
      {"data2.journal", [&] { fs::permissions(File("data2.journal"), perms::none); },
       [&] { fs::permissions(File("data2.journal"), perms::owner_read | perms::owner_write); }},
      {"data2.xml", [&] { fs::permissions(File(), perms::none); },
       [&] { fs::permissions(File(), perms::owner_read | perms::owner_write); }},
      {"data2.xml", [&] { fs::rename(File(), File("aside")), fs::create_directory(File()); },
       [&] { fs::remove(File()), fs::rename(File("aside"), File()); }},
      {"data2.previous.xml",
       [&] { WriteFile(File(), "broken"), fs::permissions(File("data2.previous.xml"), perms::none); },
       [&] {
         WriteFile(File(), bytes), fs::permissions(File("data2.previous.xml"), perms::owner_read | perms::owner_write);
       }},
  };
  for (const auto& unreadable : cases) {
    bytes = Bytes(), previous = ReadFile(File("data2.previous.xml")).value();
    unreadable.block();
    {
      const HonourFilePermissions asAPlayer;
      EXPECT_ANY_THROW(game.Start());
      EXPECT_THAT(game.TextAt("StartFailed/Reason"), AllOf(HasSubstr("存档文件无法读取"), HasSubstr(unreadable.file)));
      EXPECT_FALSE(SaveGame());
      game.Stop();
    }
    unreadable.unblock();
    EXPECT_EQ(Bytes(), bytes);
    EXPECT_EQ(ReadFile(File("data2.previous.xml")), previous);
    EXPECT_FALSE(fs::exists(File("data2.damaged-1.xml")));
    EXPECT_EQ(GoldAfterRestart(), 6);
    game.Stop();  // the start saved
  }
}

// Also damage that keeps the file's length, written over the bytes that the last save left.
TEST_F(SaveFileTest, DamageDuringPlayNeverBecomesTheBackup) {
  for (const bool sameLength : {false, true}) {
    const std::string previous = ReadFile(File("data2.previous.xml")).value();
    std::string broken = sameLength ? Bytes() : "broken";
    if (sameLength) {
      char& digit = broken[broken.size() / 2];
      digit = digit == 'A' ? 'B' : 'A';
      std::ofstream(File(), std::ios::in | std::ios::out | std::ios::binary) << broken;
    } else {
      WriteFile(File(), broken);
    }
    SaveWithGold(1);
    EXPECT_EQ(ReadFile(File("data2.previous.xml")), previous) << sameLength;
    EXPECT_EQ(ReadFile(File(Cat("data2.damaged-", 1 + sameLength, ".xml"))), broken) << sameLength;
  }
}

TEST_F(SaveFileTest, AWipeStartsAnewWithoutAWord) {
  ASSERT_TRUE(PlayerInfo::SaveGame("", "", ""));
  game.Start();
  EXPECT_TRUE(game.Find("StartGame").shown());
  EXPECT_EQ(game.Tip(), "");
}

TEST_F(SaveFileTest, AFailedWriteIsReportedUntilOneSucceeds) {
  // Without its log the save is written whole.
  PlayerInfo::Settle();
  fs::remove(File("data2.journal"));
  const std::string before = Bytes();
  fs::remove(File("data2.xml.tmp"));  // the spare that earlier saves left
  fs::create_directory(File("data2.xml.tmp"));
  player().gold = 77;
  EXPECT_FALSE(SaveGame());
  EXPECT_THAT(game.Tip(), HasSubstr("保存失败"));
  EXPECT_TRUE(game.Find("SaveWarning").shown());
  EXPECT_EQ(Bytes(), before);

  fs::remove(File("data2.xml.tmp"));
  EXPECT_TRUE(SaveGame());
  EXPECT_FALSE(game.Find("SaveWarning").shown());
}

TEST_F(SaveFileTest, APlayerWithoutTheArtifactIsBlockedAndNotWritten) {
  const std::string before = Bytes();
  player().equipmentlist[Slot::Artifact].use = false;
  EXPECT_FALSE(SaveGame());
  EXPECT_TRUE(game.Find("Panel").shown());
  EXPECT_EQ(Bytes(), before);
}

TEST_F(SaveFileTest, RankingScoresAreStampedFromLevel239) {
  player().mo.normalLV.resize(3);
  for (const auto& [level, score] : {std::pair{239.f, 3.f}, {238.f, 0.f}}) {
    player().level = level;
    SaveGame();
    EXPECT_EQ(player().endlessScore, score);
  }
}

TEST_F(SaveFileTest, OverlappingBatchesHoldUntilTheLastEnds) {
  const std::string before = Bytes();
  std::optional<QuietBatch> first(std::in_place), second(std::in_place);
  player().gold = 55;
  first.reset();
  EXPECT_FALSE(SaveGame());
  EXPECT_FALSE(ShowTip("听不见"));
  EXPECT_EQ(Bytes(), before);

  second.reset();
  EXPECT_TRUE(ShowTip("听得见"));
  EXPECT_EQ(GoldAfterRestart(), 55);
}

Sequence EndlessBatch() {
  const BusyOverlay overlay;
  const QuietBatch batch;
  CurrentPlayer().gold = 66;
  co_await Seconds(1000);
}

TEST_F(SaveFileTest, QuittingInTheMiddleOfABatchKeepsItsGains) {
  MainScreen().Start(EndlessBatch());
  EXPECT_TRUE(game.Find("Occlusion").shown());
  EXPECT_EQ(GoldAfterRestart(), 66);
  EXPECT_TRUE(SaveGame());
}

}  // namespace
}  // namespace biluo
