#include "protocol/encryption_code.h"

#include <gmock/gmock.h>

#include <numeric>

#include "engine/platform.h"
#include "engine/strings.h"

namespace biluo {
namespace {

TEST(PackedText, StartsWithTheHeaderAndSurvives) {
  for (const std::string& text : {std::string(), std::string("a"), std::string("碧落星澜😀"), Repeat("道可道,", 9000)}) {
    const std::string packed = EncryptionCode::CompressString(text);
    EXPECT_THAT(packed, testing::StartsWith(kPackedHeader));
    EXPECT_EQ(EncryptionCode::DecompressString(packed), text);
    EXPECT_EQ(EncryptionCode::Decrypt(packed + "\n"), text);
  }
}

TEST(PackedText, PackingInPiecesGivesTheSameText) {
  std::string noise(200000, '\0');  // beyond compression, so that the packer's room must grow
  for (uint32_t state = 1; char& byte : noise) byte = static_cast<char>((state = state * 1664525 + 1013904223) >> 24);
  const std::string texts[] = {"", "a", Repeat("{\"道可道\":1,\"id\":\"#\"},", 9000), noise};
  for (const std::string& text : texts) {
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{262}, size_t{5000}, text.size()}) {
      TextPacker packer;
      for (size_t at = 0; at < text.size(); at += piece) packer.Add(std::string_view(text).substr(at, piece));
      EXPECT_EQ(packer.Finish(), EncryptionCode::CompressString(text)) << text.size() << " in pieces of " << piece;
    }
  }
}

// A bag of records that changes as a game goes on: a stack grows, one is gained, one is used up, all are sold.
TEST(PackedText, RepackingDeflatesOnlyWhatChangedAndReadsBackTheSame) {
  std::vector<std::string> records;
  for (int index = 0; index < 2000; ++index) {
    records.push_back(Cat(R"({"id":"丹药)", index % 40, R"(","count":)", index * 7919 % 100000, R"(,"level":1})"));
  }
  Repacker repacker;
  const auto repack = [&repacker](const std::vector<std::string>& entries) {
    return repacker.Pack([&entries](const auto& take) {
      for (const std::string& entry : entries) take(entry + "#");
    });
  };
  const auto unpacked = [](const std::string& packed) { return Split(EncryptionCode::DecompressString(packed), "#"); };
  const std::string first = repack(records);
  EXPECT_THAT(first, testing::StartsWith(kPackedHeader));
  std::vector<std::string> expected = records;
  expected.emplace_back();
  EXPECT_EQ(unpacked(first), expected);
  ASSERT_GT(repacker.Pieces(), 8u);
  EXPECT_EQ(repacker.DeflatedPieces(), repacker.Pieces());

  EXPECT_EQ(repack(records), first);
  EXPECT_EQ(repacker.DeflatedPieces(), 0u);
  const std::string gained = R"({"id":"新得","count":1})";
  for (int change = 0; change < 3; ++change) {
    if (change == 0) records[1000] += " ";
    if (change == 1) records.insert(records.begin() + 5, gained);
    if (change == 2) records.erase(records.end() - 100);
    expected = records;
    expected.emplace_back();
    EXPECT_EQ(unpacked(repack(records)), expected) << change;
    // The piece with the change and the one after it, whose dictionary it is; a cut may move into a third.
    EXPECT_LE(repacker.DeflatedPieces(), 3u) << change;
  }
  EXPECT_EQ(repack({}), EncryptionCode::CompressString(""));

  // A text that threw midway leaves nothing behind.
  EXPECT_THROW(repacker.Pack([](const auto& take) {
    take("lost");
    throw CodecError("midway");
  }),
               CodecError);
  EXPECT_EQ(EncryptionCode::DecompressString(repack({"kept"})), "kept#");
}

