// Text codecs. The main one is packed text: UTF-8, compressed with gzip and written as Base64.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/date_time.h"

namespace biluo {

struct Settings;

struct CodecError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text is not Base64.
struct Base64Error : CodecError {
  using CodecError::CodecError;
};

// Every packed text begins with all three. Readers look for one of them anywhere in a text.
inline constexpr char kPackedMarkShort[] = "H4sIAA";
inline constexpr char kPackedMark[] = "H4sIAAAA";
inline constexpr char kPackedHeader[] = "H4sIAAAAAAA";

// Packed text that unpacks past the bound that its reader set.
struct TooLargeError : CodecError {
  using CodecError::CodecError;
};

// Whether the bytes are well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Decoders throw CodecError and never return a part of the result.
class EncryptionCode {
 public:
  // Packed text also comes from the network, where a few kilobytes could otherwise unpack to gigabytes.
  static constexpr size_t kMaxUnpackedBytes = 64 << 20;

  static std::string CompressString(std::string_view text);
  // A text that would unpack to more than `limit` bytes is refused.
  static std::string DecompressString(std::string_view packed, size_t limit = kMaxUnpackedBytes);
  // Throws what DecompressString would, for the same text and limit, without keeping what it unpacks.
  static void CheckUnpackedSize(std::string_view packed, size_t limit);
  // Whether CheckUnpackedSize would throw TooLargeError, found in less time where it would not: a damaged text is not
  // too large.
  static bool UnpacksPast(std::string_view packed, size_t limit);
  // Nothing where DecompressString would throw.
  static std::optional<std::string> TryDecompressString(std::string_view packed, size_t limit = kMaxUnpackedBytes);
  // Bytes to one gzip member and back.
  static std::string Compress(std::string_view bytes);
  // TooLargeError past `limit` bytes; CodecError for a member that is damaged, cut short or fails its check sum.
  static std::string Decompress(std::string_view member, size_t limit = kMaxUnpackedBytes);

  // Decodes a stored text of any generation: a compact ranking record, packed text or legacy cipher text.
  static std::string Decrypt(std::string_view stored);
  // Spells out the one-letter keys and sect names of a compact ranking record.
  static std::string DecryptionRank(std::string_view compact);

  // Takes the legacy cipher's key and vector from "legacyKey" and "legacyVector", 8 bytes each, with no default.
  static void Configure(const Settings& settings);
  // Legacy cipher text (DES-CBC, Base64) to plain text, and the reverse.
  static std::string Decrption(std::string_view cipherText);
  static std::string Encrypt(std::string_view text);

  // 32 lower-case hexadecimal digits.
  static std::string GetMD5(std::string_view text);

  // Unix seconds to the device's local time.
  static DateTime GetDateTime(int64_t seconds);
  // Seconds since 1970-01-01 00:00 on the same wall clock: no time zone is applied.
  static int64_t GetDateTime(DateTime value) { return value.EpochSeconds(); }
};

// Packed text made of pieces as they come, so that a long text is never held whole. The result is CompressString of
// the pieces put together: how zlib's input is divided does not change its output.
class TextPacker {
 public:
  TextPacker();
  TextPacker(const TextPacker&) = delete;
  TextPacker& operator=(const TextPacker&) = delete;
  ~TextPacker();

  void Add(std::string_view piece);
  // The packed text, after which the packer takes nothing more.
  std::string Finish();

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

// Packed text, in CompressString's format, for a text that is packed again and again with few changes, such as a
// save. The text is cut where its own bytes say, not at fixed offsets, so that a change moves only the cuts near it.
// Each piece is deflated on its own, with the piece before it as its dictionary, closed on a byte, and kept in Base64,
// which empty blocks make it fit; the member is those pieces one after another. A piece that the last text also held,
// after the same piece, is neither deflated nor encoded again.
// Any gzip reader reads the result; its bytes differ from CompressString's, its text does not.
class Repacker {
 public:
  Repacker();
  Repacker(const Repacker&) = delete;
  Repacker& operator=(const Repacker&) = delete;
  ~Repacker();

