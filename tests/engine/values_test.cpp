/*
 * Checks the exact results of the engine's value helpers: number and text conversion, containers,
 * dates, scripted dice, JSON records, file writes and the key-value store. Expected values are
 * spelled out, or worked out by a second route such as std::to_chars or a write that is read back.
 * Base and Derived are the records that the JSON cases send through ToJson and FromJson. The file
 * and store cases each work in a TemporaryFolder of their own, and the order of their writes
 * matters, because later checks read what earlier steps left on disk.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cmath>

#include "engine/containers.h"
#include "engine/date_time.h"
#include "engine/files.h"
#include "engine/guard.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "engine/record.h"
#include "engine/strings.h"

namespace biluo {
namespace {

TEST(Numbers, DefaultAndFixedTexts) {
  EXPECT_EQ(Cat(0.f, " ", 500.f, " ", 0.1f, " ", -1.5f, " ", 9999999.f), "0 500 0.1 -1.5 9999999");
  // A float keeps seven significant digits and turns to an exponent at 1e7, so 12345678 becomes
  // 1.234568E+07; the double 1e7 is still written out in full.
  EXPECT_EQ(Cat(1e7f, " ", 12345678.f, " ", 0.0001f, " ", 0.00001f, " ", 1e7),
            "1E+07 1.234568E+07 0.0001 1E-05 10000000");
  // Halves round away from zero, and on the decimal text: the double nearest 1.005 lies just below
  // it, yet gives 1.01.
  EXPECT_EQ(Cat(Fixed(0.5f, 0), " ", Fixed(-2.5, 0), " ", Fixed(1.005, 2), " ", Fixed(9.996f, 2)), "1 -3 1.01 10.00");
  // A negative that rounds to zero loses its sign, and digits past the seventh of a float become
  // zeros: 123456792 gives 123456800.
  EXPECT_EQ(Cat(Fixed(-0.004f, 2), " ", Fixed(0.f, 1), " ", Fixed(123456792.f, 0)), "0.00 0.0 123456800");
}

TEST(Numbers, ConversionsSaturateAndParsingIsStrict) {
  EXPECT_EQ(ToInt(3e9f), 2147483647);
  EXPECT_EQ(ToInt(-2.9f), -2);
  EXPECT_EQ(ToLong(NAN), 0);
  // The plain sum would be 2147483740, past the largest int, so it stops at the limit instead of
  // wrapping.
  EXPECT_EQ(SaturatingAdd(2147483640, 100), 2147483647);
  EXPECT_EQ(ParseInt(" +12\n"), 12);
  // Spaces around a number and one sign are accepted above; a fraction, a trailing letter, a value
  // too large for an int or a second sign refuses the whole text.
  for (const char* text : {"", "1.5", "12a", "99999999999", "+-1"}) EXPECT_FALSE(ParseInt(text)) << text;
  for (const char* text : {"nan", "inf", "1e99"}) EXPECT_FALSE(ParseFloat(text)) << text;
}

TEST(Strings, CountUtf16Units) {
  // The emoji lies outside the basic plane and takes a surrogate pair: 1 + 1 + 2 = 4.
  EXPECT_EQ(Length("a云😀"), 4);
  EXPECT_EQ(Substring("碧落星澜", 1, 2), "落星");
  EXPECT_THAT(Split("a,,b,", ","), testing::ElementsAre("a", "", "b", ""));
  for (const char* text : {"", "白泽 Li·α", "「云」、ナギ，Ж"}) EXPECT_TRUE(DrawnByGameType(text)) << text;
  // The last two texts are broken UTF-8: a three-byte character cut after two bytes, and a byte
  // that can never occur.
  for (const char* text : {"剑😀", "☃", "a\tb", "\xE4\xBD", "\xFF"}) EXPECT_FALSE(DrawnByGameType(text)) << text;
}

TEST(Containers, ADictionaryFindsEveryKeyAsItGrowsAndKeepsTheFirstOfTwins) {
  Dictionary<int> dictionary;
  for (int index = 0; index < 1000; ++index) EXPECT_TRUE(dictionary.Add(Cat("key", index), index));
  EXPECT_FALSE(dictionary.Add("key7", -1));
  EXPECT_TRUE(dictionary.Add("", -2));
  // The 1000 numbered keys and the empty one; the refused twin adds nothing.
  ASSERT_EQ(dictionary.size(), 1001u);
  for (int index = 0; index < 1000; index += 37) EXPECT_EQ(dictionary.At(Cat("key", index)), index);
  EXPECT_EQ(dictionary.At(""), -2);
  EXPECT_EQ(dictionary.Find("key1000"), nullptr);
  // Iteration follows the order of insertion, so place 500 holds the key added as number 500,
  // however often the table has grown.
  EXPECT_EQ(dictionary.begin()[500].first, "key500");
  dictionary.Clear();
  EXPECT_EQ(dictionary.Find("key1"), nullptr);
  EXPECT_TRUE(dictionary.Add("key1", 1));
}

// A node's state is copied when a tree is cloned: the copy's lists and handlers are its own.
TEST(Containers, CopiesOfFewAndRareAreTheirOwn) {
  Few<std::string> names = std::vector<std::string>{"a"};
  Few<std::string> copy = names;
  copy.push_back("b");
  EXPECT_THAT(names.list(), testing::ElementsAre("a"));
  EXPECT_THAT(copy.list(), testing::ElementsAre("a", "b"));
  copy = std::vector<std::string>{};
  EXPECT_TRUE(copy.empty());
  EXPECT_FALSE(copy == names);

  // A Rare that was never set reads as the default value, and Reset returns it to that without
  // touching the copy taken before.
  Rare<std::string> rare;
  EXPECT_EQ(*rare, "");
  rare = std::string("set");
  Rare<std::string> other = rare;
  rare.Reset();
  EXPECT_EQ(*rare, "");
  EXPECT_EQ(*other, "set");
}

TEST(Dates, ParseFormatAndSubtract) {
  const DateTime time = DateTime::Parse("2026-03-04 10:05").value();
  EXPECT_EQ(time.Format("yyyy/MM/dd/HH:mm:ss"), "2026/03/04/10:05:00");
  EXPECT_EQ(DateTime::Parse(time.ToString()), time);
  EXPECT_EQ(time.DayOfWeek(), Weekday::Wednesday);
  // Date() drops the time of day, so midnight minus 10:05 is a negative span.
  EXPECT_EQ((time.Date() - time).ToString(), "-10:05:00");
  EXPECT_EQ(DateTime().Format("yyyy-MM-dd"), "0001-01-01");
  for (const char* text : {"", "2026-02-30", "2026-01-01 24:00", "soon"}) EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(Dice, FollowTheirScriptWithinTheRange) {
  // Two scripted draws serve three calls: the first gives 3, and RepeatLast lets the highest roll
  // answer the two after it. The highest index of 6 is 5, while the float reaches its upper bound.
  ScriptedDice dice{3, ScriptedDice::kHighest};
  dice.RepeatLast();
  EXPECT_EQ(RandomInt(1, 6), 3);
  EXPECT_EQ(RandomIndex(6), 5);
  EXPECT_EQ(RandomFloat(0, 2), 2);
}

struct Base {
  RECORD(Base);
  FIELD(std::string, name, "空");
  FIELD(float, amount);
};

using Pair = std::array<int, 2>;

struct Derived : Base {
  DERIVED_RECORD(Derived, Base);
  FIELD(std::vector<bool>, flags, {true, false});
  // Declared without FIELD, so it never reaches the JSON text.
  int unsaved = 0;
  // The alias is needed because a macro would split std::array<int, 2> at its comma.
  FIELD(Pair, pair, {1, 2});
  FIELD(std::shared_ptr<Base>, inner);
};

TEST(Records, WriteBaseFieldsFirstAndKeepDefaultsOfMissingKeys) {
  EXPECT_EQ(ToJson(Derived()),
            R"({"name":"空","amount":0,"flags":[true,false],"pair":[1,2],"inner":{"name":"空","amount":0}})");
  // The unknown key is skipped with its nested value, and the keys may come in any order. The
  // short pair sets only its first number, 3e20 held to the int limit, so the second stays 2. A
  // quoted number is read as a number, and an empty list replaces the default one.
  const auto read = FromJson<Derived>(R"({"unknown":[{}],"pair":[3e20],"amount":"2.5","flags":[]})");
  EXPECT_EQ(read.name, "空");
  EXPECT_EQ(read.amount, 2.5f);
  EXPECT_EQ(read.pair, (Pair{2147483647, 2}));
  EXPECT_TRUE(read.flags.empty());
}

TEST(Records, FloatsAndTextsSurviveExactly) {
  // Covers a whole number that a float cannot hold (16777217 is stored as 16777216), the largest
  // float, the smallest subnormal and both infinities.
  for (const float amount : {0.0002f, 16777217.f, 3.4028235e38f, 1e-45f, INFINITY, -INFINITY}) {
    const Base read = FromJson<Base>(ToJson(Base{"\"\\\n\x01:", amount}));
    EXPECT_EQ(read.amount, amount);
    EXPECT_EQ(read.name, "\"\\\n\x01:");
  }
  // NaN equals nothing, itself included, so it needs its own check.
  EXPECT_TRUE(std::isnan(FromJson<Base>(ToJson(Base{"", NAN})).amount));
}

TEST(Records, TextsAreEscapedOnlyWhereJsonNeedsIt) {
  EXPECT_EQ(ToJson(Base{"\"\\\n\t\x01\x1f#:/é", -0.f}), R"({"name":"\"\\\n\u0009\u0001\u001f#:/é","amount":-0})");
  // Long texts are searched eight bytes at a time: every byte that needs an escape, and its neighbours, at each place.
  const std::string padding(17, 'a');
  // The neighbours catch a search that is off by one: '!' and '#' surround the quote, '[' and ']'
  // the backslash. 0xdc is the backslash, 0x5c, with its high bit set.
  for (const char byte : {'"', '\\', '\x1f', '\x01', '\0', ' ', '!', '#', '[', ']', '\x7f', '\x80', '\xdc', '\xff'}) {
    // The cast matters where char is signed: 0x80 would be negative there, and would pass for a
    // control character.
    const std::string escaped = byte == '"' || byte == '\\'              ? Cat("\\", byte)
                                : static_cast<unsigned char>(byte) < ' ' ? fmt::format("\\u{:04x}", int{byte})
                                                                         : std::string(1, byte);
    // With 17 letters around it the byte visits 18 places, which covers two groups of eight and
    // the tail behind them.
    for (size_t at = 0; at <= padding.size(); ++at) {
      json::Writer out;
      out.Write(std::string_view(std::string(padding).insert(at, 1, byte)));
      EXPECT_EQ(out.Take(), Cat("\"", std::string(padding).insert(at, escaped), "\"")) << int{byte} << " at " << at;
    }
  }
}

// Long texts are read sixteen bytes at a time: an escape, a raw control byte or the end of the input at each place.
TEST(Records, TextsAreReadBackWhereverTheirEscapesFall) {
  const std::string padding(33, 'a');
  for (size_t at = 0; at <= padding.size(); ++at) {
    // A lone 0xdc is not valid UTF-8, and still comes back unchanged.
    for (const char byte : {'"', '\\', '\n', '\x01', '/', '\xdc'}) {
      const std::string text = std::string(padding).insert(at, 1, byte);
      EXPECT_EQ(FromJson<Base>(ToJson(Base{text})).name, text) << int{byte} << " at " << at;
    }
    for (const char raw : {'\n', '\x1f', '\0'}) {
      const std::string json = Cat(R"({"name":")", std::string(padding).insert(at, 1, raw), R"("})");
      EXPECT_FALSE(TryFromJson<Base>(json)) << int{raw} << " at " << at;
    }
    // The closing quote is missing at each length, so a reader that ran past the end would show
    // here.
    EXPECT_FALSE(TryFromJson<Base>(Cat(R"({"name":")", padding.substr(0, at)))) << "cut short at " << at;
  }
}

// A save holds tens of thousands of numbers, so their text has a quick path; it must agree with the exact one.
template <class Number>
void ExpectShortestText(Number number) {
  json::Writer out;
  out.Write(number);
  char digits[64];
  // std::to_chars gives the shortest text that reads back to the same value. It writes no
  // terminator, so the view ends at the returned pointer.
  EXPECT_EQ(out.Take(), std::string_view(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr));
}

TEST(Records, NumbersAreWrittenAsTheShortestTextThatReadsBack) {
  for (int whole = -200000; whole <= 200000; ++whole) {
    ExpectShortestText(static_cast<float>(whole));
    ExpectShortestText(static_cast<double>(whole));
  }
  constexpr uint32_t kStride = 40009;  // a prime, which reaches every exponent and many mantissas
  // The counter is wider than the patterns: a 32-bit one would wrap before it passed UINT32_MAX,
  // and the loop would never end. The stride leaves about 107,000 patterns to try.
  for (uint64_t bits = 0; bits <= UINT32_MAX; bits += kStride) {
    const float number = std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (std::isfinite(number)) ExpectShortestText(number);
  }
  for (const double number : {0.1, -0.0, 1e5, 99999.5, 123456789012.0, 1e300, 5e-324}) ExpectShortestText(number);
}

TEST(Records, RefuseWhatIsNotTheRecord) {
  // In turn: no input, a list for a record, an object for a number, a text that stops after a
  // colon, and nesting so deep that unbounded recursion could exhaust the stack.
  for (const std::string& text : {Cat(""), Cat("[]"), Cat("{\"amount\":{}}"), Cat("{\"name\":"), Repeat("[", 100000)}) {
    EXPECT_FALSE(TryFromJson<Base>(text)) << text.substr(0, 20);
  }
}

TEST(Files, AWriteKeepsThePreviousBytesAndAFailedOneChangesNothing) {
  const TemporaryFolder folder;
  const auto file = folder.path() / "save";
  const WriteOptions options{.keepPreviousAs = folder.path() / "previous"};
  WriteFile(file, "one", options);
  WriteFile(file, "two", options);
  // A folder with something in it stands where the write puts its temporary file, so the third
  // write fails before either kept file has changed.
  std::filesystem::create_directories(folder.path() / "save.tmp/in the way");
  EXPECT_THROW(WriteFile(file, "three", options), FileError);
  EXPECT_EQ(ReadFile(file), "two");
  EXPECT_EQ(ReadFile(options.keepPreviousAs), "one");
}

// From the third write on, each goes over the copy that the last one dropped: longer or shorter, it reads whole, and a
// spare that another name shares is left alone.
TEST(Files, EachWriteKeepsTheOneBeforeWhateverTheLengths) {
  const TemporaryFolder folder;
  const auto file = folder.path() / "save";
  const WriteOptions options{.ownerOnly = true, .keepPreviousAs = folder.path() / "previous"};
  const std::vector<std::string> texts = {"the first and longest text", "second", "a third, longer", "4", "fifth"};
  for (size_t at = 0; at < texts.size(); ++at) {
    // After three writes the file holds the third text, the previous copy the second, and save.tmp
    // the first. The hard link gives that spare a second name, so the fourth write must not write
    // over its bytes.
    if (at == 3) {
      ASSERT_EQ(::link((folder.path() / "save.tmp").c_str(), (folder.path() / "shared").c_str()), 0);
    }
    WriteFile(file, texts[at], options);
    EXPECT_EQ(ReadFile(file), texts[at]);
    if (at > 0) {
      EXPECT_EQ(ReadFile(options.keepPreviousAs), texts[at - 1]);
    }
  }
  EXPECT_EQ(ReadFile(folder.path() / "shared"), texts[0]);
  EXPECT_EQ(status(options.keepPreviousAs).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Pieces are written one after another, and a file is compared with them across the reads' chunks: a large piece
// spans several, and empty pieces count for nothing.
TEST(Files, BytesGivenInPiecesAreWrittenAndComparedAsOne) {
  const TemporaryFolder folder;
  const auto file = folder.path() / "save";
  const std::string large(200'000, 'x');
  // The pieces only view their text, so large has to outlive them.
  const std::vector<std::string_view> pieces = {"<head>", "", large, "</head>", ""};
  const std::string whole = Cat("<head>", large, "</head>");
  WriteFile(file, pieces, {.keepPreviousAs = folder.path() / "previous"});
  EXPECT_EQ(ReadFile(file), whole);
  EXPECT_EQ(FileHolds(file, pieces), true);
  EXPECT_EQ(FileHolds(file, whole), true);

  std::string changedLate = whole;
  changedLate[150'000] = 'y';
  // One empty piece stands for no content, as C++ has no arrays of length zero.
  const std::string_view noPieces[1] = {};
  // One byte differs at the same length, then a byte is missing, then one is left over after the
  // last piece, then the file is empty.
  for (const std::string& other : {changedLate, whole.substr(1), whole + "!", std::string()}) {
    WriteFile(file, other);
    EXPECT_EQ(FileHolds(file, pieces), false) << other.size();
  }
  // The loop wrote the empty text last, so the file is empty here; a missing file gives no answer
  // instead of false.
  EXPECT_EQ(FileHolds(file, noPieces), true);
  EXPECT_EQ(FileHolds(folder.path() / "missing", pieces), std::nullopt);
}

// Where the previous copy cannot be a link, it is written anew, and must stay as private as the file.
TEST(Files, APreviousCopyWithoutALinkIsOwnerOnlyToo) {
  using std::filesystem::perms;
  const TemporaryFolder folder;
  // The process id keeps test runs at the same time from sharing this name, and Finally removes
  // the file on the skip path too.
  const auto elsewhere = std::filesystem::temp_directory_path() / Cat("biluo-previous-", ::getpid());
  const Finally removeCopy([&elsewhere] { std::filesystem::remove(elsewhere); });
  struct stat here {
  }, there{};
  ASSERT_EQ(::stat(folder.path().c_str(), &here), 0);
  ASSERT_EQ(::stat(elsewhere.parent_path().c_str(), &there), 0);
  // A hard link cannot cross file systems, so only two different devices force the copy that this
  // test is about.
  if (here.st_dev == there.st_dev) GTEST_SKIP() << "no second file system to copy the previous save to";

  const auto file = folder.path() / "save";
  const WriteOptions options{.ownerOnly = true, .keepPreviousAs = elsewhere};
  WriteFile(file, "one", options);
  WriteFile(file, "two", options);
  EXPECT_EQ(ReadFile(elsewhere), "one");
  EXPECT_EQ(status(elsewhere).permissions(), perms::owner_read | perms::owner_write);
}

TEST(KeyValues, ADamagedFileOrAFolderInItsPlaceIsSetAsideAndItsTextsCanStillBeFound) {
  const TemporaryFolder folder;
  const auto file = folder.path() / "secrets.json";
  // The text breaks off inside a key, so it is no valid JSON, but the two members before the break
  // are whole.
  WriteFile(file, R"({"SERVER":"2","deviceUniqueIdentifier":"a\"b\\c","x)");
  EXPECT_EQ(KeyValueStore(file, true).SetAsideAs(), "secrets.json.damaged");
  const std::string damaged = ReadFile(folder.path() / "secrets.json.damaged").value();
  EXPECT_EQ(FindMemberText(damaged, "deviceUniqueIdentifier"), "a\"b\\c");
  EXPECT_EQ(FindMemberText(damaged, "SERVER"), "2");
  for (const char* unreadable : {"{\"key\":\"open", "{\"key\":12}", "{\"other\":\"x\"}", "{\"key\":\"\\u12\"}"}) {
    EXPECT_EQ(FindMemberText(unreadable, "key"), std::nullopt) << unreadable;
  }

  // The damaged file was moved away, which frees its path for a folder. The name used then is
  // taken, so the folder gets the suffix -2.
  std::filesystem::create_directories(file / "in the way");
  KeyValueStore store(file, true);
  EXPECT_EQ(store.SetAsideAs(), "secrets.json.damaged-2");
  EXPECT_TRUE(store.SetInt("SERVER", 3));
  EXPECT_EQ(KeyValueStore(file, true).GetInt("SERVER"), 3);
  EXPECT_EQ(KeyValueStore(file, true).SetAsideAs(), "");
}

TEST(KeyValues, LastAcrossRunsAndSecretsAreOwnerOnly) {
  using std::filesystem::perms;
  const TemporaryFolder folder;
  const auto file = folder.path() / "secrets.json";
  KeyValueStore(file, true).SetInt("SERVER", 2);
  // A second store is built from the path alone, so the value can only come from the disk.
  EXPECT_EQ(KeyValueStore(file, true).GetInt("SERVER"), 2);
  EXPECT_EQ(status(file).permissions(), perms::owner_read | perms::owner_write);
}

}  // namespace
}  // namespace biluo