// The same bag handed in runs of records that the caller names: a run is read only when it must be deflated.
TEST(PackedText, RepackingRunsReadsOnlyTheRunsThatChanged) {
  struct Run {
    std::vector<uint64_t> name;
    std::string text;
  };
  std::vector<Run> runs;
  for (uint64_t index = 0; index < 300; ++index) {
    runs.push_back({{index, index + 1000}, Repeat(Cat(R"({"id":"丹药)", index, R"(","count":7}#)"), 60)});
  }
  Repacker repacker;
  int read = 0;
  const auto repack = [&](const std::vector<Run>& held) {
    read = 0;
    return repacker.PackRuns([&](const auto& take) {
      for (const Run& run : held) {
        take(run.name, [&](std::string& out) {
          ++read;
          out += run.text;
        });
      }
    });
  };
  const auto whole = [](const std::vector<Run>& held) {
    std::string text;
    for (const Run& run : held) text += run.text;
    return text;
  };
  EXPECT_EQ(EncryptionCode::DecompressString(repack(runs)), whole(runs));
  EXPECT_EQ(read, 300);
  EXPECT_EQ(EncryptionCode::DecompressString(repack(runs)), whole(runs));
  EXPECT_EQ(read, 0);
  EXPECT_EQ(repacker.DeflatedPieces(), 0u);

  runs[100] = {{5000}, "changed#"};
  runs.erase(runs.begin() + 200);
  std::swap(runs[10], runs[20]);
  EXPECT_EQ(EncryptionCode::DecompressString(repack(runs)), whole(runs));
  // Only the new run is read; the moved ones, and those after each change, whose dictionary it is, are deflated again.
  EXPECT_EQ(read, 1);
  EXPECT_EQ(repacker.DeflatedPieces(), 7u);

  // A text that threw midway spoils nothing that the next one finds, nor does a run held twice in one text.
  EXPECT_THROW(repacker.PackRuns([&](const auto& take) {
    for (const Run& run : std::span(runs).first(50)) take(run.name, [&](std::string& out) { out += run.text; });
    throw CodecError("midway");
  }),
               CodecError);
  std::vector<Run> twice = runs;
  twice.push_back(runs[3]);
  EXPECT_EQ(EncryptionCode::DecompressString(repack(twice)), whole(twice));
  EXPECT_EQ(read, 0);
  EXPECT_EQ(EncryptionCode::DecompressString(repack(runs)), whole(runs));
  EXPECT_EQ(read, 0);
}

// A run handed again by its place among the last text's runs is taken from there unread; one handed at a place that
// holds another run is looked up by its name as any run, and the text stays right.
TEST(PackedText, ARunHandedAgainAtTheWrongPlaceIsStillFoundByItsName) {
  std::vector<std::vector<uint64_t>> names;
  std::vector<std::string> texts;
  for (uint64_t index = 0; index < 40; ++index) {
    names.push_back({index});
    texts.push_back(Repeat(Cat(R"({"id":"符)", index, R"("}#)"), 80));
  }
  Repacker repacker;
  std::vector<std::shared_ptr<const std::string>> kept(names.size());
  int read = 0;
  // Each run handed again at `placeOf(index)`, as the caller remembers it.
  const auto repack = [&](const std::function<size_t(size_t)>& placeOf) {
    read = 0;
    return EncryptionCode::DecompressString(repacker.PackRuns([&](const Repacker::RunTaker& take) {
      for (size_t index = 0; index < names.size(); ++index) {
        const auto text = [&, index](std::string& out) {
          ++read;
          out += texts[index];
        };
        kept[index] =
            kept[index] ? take.Again(names[index], placeOf(index), kept[index], text) : take(names[index], text);
      }
    }));
  };
  const std::string whole = std::accumulate(texts.begin(), texts.end(), std::string());
  ASSERT_EQ(repack([](size_t index) { return index; }), whole);
  EXPECT_EQ(read, 40);
  EXPECT_EQ(repack([](size_t index) { return index; }), whole);
  EXPECT_EQ(repacker.DeflatedPieces(), 0u);
  EXPECT_EQ(repack([](size_t index) { return index + 1; }), whole);
  EXPECT_EQ(repack([](size_t) { return size_t{1000}; }), whole);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(repacker.DeflatedPieces(), 0u);

  // A changed run is handed as a new one, and those after it again.
  names[7] = {99};
  texts[7] = "变了#";
  kept[7] = nullptr;
  EXPECT_EQ(repack([](size_t index) { return index; }), std::accumulate(texts.begin(), texts.end(), std::string()));
  EXPECT_EQ(read, 1);
}