  // The packed text of what `write` hands, in pieces of any size, to the function that it is given.
  template <class Write>
  std::string Pack(Write&& write) {
    Discard();  // what a text that threw midway left
    write([this](std::string_view piece) { Add(piece); });
    return Finish();
  }
  // The same for a whole text in which the caller knows a few short stretches that changed since the last text,
  // given as (offset, length), in order and apart: each is cut off as a piece of its own, so that a value that changes
  // in every pack, as a count does, is all that is deflated again, and the pieces on either side of it are kept. A
  // stretch that did not change, or a text that is not the last one changed, packs as well, only less well.
  std::string Pack(std::string_view text, std::span<const std::pair<size_t, size_t>> apart);
  // Writes a run's text at the end of the string that it is given.
  using RunText = std::function<void(std::string&)>;
  // The same for a text that the caller hands in runs, as `run(name, text)`: each run is a piece of its own, known by
  // its name, a list of numbers that the caller never gives to another text. A run that the last text also held after
  // the same run is then neither read nor deflated again, and `text` is called only for a run that must be. `run`
  // returns the run's text, which the packer keeps until a later text no longer holds the run, so the caller need
  // not keep it too.
  // `take.Again(name, place, kept, text)` hands a run that the caller knows the last text held at `place` among its
  // runs, and for which it was given `kept`: where that is so, it is taken without a look-up, and otherwise as any
  // run.
  class RunTaker {
   public:
    explicit RunTaker(Repacker& packer) : packer_(packer) {}
    std::shared_ptr<const std::string> operator()(std::span<const uint64_t> name, const RunText& text) const {
      return packer_.AddRun(name, text, nullptr);
    }
    std::shared_ptr<const std::string> Again(std::span<const uint64_t> name, size_t place,
                                             const std::shared_ptr<const std::string>& kept,
                                             const RunText& text) const {
      return packer_.AddRun(name, text, packer_.HeldAt(place, kept));
    }

   private:
    Repacker& packer_;
  };
  template <class Write>
  std::string PackRuns(Write&& write) {
    Discard();
    write(RunTaker(*this));
    return Finish();
  }
  // How many pieces the last Pack deflated, how many it kept from the last text after another piece than they
  // followed there, and how many it held.
  size_t DeflatedPieces() const { return deflatedPieces_; }
  size_t RebasedPieces() const { return rebasedPieces_; }
  size_t Pieces() const { return heldPieces_; }
  // A piece of the last packed text: where its digits begin in that text, how many there are, and a number that
  // stands for those digits and is never given to others, so that two texts hold the same bytes where they hold
  // pieces of the same number. The end of the member, after the last piece, is none of them.
  struct Stretch {
    uint64_t number = 0;
    size_t at = 0, size = 0;
  };
  const std::vector<Stretch>& LastStretches() const { return lastStretches_; }

 private:
  struct Piece;
  struct Deflater;
  struct Inflater;
  // The pieces of one text, each deflated after another piece. Equal texts share one string, whose address stands for
  // that text in the pieces that follow it.
  struct Known {
    std::shared_ptr<const std::string> text;
    std::vector<std::shared_ptr<const Piece>> pieces;
    size_t at = 0;  // where it stood last in its text
  };
  // A text with its hash, which is worked out once for the two maps.
  struct Key {
    std::string_view text;
    size_t hash;
    bool operator==(const Key& other) const {
      return text.size() == other.text.size() && (text.data() == other.text.data() || text == other.text);
    }
  };
  struct Hash {
    size_t operator()(const Key& key) const { return key.hash; }
  };
  // A run's name with its hash, which is worked out once for all the look-ups of the run: as it is handed, without a
  // copy, and as it is kept.
  struct RunName {
    std::span<const uint64_t> numbers;
    size_t hash;
  };
  struct KeptName {
    std::vector<uint64_t> numbers;
    size_t hash;
  };
  struct NameHash {
    using is_transparent = void;
    static size_t Of(std::span<const uint64_t> numbers);
    size_t operator()(const RunName& name) const { return name.hash; }
    size_t operator()(const KeptName& name) const { return name.hash; }
  };
  struct SameName {
    using is_transparent = void;
    template <class Left, class Right>
    bool operator()(const Left& left, const Right& right) const {
      return left.hash == right.hash && std::ranges::equal(left.numbers, right.numbers);
    }
  };
  // What is known of a run: the last text's, until this one holds it.
  struct KnownRun : Known {
    uint64_t heldIn = 0;  // the pack that held it last
    size_t place = 0;     // among the runs of that pack
  };
  using Runs = std::unordered_map<KeptName, KnownRun, NameHash, SameName>;