// A run after one that changed is kept as it was deflated only where it reads back the same after the new one. Letters
// and digits have no bytes in common, so the digits copy nothing from the letters; the last run copies the digits.
TEST(PackedText, ARunAfterAChangeIsKeptOnlyWhereItReadsTheSame) {
  const auto noise = [](char first, int kinds) {
    std::string bytes(4000, '\0');
    for (uint32_t state = 1; char& byte : bytes) {
      byte = static_cast<char>(first + ((state = state * 1664525 + 1013904223) >> 24) % kinds);
    }
    return bytes;
  };
  std::string letters = noise('a', 26), digits = noise('0', 10);
  const std::string copy = digits;
  uint64_t lettersVersion = 1, digitsVersion = 2;
  Repacker repacker;
  const auto repack = [&] {
    return EncryptionCode::DecompressString(repacker.PackRuns([&](const auto& take) {
      take(std::vector<uint64_t>{lettersVersion}, [&](std::string& out) { out += letters; });
      take(std::vector<uint64_t>{digitsVersion}, [&](std::string& out) { out += digits; });
      take(std::vector<uint64_t>{3}, [&](std::string& out) { out += copy; });
    }));
  };
  ASSERT_EQ(repack(), letters + digits + copy);
  // Changes of the same length, so that nothing moves but the changed bytes.
  letters[2000] = 'z';
  lettersVersion = 4;
  EXPECT_EQ(repack(), letters + digits + copy);
  EXPECT_EQ(repacker.DeflatedPieces(), 1u);
  EXPECT_EQ(repacker.RebasedPieces(), 1u);
  digits[2000] = digits[2000] == '0' ? '1' : '0';
  digitsVersion = 5;
  EXPECT_EQ(repack(), letters + digits + copy);
  EXPECT_EQ(repacker.DeflatedPieces(), 2u);
  EXPECT_EQ(repacker.RebasedPieces(), 0u);
}

// A piece's check sum is worked out sixteen bytes at a time where the processor allows, and the rest a byte at a time;
// a short value is stored as it is. Each length reads back, which checks the sum.
TEST(PackedText, RepackedTextsOfEveryLengthReadBack) {
  std::string text;
  for (uint32_t state = 1; text.size() < 5000;)
    text += static_cast<char>('a' + (state = state * 1664525 + 1013904223) % 26);
  for (const size_t length : {0, 1, 31, 32, 33, 63, 64, 65, 79, 80, 127, 128, 129, 1000, 4095, 5000}) {
    Repacker repacker;
    const std::string_view piece = std::string_view(text).substr(0, length);
    EXPECT_EQ(EncryptionCode::DecompressString(repacker.Pack(piece, {})), piece) << length;
    // And as a changed value cut apart in the middle of a text.
    const std::string whole = Cat(text.substr(0, 2000), piece, text.substr(0, 1500));
    const std::pair<size_t, size_t> apart[] = {{2000, length}};
    EXPECT_EQ(EncryptionCode::DecompressString(repacker.Pack(whole, apart)), whole) << length;
  }
}

// A record whose counts change in every pack, the caller naming where: only the counts are deflated again.
TEST(PackedText, StretchesThatTheCallerKnowsChangedStandApart) {
  std::string fields;
  for (int index = 0; index < 900; ++index) fields += Cat(R"("field)", index, R"(":)", index * 7919 % 100000, ",");
  size_t kills = 0, gold = 0;
  const auto record = [&](int fight) {
    const std::string head = Cat(R"({"gold":)", 1000 + fight * 17, ",");
    const std::string middle = Cat(R"("kills":)", fight, ",");
    gold = head.find(':') + 1;
    kills = head.size() + fields.size() / 2 + middle.find(':') + 1;
    return head + fields.substr(0, fields.size() / 2) + middle + fields.substr(fields.size() / 2) + "}";
  };
  const auto digits = [](const std::string& text, size_t at) { return text.find(',', at) - at; };
  Repacker repacker;
  std::string text = record(0);
  ASSERT_EQ(EncryptionCode::DecompressString(repacker.Pack(text, {})), text);
  const size_t pieces = repacker.Pieces();
  for (int fight = 1; fight < 5; ++fight) {
    text = record(fight);
    const std::pair<size_t, size_t> changed[] = {{gold, digits(text, gold)}, {kills, digits(text, kills)}};
    EXPECT_EQ(EncryptionCode::DecompressString(repacker.Pack(text, changed)), text) << fight;
    // From the second on, the pieces around the counts are those of the pack before, and those after them are kept.
    if (fight > 1) {
      EXPECT_EQ(repacker.DeflatedPieces(), 2u) << fight;
      EXPECT_EQ(repacker.RebasedPieces(), 2u) << fight;
    }
  }
  EXPECT_LE(repacker.Pieces(), pieces + 4);

  // Stretches that changed nothing, that touch, that reach the ends, or that make no sense pack the same text.
  const std::vector<std::pair<size_t, size_t>> odd[] = {
      {{0, 1}, {1, 5}, {text.size() - 1, 1}},
      {{gold, 0}, {kills, 3}, {kills, 3}, {kills - 10, 2}},
      {{text.size(), 4}, {3, text.size()}},
      {{0, text.size()}},
  };
  for (const auto& stretches : odd) {
    EXPECT_EQ(EncryptionCode::DecompressString(repacker.Pack(text, stretches)), text);
    EXPECT_EQ(EncryptionCode::DecompressString(repacker.Pack(text, {})), text);
  }
}