  // A piece in the order of its text, with the hash of its text and whether the next text may be cut where it was:
  // where the rolling hash cut it, or where it was cut off from a changed stretch.
  struct LastCut {
    std::shared_ptr<const Piece> piece;
    size_t hash = 0;
    bool followed = false;
  };

  void Add(std::string_view text);
  // Ends what was added so far in a piece, wherever the rolling hash stands.
  void CutHere(bool followed);
  // Cuts what it can of `text`, and says how much.
  size_t Scan(std::string_view text);
  // The piece that came next in the last text, when the next text may be cut where it was.
  const LastCut* Expected() const;
  // With `held`, the run that the caller says this one is, which spares the look-up.
  std::shared_ptr<const std::string> AddRun(std::span<const uint64_t> name, const RunText& text,
                                            Runs::value_type* held);
  std::string Finish();
  void Discard();
  void Cut(std::string_view text, bool followed = true);
  // Holds the piece of `key`'s text next, as a piece of the last text, or else deflated; `shared`, when not null, is
  // that text already kept.
  void Place(const Key& key, const std::shared_ptr<const std::string>& shared, bool followed = true);
  // The piece that follows `before`: one held from a text packed before, or else deflated now.
  std::shared_ptr<const Piece> Reuse(const Known* known, const std::shared_ptr<const std::string>& before) const;
  // A piece of the same text that reads back as it after `before` too, though it followed another piece.
  std::shared_ptr<const Piece> Rebase(const Known* known, const std::shared_ptr<const std::string>& before);
  std::shared_ptr<const Piece> Deflate(std::shared_ptr<const std::string> text,
                                       const std::shared_ptr<const std::string>& before);
  // Pads a piece's bytes to Base64's groups of three and encodes them, with its number and check sums.
  static std::shared_ptr<const Piece> Encode(std::shared_ptr<Piece> made, std::string& bytes);
  void Hold(std::shared_ptr<const Piece> piece, Known& known);
  // What the text of `key` became so far in this pack, or else in the last: a piece that may follow `before` again, or
  // none, and what is known of the text either way.
  struct Recalled {
    std::shared_ptr<const Piece> piece;
    const Known* known = nullptr;
    const Known* last = nullptr;  // in the last text
  };
  template <typename Map, typename Name>
  Recalled Recall(const Map& soFar, const Map& lastTime, const Name& key,
                  const std::shared_ptr<const std::string>& before) const;
  // The run of that name that the last text or this one held, or none.
  Runs::value_type* FindRun(const RunName& name);
  // The run that the last text held at `place`, if it was `kept` there and this text has not held it yet.
  Runs::value_type* HeldAt(size_t place, const std::shared_ptr<const std::string>& kept) const;
  // Asks for the lines of the run expected next, and of its name for the one after, ahead of their look-ups.
  void PrefetchRuns() const;

  // One stream of each kind serves every packer of the thread: packers run one at a time, and a stream's memory is
  // far more than what a packer keeps of its own.
  static Deflater& SharedDeflater();
  static Inflater& SharedInflater();

  std::string pending_;  // from `start_` on, added and not yet cut
  size_t start_ = 0;
  size_t scanned_ = 0;  // where the rolling hash goes on, counted from `start_`
  uint64_t rolling_ = 0;
  uint64_t added_ = 0;
  size_t deflatedPieces_ = 0;
  size_t rebasedPieces_ = 0;
  size_t heldPieces_ = 0;
  std::vector<std::shared_ptr<const Piece>> pieces_;  // of the text being packed
  std::vector<LastCut> cuts_, lastCuts_;              // the same, and those of the last text
  size_t next_ = 0;                                   // in `lastCuts_`, the piece that may come next
  // The pieces of the last text and those of this one, by their text.
  std::unordered_map<Key, Known, Hash> lastTexts_, nextTexts_;
  // The runs of the last text and those this one has held so far, by their names, in one table that keeps its nodes
  // in place; and the runs in the order that the last text and this one held them.
  Runs runs_;
  std::vector<Runs::value_type*> lastRunOrder_, runOrder_;
  uint64_t packs_ = 0;      // begun so far, this one among them
  size_t heldRuns_ = 0;     // how many runs of `runs_` this pack has held
  size_t expectedRun_ = 0;  // in `lastRunOrder_`, the run that most likely comes next
  std::vector<Stretch> lastStretches_;
};

}  // namespace biluo