TEST(PackedText, InvalidUtf8BecomesTheReplacementCharacter) {
  const std::string packed = EncryptionCode::CompressString("a\xFF-\xE7\xA2-碧\xED\xA0\x80\xE7");
  EXPECT_EQ(EncryptionCode::DecompressString(packed), "a\uFFFD-\uFFFD-碧\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(PackedText, DamageIsAnErrorAndNeverAPartialResult) {
  for (const char* text : {"abc", "ab!d", "a=bc", "====", "ab----=="}) {
    EXPECT_THROW(EncryptionCode::DecompressString(text), Base64Error) << text;
  }
  EXPECT_THROW(EncryptionCode::DecompressString("bm90IGd6aXA="), CodecError);

  std::string member = EncryptionCode::Compress(Repeat("save", 5000));
  EXPECT_THROW(EncryptionCode::Decompress(member.substr(0, member.size() - 1)), CodecError);
  member[member.size() - 6] ^= 1;
  EXPECT_THROW(EncryptionCode::Decompress(member), CodecError);
}

TEST(PackedText, UnpackedSizeIsBounded) {
  // A gzip header, then again and again a block that is not the last and holds 65535 bytes as they are.
  std::string block(5 + 0xFFFF, 'x');
  block.replace(0, 5, "\x00\xFF\xFF\x00\x00", 5);
  const std::string member = EncryptionCode::Compress("").substr(0, 10) + Repeat(block, 1025);
  EXPECT_THAT([&] { EncryptionCode::Decompress(member); },
              testing::ThrowsMessage<CodecError>(testing::HasSubstr("too large")));
}

// The server checks a save's size without keeping what it unpacks; its answer must be the unpacking's.
TEST(PackedText, CheckingTheUnpackedSizeAnswersAsUnpackingDoes) {
  constexpr size_t kLimit = 100'000;
  const std::string fits = EncryptionCode::CompressString(std::string(kLimit, 'a'));
  std::string wrapped = fits;
  wrapped.insert(8, "\r\n ");
  // The last eleven digits hold the check sum and the length.
  const auto damage = [](std::string packed) {
    packed[packed.size() - 8] = packed[packed.size() - 8] == 'A' ? 'B' : 'A';
    return packed;
  };
  const std::string badSum = damage(fits);
  const std::string cases[] = {fits,
                               wrapped,
                               EncryptionCode::CompressString(std::string(kLimit + 1, 'a')),
                               EncryptionCode::CompressString(Repeat("碧落", kLimit)),
                               badSum,
                               damage(EncryptionCode::CompressString(std::string(kLimit + 100, 'a'))),
                               damage(EncryptionCode::CompressString(std::string(kLimit + 5000, 'a'))),
                               fits.substr(0, fits.size() - 8),
                               EncryptionCode::CompressString("").substr(0, 16),
                               "H4sI!!!!",
                               "   ",
                               ""};
  const auto outcome = [](const auto& work) -> std::string {
    try {
      work();
      return "unpacked";
    } catch (const TooLargeError&) {
      return "too large";
    } catch (const Base64Error&) {
      return "not Base64";
    } catch (const CodecError&) {
      return "damaged";
    }
  };
  for (const std::string& packed : cases) {
    const std::string expected = outcome([&] { EncryptionCode::DecompressString(packed, kLimit); });
    EXPECT_EQ(outcome([&] { EncryptionCode::CheckUnpackedSize(packed, kLimit); }), expected) << packed.substr(0, 30);
    EXPECT_EQ(EncryptionCode::UnpacksPast(packed, kLimit), expected == "too large") << packed.substr(0, 30);
  }
  EXPECT_EQ(outcome([&] { EncryptionCode::CheckUnpackedSize(fits, kLimit); }), "unpacked");
  EXPECT_EQ(outcome([&] { EncryptionCode::CheckUnpackedSize(wrapped, kLimit - 1); }), "too large");
  EXPECT_EQ(outcome([&] { EncryptionCode::CheckUnpackedSize(badSum, kLimit); }), "damaged");
  // Damage is seen within the 4 kB that pass the limit, and not beyond.
  const std::string damagedPast = damage(EncryptionCode::CompressString(std::string(kLimit + 100, 'a')));
  EXPECT_EQ(outcome([&] { EncryptionCode::CheckUnpackedSize(damagedPast, kLimit); }), "damaged");
  const std::string damagedFarPast = damage(EncryptionCode::CompressString(std::string(kLimit + 5000, 'a')));
  EXPECT_EQ(outcome([&] { EncryptionCode::CheckUnpackedSize(damagedFarPast, kLimit); }), "too large");
}

TEST(Decrypt, ExpandsACompactRankEvenIfItHoldsTheHeader) {
  EXPECT_EQ(EncryptionCode::Decrypt(""), "");
  EXPECT_EQ(EncryptionCode::Decrypt(R"({"id":"7","a":"H4sIAAAAAAA","b":"m","f":3,"n":"ab"})"),
            R"({"id":"7","nickname":"H4sIAAAAAAA","artstr":"丐帮","level":3,"n":"ab"})");
}

TEST(Decrypt, LegacyTextNeedsItsKey) {
  EncryptionCode::Configure({.values = {{"legacyKey", "12345678"}, {"legacyVector", "abcdefgh"}}});
  // Eight, sixteen and twenty-four bytes of cipher text, which Base64 ends with one, two and no padding letters.
  for (const auto& [text, cipher] : {std::pair{"ab", "LnvhGpNvuJs="},
                                     {"碧落星澜", "gz7FjNIsvkO7Q5qPuy9cxw=="},
                                     {"0123456789abcdef", "CKvif8FIbo/2l9/xpQYdWlDJjCVqC6oR"}}) {
    EXPECT_EQ(EncryptionCode::Encrypt(text), cipher);
    EXPECT_EQ(EncryptionCode::Decrypt(cipher), text);
  }
  EXPECT_THROW(EncryptionCode::Decrypt("AAAAAAAAAAA="), CodecError);

  EncryptionCode::Configure({});
  EXPECT_THROW(EncryptionCode::Decrypt("gz7FjNIsvkO7Q5qPuy9cxw=="), CodecError);
}

TEST(Digest, KeepsLeadingZeros) { EXPECT_EQ(EncryptionCode::GetMD5("a"), "0cc175b9c0f1b6a831c399e269772661"); }

}  // namespace
}  // namespace biluo
