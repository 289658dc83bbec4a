#include "protocol/encryption_code.h"

#define ZLIB_CONST
#include <dlfcn.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <ctime>
#include <memory>

#include "engine/platform.h"
#include "engine/strings.h"

namespace biluo {
namespace {

constexpr int kGzipWindowBits = 16 + MAX_WBITS;
// The game packs its whole save at every change, so speed matters more than the last few per cent of size.
constexpr int kCompressionLevel = 3;
constexpr size_t kDesBlockBytes = 8;

constexpr std::pair<std::string_view, std::string_view> kRankLetters[] = {
    {"a", "nickname"}, {"b", "artstr"},   {"c", "pvpScore"}, {"d", "answerScore"}, {"e", "endlessScore"},
    {"f", "level"},    {"g", "iconpath"}, {"h", "少林"},     {"i", "星宿"},        {"j", "天山"},
    {"k", "明教"},     {"l", "慕容"},     {"m", "丐帮"}};

std::string legacyKey;
std::string legacyVector;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Buffer(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Each digit's value, and -1 for a letter that is none. Padding reads as 0, where it may stand.
constexpr auto kBase64Values = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int digit = 0; digit < 64; ++digit)
    values[static_cast<unsigned char>(kBase64Digits[digit])] = static_cast<int8_t>(digit);
  values['='] = 0;
  return values;
}();

// Two digits at a time, from twelve bits: twice as quick as one at a time.
constexpr auto kBase64Pairs = [] {
  std::array<std::array<char, 2>, 4096> pairs{};
  for (int bits = 0; bits < 4096; ++bits) pairs[bits] = {kBase64Digits[bits >> 6], kBase64Digits[bits & 63]};
  return pairs;
}();

std::string ToBase64(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  const unsigned char* in = Bytes(bytes);
  char* out = text.data();
  size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3, out += 4) {
    const uint32_t word = in[at] << 16 | in[at + 1] << 8 | in[at + 2];
    std::memcpy(out, kBase64Pairs[word >> 12].data(), 2);
    std::memcpy(out + 2, kBase64Pairs[word & 4095].data(), 2);
  }
  // One byte left becomes two digits, two become three; padding fills the rest.
  if (const size_t left = bytes.size() - at) {
    const uint32_t word = in[at] << 16 | (left == 2 ? in[at + 1] << 8 : 0);
    std::memcpy(out, kBase64Pairs[word >> 12].data(), 2);
    if (left == 2) out[2] = kBase64Digits[(word >> 6) & 63];
  }
  return text;
}

// Whether any byte is a space or below it, eight at a time. No Base64 digit is.
bool AnySpaceOrBelow(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  size_t at = 0;
  for (uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word - kOnes * ('\x20' + 1)) & ~word & kHighs) return true;
  }
  return std::any_of(text.begin() + static_cast<ptrdiff_t>(at), text.end(),
                     [](char letter) { return static_cast<unsigned char>(letter) <= ' '; });
}

// White space may stand anywhere, as it does in a text that was wrapped into lines. `bytes` is written over, and keeps
// its room for the next text.
void FromBase64(std::string_view text, std::string& bytes) {
  const bool spaced = AnySpaceOrBelow(text);
  std::string unspaced;
  if (spaced) {
    unspaced = text;
    std::erase_if(unspaced, [](char letter) { return letter == ' ' || (letter >= '\t' && letter <= '\r'); });
  }
  const std::string_view digits = spaced ? std::string_view(unspaced) : text;
  const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
  const bool wellFormed = digits.size() % 4 == 0 && digits.find('=') >= digits.size() - padding;
  if (!wellFormed) throw Base64Error("the text is not valid Base64");
  bytes.resize(digits.size() / 4 * 3);
  unsigned char* out = Buffer(bytes);
  const unsigned char* in = Bytes(digits);
  for (size_t at = 0; at < digits.size(); at += 4) {
    const int a = kBase64Values[in[at]], b = kBase64Values[in[at + 1]], c = kBase64Values[in[at + 2]],
              d = kBase64Values[in[at + 3]];
    if ((a | b | c | d) < 0) throw Base64Error("the text is not valid Base64");
    const uint32_t word = a << 18 | b << 12 | c << 6 | d;
    *out++ = static_cast<unsigned char>(word >> 16);
    *out++ = static_cast<unsigned char>(word >> 8);
    *out++ = static_cast<unsigned char>(word);
  }
  bytes.erase(bytes.end() - static_cast<ptrdiff_t>(padding), bytes.end());
}

std::string FromBase64(std::string_view text) {
  std::string bytes;
  FromBase64(text, bytes);
  return bytes;
}

struct Utf8Sequence {
  size_t length;
  bool valid;
};

// The sequence that `text` starts with. An invalid one ends before the first byte that cannot belong to it.
Utf8Sequence FirstSequence(std::string_view text) {
  const unsigned char lead = text[0];
  if (lead < 0x80) return {1, true};
  if (lead < 0xC2 || lead > 0xF4) return {1, false};
  const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  for (size_t index = 1; index < length; ++index, lowest = 0x80, highest = 0xBF) {
    if (index == text.size() || Bytes(text)[index] < lowest || Bytes(text)[index] > highest) return {index, false};
  }
  return {length, true};
}

// The length of the run of ASCII that `text` starts with, in whole words: a save is nearly all ASCII.
size_t AsciiRun(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  size_t length = 0;
  // Four words at a time first, which the compiler reads in wide loads.
  for (std::array<uint64_t, 4> words; length + sizeof words <= text.size(); length += sizeof words) {
    std::memcpy(words.data(), text.data() + length, sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
  }
  for (uint64_t word = 0; length + sizeof word <= text.size(); length += sizeof word) {
    std::memcpy(&word, text.data() + length, sizeof word);
    if (word & kHighBits) break;
  }
  return length;
}

// Invalid sequences become U+FFFD.
std::string DecodeUtf8(std::string_view bytes) {
  std::string text;
  size_t copied = 0;
  for (size_t position = 0; position < bytes.size();) {
    position += AsciiRun(bytes.substr(position));
    if (position == bytes.size()) break;
    const Utf8Sequence sequence = FirstSequence(bytes.substr(position));
    if (!sequence.valid) {
      text.append(bytes.substr(copied, position - copied)).append("\uFFFD");
      copied = position + sequence.length;
    }
    position += sequence.length;
  }
  text.append(bytes.substr(copied));
  return text;
}

[[noreturn]] void ThrowZlibError(const z_stream& stream, int status) {
  if (stream.msg) throw CodecError(stream.msg);
  throw CodecError(status == Z_BUF_ERROR ? "the packed data ends too early" : zError(status));
}

enum class Direction { Decrypt, Encrypt };

// The legacy cipher and the digest come from libcrypto, loaded when one of them is first needed: the game needs
// neither to start or to play, and the library, once loaded, keeps some 400 kB of its relocated tables resident.
struct Crypto {
  decltype(&EVP_CIPHER_CTX_new) newContext;
  decltype(&EVP_CIPHER_CTX_free) freeContext;
  decltype(&EVP_des_ede3_cbc) des;
  decltype(&EVP_CipherInit_ex) start;
  decltype(&EVP_CipherUpdate) update;
  decltype(&EVP_CipherFinal_ex) finish;
  decltype(&EVP_md5) md5;
  decltype(&EVP_Digest) digest;
};

const Crypto& LoadedCrypto() {
  static const Crypto loaded = [] {
    const std::string name = Cat("libcrypto.so.", OPENSSL_SHLIB_VERSION);
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw CodecError(Cat("cannot load ", name, ": ", dlerror()));
    const auto find = [&](auto& function, const char* symbol) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, symbol));
      if (!function) throw CodecError(Cat(name, " lacks ", symbol));
    };
    Crypto crypto{};
    find(crypto.newContext, "EVP_CIPHER_CTX_new");
    find(crypto.freeContext, "EVP_CIPHER_CTX_free");
    find(crypto.des, "EVP_des_ede3_cbc");
    find(crypto.start, "EVP_CipherInit_ex");
    find(crypto.update, "EVP_CipherUpdate");
    find(crypto.finish, "EVP_CipherFinal_ex");
    find(crypto.md5, "EVP_md5");
    find(crypto.digest, "EVP_Digest");
    return crypto;
  }();
  return loaded;
}

std::string RunDes(std::string_view input, Direction direction) {
  if (legacyKey.size() != kDesBlockBytes || legacyVector.size() != kDesBlockBytes) {
    throw CodecError("legacy text needs the settings \"legacyKey\" and \"legacyVector\", 8 characters each");
  }
  // Triple DES with one key three times is single DES, which OpenSSL no longer loads by default.
  const std::string key = Repeat(legacyKey, 3);
  const Crypto& crypto = LoadedCrypto();
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(crypto.freeContext)> cipher(crypto.newContext(), crypto.freeContext);
  std::string output(input.size() + kDesBlockBytes, '\0');
  int body = 0;
  int tail = 0;
  if (!cipher ||
      !crypto.start(cipher.get(), crypto.des(), nullptr, Bytes(key), Bytes(legacyVector),
                    direction == Direction::Encrypt) ||
      !crypto.update(cipher.get(), Buffer(output), &body, Bytes(input), ToInt(input.size())) ||
      !crypto.finish(cipher.get(), Buffer(output) + body, &tail)) {
    throw CodecError("the legacy text is damaged or was written with another key");
  }
  output.resize(body + tail);
  return output;
}

}  // namespace

std::string EncryptionCode::CompressString(std::string_view text) { return ToBase64(Compress(text)); }

bool IsValidUtf8(std::string_view bytes) {
  for (size_t position = 0; position < bytes.size();) {
    position += AsciiRun(bytes.substr(position));
    if (position == bytes.size()) break;
    const Utf8Sequence sequence = FirstSequence(bytes.substr(position));
    if (!sequence.valid) return false;
    position += sequence.length;
  }
  return true;
}

std::string EncryptionCode::DecompressString(std::string_view packed, size_t limit) {
  return DecodeUtf8(Decompress(FromBase64(packed), limit));
}

std::optional<std::string> EncryptionCode::TryDecompressString(std::string_view packed, size_t limit) {
  try {
    return DecompressString(packed, limit);
  } catch (const CodecError&) {
    return std::nullopt;
  }
}

std::string EncryptionCode::Compress(std::string_view bytes) {
  // What could not be unpacked again must not be written.
  if (bytes.size() > kMaxUnpackedBytes) throw CodecError("the text is too large to pack");
  z_stream stream{};
  // zlib's default gzip header has no name, comment or time, which is what makes every packed text start alike.
  int status = deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
  if (status != Z_OK) ThrowZlibError(stream, status);
  const std::unique_ptr<z_stream, decltype(&deflateEnd)> release(&stream, deflateEnd);

  std::string member(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = Bytes(bytes);
  stream.avail_in = Saturate<uInt>(bytes.size());
  stream.next_out = Buffer(member);
  stream.avail_out = Saturate<uInt>(member.size());
  status = deflate(&stream, Z_FINISH);
  if (status != Z_STREAM_END) ThrowZlibError(stream, status);
  member.resize(stream.total_out);
  return member;
}

struct TextPacker::Stream {
  z_stream zlib{};
  std::string member;

  // Deflates what is given, growing the room for the output as it fills.
  void Run(int flush) {
    while (true) {
      if (zlib.avail_out == 0) Grow();
      const int status = deflate(&zlib, flush);
      if (status == Z_STREAM_END) return;
      // Z_BUF_ERROR only says that nothing could be done for want of room.
      if (status != Z_OK && status != Z_BUF_ERROR) ThrowZlibError(zlib, status);
      if (flush == Z_NO_FLUSH && zlib.avail_in == 0 && zlib.avail_out != 0) return;
    }
  }

  void Grow() {
    constexpr size_t kFirstRoom = 64 << 10;
    const size_t used = zlib.total_out;
    member.resize(std::max(member.size() * 2, kFirstRoom));
    zlib.next_out = Buffer(member) + used;
    zlib.avail_out = Saturate<uInt>(member.size() - used);
  }
};

TextPacker::TextPacker() : stream_(std::make_unique<Stream>()) {
  const int status =
      deflateInit2(&stream_->zlib, kCompressionLevel, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
  if (status != Z_OK) ThrowZlibError(stream_->zlib, status);
}

TextPacker::~TextPacker() { deflateEnd(&stream_->zlib); }

void TextPacker::Add(std::string_view piece) {
  z_stream& zlib = stream_->zlib;
  if (piece.size() >
      EncryptionCode::kMaxUnpackedBytes - std::min<size_t>(zlib.total_in, EncryptionCode::kMaxUnpackedBytes)) {
    throw CodecError("the text is too large to pack");
  }
  zlib.next_in = Bytes(piece);
  zlib.avail_in = Saturate<uInt>(piece.size());
  stream_->Run(Z_NO_FLUSH);
}

std::string TextPacker::Finish() {
  stream_->zlib.avail_in = 0;
  stream_->Run(Z_FINISH);
  stream_->member.resize(stream_->zlib.total_out);
  return ToBase64(stream_->member);
}

namespace {

// A cut falls where the rolling hash of the last 64 bytes has its top bits clear: on average 2 KiB past the shortest
// piece, and never past the longest. Short pieces keep what a change deflates again small.
constexpr size_t kShortestPiece = 1 << 10;
constexpr size_t kLongestPiece = 4 << 10;
constexpr size_t kHashedBytes = 64;
constexpr uint64_t kCutBits = ~uint64_t{0} << 53;
constexpr int kRepackLevel = 3;
// A piece and the piece before it, its dictionary, are at most 32 KiB together, and a copy from the start of the one
// before is rare: half of deflate's window loses nothing measurable. Its small tables are what the save keeps between
// saves, and what a save after a fight touches; readers see no difference, since each reads with the widest window.
constexpr int kRepackWindowBits = 14;
constexpr int kRepackMemoryLevel = 5;
constexpr size_t kDictionaryBytes = size_t{1} << kRepackWindowBits;
// A piece as short as this is most often a value that the caller cut apart because it changes in every pack, as a
// count does: the piece after it is deflated without it, so that it follows the next value as it is. Little is lost,
// since there is little to copy from.
constexpr size_t kShortPiece = 256;
// A piece no longer than this, most often a changed value, is stored: deflated, it would not be smaller by more than
// a byte or two, since it finds little to copy.
constexpr size_t kStoredPiece = 32;

// Fixed, so that a text is cut in the same places in every run.
constexpr std::array<uint64_t, 256> kGear = [] {
  std::array<uint64_t, 256> table{};
  uint64_t state = 0;
  for (uint64_t& entry : table) {
    uint64_t mixed = state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    entry = mixed ^ (mixed >> 31);
  }
  return table;
}();

// The gzip header that zlib writes at the levels between the fastest and the best: no name, comment or time.
constexpr char kGzipHeader[] = "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03";
// An empty stored block that is not the last, where the bytes so far end on a byte.
constexpr char kEmptyBlock[] = "\x00\x00\x00\xff\xff";
// An empty last block, which ends the member's deflate stream.
constexpr char kLastBlock[] = "\x03\x00";

void AppendLittleEndian(std::string& bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(value >> shift));
}

#if defined(__x86_64__)
// The check sum of a piece's text, which zlib works out a byte at a time, some three instructions a byte: on a
// processor that multiplies without carries, sixteen bytes are folded into the sum at a time, four such at once.
// The folding constants are those of gzip's polynomial, reflected: x^(4·128+32), x^(4·128-32), x^(128+32), x^(128-32)
// and x^64 modulo it, then the polynomial and its quotient for the last reduction to 32 bits.
__attribute__((target("pclmul,sse4.1"))) __m128i Load(const unsigned char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The sum so far times the constants' two halves, and the next sixteen bytes, added.
__attribute__((target("pclmul,sse4.1"))) __m128i Fold(__m128i sum, __m128i constants, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(sum, constants, 0x11), next),
                       _mm_clmulepi64_si128(sum, constants, 0x00));
}

__attribute__((target("pclmul,sse4.1"))) uint32_t FoldedCrc(const unsigned char* bytes, size_t length, uint32_t crc) {
  // `length` is a multiple of 16, at least 64; `crc` and the result are inverted, as zlib keeps them between bytes.
  const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
  const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
  const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
  const __m128i polynomial = _mm_set_epi64x(0x01f7011641, 0x01db710641);
  __m128i x1 = _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = Load(bytes + 16), x3 = Load(bytes + 32), x4 = Load(bytes + 48);
  bytes += 64;
  length -= 64;
  for (; length >= 64; bytes += 64, length -= 64) {
    x1 = Fold(x1, k1k2, Load(bytes));
    x2 = Fold(x2, k1k2, Load(bytes + 16));
    x3 = Fold(x3, k1k2, Load(bytes + 32));
    x4 = Fold(x4, k1k2, Load(bytes + 48));
  }
  x1 = Fold(Fold(Fold(x1, k3k4, x2), k3k4, x3), k3k4, x4);
  for (; length >= 16; bytes += 16, length -= 16) x1 = Fold(x1, k3k4, Load(bytes));
  // 128 bits to 64, then Barrett's reduction to 32.
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k3k4, 0x10));
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00), _mm_srli_si128(x1, 4));
  __m128i reduced = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), polynomial, 0x10);
  reduced = _mm_clmulepi64_si128(_mm_and_si128(reduced, low32), polynomial, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, reduced), 1));
}

#endif

uint32_t TextCrc(std::string_view text) {
  uLong crc = crc32(0, nullptr, 0);
  size_t at = 0;
#if defined(__x86_64__)
  static const bool folds = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  if (folds && text.size() >= 64) {
    at = text.size() & ~size_t{15};
    crc = ~FoldedCrc(Bytes(text), at, ~static_cast<uint32_t>(crc)) & 0xFFFFFFFF;
  }
#endif
  return static_cast<uint32_t>(crc32(crc, Bytes(text) + at, Saturate<uInt>(text.size() - at)));
}

// A stored block that is not the last, where the bytes so far end on a byte: its length, the length's complement, and
// the text as it is.
void AppendStoredBlock(std::string_view text, std::string& bytes) {
  const auto length = static_cast<uint16_t>(text.size());
  const auto complement = static_cast<uint16_t>(~length);
  const char head[] = {0, static_cast<char>(length), static_cast<char>(length >> 8), static_cast<char>(complement),
                       static_cast<char>(complement >> 8)};
  bytes.append(head, sizeof head).append(text);
}

}  // namespace

struct Repacker::Piece {
  std::shared_ptr<const std::string> text;
  std::shared_ptr<const std::string> after;  // the text before, which is the dictionary; null for the first piece
  // In Base64: its deflated bytes, which end on a byte and are not the last block; the first piece's follow the
  // gzip header. Empty blocks make them a whole number of Base64's groups of three, so that the digits of the pieces
  // can be put one after another.
  std::string digits;
  uint32_t crc = 0;
  uLong appendCrc = 0;  // what puts the check sum of the text after that of what comes before it
  bool alone = false;   // deflated without a dictionary, though not the first piece
  uint64_t number = 0;  // stands for `digits`: a piece rebased keeps it, since its digits are the same
};

struct Repacker::Deflater {
  z_stream zlib{};

  Deflater() {
    const int status =
        deflateInit2(&zlib, kRepackLevel, Z_DEFLATED, -kRepackWindowBits, kRepackMemoryLevel, Z_DEFAULT_STRATEGY);
    if (status != Z_OK) ThrowZlibError(zlib, status);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater() { deflateEnd(&zlib); }

  std::string room;  // grows to the largest bound yet, so that a deflate does not clear its buffer first

  // Appends the deflated text to `out`. `dictionary` ends where the text begins.
  void Deflate(std::string_view text, std::string_view dictionary, std::string& out) {
    int status = deflateReset(&zlib);
    if (status == Z_OK && !dictionary.empty()) {
      status = deflateSetDictionary(&zlib, Bytes(dictionary), Saturate<uInt>(dictionary.size()));
    }
    if (status != Z_OK) ThrowZlibError(zlib, status);
    // A sync flush ends on a byte with an empty stored block, which the bound for a finished stream leaves room for.
    const size_t bound = deflateBound(&zlib, text.size()) + 16;
    if (room.size() < bound) room.resize(bound);
    zlib.next_in = Bytes(text);
    zlib.avail_in = Saturate<uInt>(text.size());
    zlib.next_out = Buffer(room);
    zlib.avail_out = Saturate<uInt>(bound);
    status = deflate(&zlib, Z_SYNC_FLUSH);
    if (status != Z_OK || zlib.avail_in != 0 || zlib.avail_out == 0)
      ThrowZlibError(zlib, status == Z_OK ? Z_BUF_ERROR : status);
    out.reserve(out.size() + zlib.total_out + 16);  // with room for the empty blocks that may pad it
    out.append(room.data(), zlib.total_out);
  }
};

// Reads a piece back after another dictionary than the one it was deflated with. A piece whose copies reach only
// bytes that the new dictionary shares with the old one reads back as its text, and may follow the new one as it is.
struct Repacker::Inflater {
  z_stream zlib{};
  std::string room;

  Inflater() {
    const int status = inflateInit2(&zlib, -kRepackWindowBits);
    if (status != Z_OK) ThrowZlibError(zlib, status);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  ~Inflater() { inflateEnd(&zlib); }

  // Whether `deflated` reads back as `text` after `before`. A copy from further back than `before` is refused
  // here, so what is accepted reads the same in the whole member, where more comes before it.
  bool ReadsBackAs(std::string_view deflated, std::string_view text, const std::string& before) {
    const std::string_view dictionary =
        std::string_view(before).substr(before.size() - std::min(before.size(), kDictionaryBytes));
    if (inflateReset(&zlib) != Z_OK ||
        inflateSetDictionary(&zlib, Bytes(dictionary), Saturate<uInt>(dictionary.size())) != Z_OK) {
      return false;
    }
    room.resize(text.size() + 1);  // a byte more, so that a longer text shows
    zlib.next_in = Bytes(deflated);
    zlib.avail_in = Saturate<uInt>(deflated.size());
    zlib.next_out = Buffer(room);
    zlib.avail_out = Saturate<uInt>(room.size());
    const int status = inflate(&zlib, Z_SYNC_FLUSH);
    return (status == Z_OK || status == Z_BUF_ERROR) && zlib.avail_in == 0 && zlib.total_out == text.size() &&
           std::string_view(room).substr(0, text.size()) == text;
  }
};

Repacker::Repacker() = default;

Repacker::Deflater& Repacker::SharedDeflater() {
  thread_local Deflater deflater;
  return deflater;
}

Repacker::Inflater& Repacker::SharedInflater() {
  thread_local Inflater inflater;
  return inflater;
}

Repacker::~Repacker() = default;

void Repacker::Discard() {
  deflatedPieces_ = rebasedPieces_ = heldPieces_ = 0;
  pending_.clear();
  start_ = scanned_ = 0;
  rolling_ = added_ = 0;
  pieces_.clear();
  cuts_.clear();
  next_ = 0;
  nextTexts_.clear();
  // A run this text held before it threw stays known: its name stands for its text, and its pieces for what they
  // follow. It is dropped after the next text that does not hold it.
  ++packs_;
  runOrder_.clear();
  heldRuns_ = 0;
  expectedRun_ = 0;
}

void Repacker::Add(std::string_view text) {
  if (text.size() > EncryptionCode::kMaxUnpackedBytes - std::min<uint64_t>(added_, EncryptionCode::kMaxUnpackedBytes)) {
    throw CodecError("the text is too large to pack");
  }
  added_ += text.size();
  if (start_ == pending_.size()) {
    // Nothing waits: the text is cut where it lies, and only what is left after the last cut is kept.
    pending_.clear();
    start_ = 0;
    pending_.assign(text.substr(Scan(text)));
    return;
  }
  pending_.erase(0, std::exchange(start_, 0));
  pending_.append(text);
  start_ = Scan(pending_);
}

size_t Repacker::Scan(std::string_view text) {
  constexpr size_t kFresh = kShortestPiece - kHashedBytes;  // only the last bytes before a cut decide it
  size_t from = 0;
  size_t position = std::max(scanned_, kFresh);
  while (true) {
    // The piece that followed the last one in the last text, where it is whole again, is cut where it was cut then.
    if (const LastCut* expected = position == kFresh ? Expected() : nullptr) {
      const std::string& next = *expected->piece->text;
      const std::string_view rest = text.substr(from);
      if (rest.starts_with(next)) {
        Place(Key{next, expected->hash}, expected->piece->text);
        from += next.size();
        continue;
      }
      // What is added next may make it whole.
      if (std::string_view(next).starts_with(rest)) break;
    }
    if (from + position >= text.size()) break;
    const auto* piece = reinterpret_cast<const unsigned char*>(text.data() + from);
    const size_t end = std::min(text.size() - from, kLongestPiece);
    uint64_t rolling = rolling_;
    while (position < end) {
      rolling = (rolling << 1) + kGear[piece[position++]];
      if ((rolling & kCutBits) == 0 && position >= kShortestPiece) break;
    }
    rolling_ = rolling;
    if (position < kShortestPiece || ((rolling & kCutBits) != 0 && position < kLongestPiece)) break;
    Cut(text.substr(from, position));
    from += position;
    rolling_ = 0;
    position = kFresh;
  }
  scanned_ = position;
  return from;
}

std::string Repacker::Pack(std::string_view text, std::span<const std::pair<size_t, size_t>> apart) {
  Discard();
  size_t at = 0;
  for (const auto& [from, length] : apart) {
    if (from < at || length > text.size() - std::min(from, text.size()) || length == 0) continue;
    Add(text.substr(at, from - at));
    CutHere(true);
    Add(text.substr(from, length));
    CutHere(true);
    at = from + length;
  }
  Add(text.substr(at));
  return Finish();
}

void Repacker::CutHere(bool followed) {
  if (start_ < pending_.size()) Cut(std::string_view(pending_).substr(start_), followed);
  pending_.clear();
  start_ = scanned_ = 0;
  rolling_ = 0;
}

const Repacker::LastCut* Repacker::Expected() const {
  return next_ < lastCuts_.size() && lastCuts_[next_].followed ? &lastCuts_[next_] : nullptr;
}

std::shared_ptr<const Repacker::Piece> Repacker::Reuse(const Known* known,
                                                       const std::shared_ptr<const std::string>& before) const {
  if (!known) return nullptr;
  for (const auto& candidate : known->pieces) {
    if (candidate->after == before) return candidate;
  }
  return nullptr;
}

std::shared_ptr<const Repacker::Piece> Repacker::Rebase(const Known* known,
                                                        const std::shared_ptr<const std::string>& before) {
  if (!known || !before) return nullptr;
  for (const auto& candidate : known->pieces) {
    if (!candidate->after) continue;  // the first piece's bytes begin with the header
    if (!candidate->alone && !SharedInflater().ReadsBackAs(FromBase64(candidate->digits), *candidate->text, *before)) {
      continue;
    }
    auto rebased = std::make_shared<Piece>(*candidate);
    rebased->after = before;
    ++rebasedPieces_;
    return rebased;
  }
  return nullptr;
}

std::shared_ptr<const Repacker::Piece> Repacker::Deflate(std::shared_ptr<const std::string> text,
                                                         const std::shared_ptr<const std::string>& before) {
  auto made = std::make_shared<Piece>();
  made->text = std::move(text);
  made->after = before;
  std::string bytes = before ? std::string() : std::string(kGzipHeader, std::size(kGzipHeader) - 1);
  std::string_view dictionary;
  if (made->text->size() <= kStoredPiece) {
    // Deflating it would cost a reset, a dictionary and the trees of a block, some 40,000 instructions, for no
    // fewer bytes: it is stored as it is. It copies nothing, and so reads the same after any piece.
    made->alone = before != nullptr;
    AppendStoredBlock(*made->text, bytes);
    ++deflatedPieces_;
    return Encode(std::move(made), bytes);
  }
  if (before && before->size() >= kShortPiece) {
    // A short text, as a value that changes in every save, finds what it repeats close by: setting a long
    // dictionary would cost more than deflating it.
    const size_t reach = std::min(kDictionaryBytes, std::max(kShortestPiece, 4 * made->text->size()));
    dictionary = std::string_view(*before).substr(before->size() - std::min(before->size(), reach));
  }
  // What follows a short piece copies nothing from it, and so reads the same after any piece.
  made->alone = before && dictionary.empty();
  SharedDeflater().Deflate(*made->text, dictionary, bytes);
  ++deflatedPieces_;
  return Encode(std::move(made), bytes);
}

std::shared_ptr<const Repacker::Piece> Repacker::Encode(std::shared_ptr<Piece> made, std::string& bytes) {
  // Each adds five bytes, two more than a multiple of three.
  for (size_t over = bytes.size() % 3; over > 0; --over) bytes.append(kEmptyBlock, std::size(kEmptyBlock) - 1);
  made->digits = ToBase64(bytes);
  static std::atomic<uint64_t> numbers{0};
  made->number = ++numbers;
  made->crc = TextCrc(*made->text);
  made->appendCrc = crc32_combine_gen(static_cast<z_off_t>(made->text->size()));
  return made;
}

void Repacker::Hold(std::shared_ptr<const Piece> piece, Known& known) {
  known.text = piece->text;
  known.at = pieces_.size();
  if (cuts_.size() == pieces_.size()) cuts_.push_back({});  // a run
  cuts_.back().piece = piece;
  if (std::ranges::find(known.pieces, piece) == known.pieces.end()) known.pieces.push_back(piece);
  pieces_.push_back(std::move(piece));
}

template <typename Map, typename Name>
Repacker::Recalled Repacker::Recall(const Map& soFar, const Map& lastTime, const Name& key,
                                    const std::shared_ptr<const std::string>& before) const {
  const auto find = [&key](const Map& known) -> const Known* {
    const auto found = known.find(key);
    return found == known.end() ? nullptr : &found->second;
  };
  const Known* thisPack = find(soFar);
  const Known* lastPack = find(lastTime);
  std::shared_ptr<const Piece> piece = Reuse(thisPack, before);
  if (!piece) piece = Reuse(lastPack, before);
  return {std::move(piece), thisPack ? thisPack : lastPack, lastPack};
}

void Repacker::Cut(std::string_view text, bool followed) {
  Place(Key{text, std::hash<std::string_view>{}(text)}, nullptr, followed);
}

void Repacker::Place(const Key& key, const std::shared_ptr<const std::string>& shared, bool followed) {
  const std::shared_ptr<const std::string> before = pieces_.empty() ? nullptr : pieces_.back()->text;
  const Recalled recalled = Recall(nextTexts_, lastTexts_, key, before);
  std::shared_ptr<const Piece> piece = recalled.piece ? recalled.piece : Rebase(recalled.known, before);
  if (!piece) {
    std::shared_ptr<const std::string> text = recalled.known ? recalled.known->text : shared;
    piece = Deflate(text ? std::move(text) : std::make_shared<const std::string>(key.text), before);
  }
  // The last text is followed on from the piece after this one's place in it.
  next_ = recalled.last ? recalled.last->at + 1 : next_ + 1;
  cuts_.push_back({nullptr, key.hash, followed});
  Hold(piece, nextTexts_[{*piece->text, key.hash}]);
}

size_t Repacker::NameHash::Of(std::span<const uint64_t> numbers) {
  uint64_t hash = numbers.size();
  for (const uint64_t number : numbers) hash = (hash ^ number) * 0x100000001B3 + (hash >> 29);
  return static_cast<size_t>(hash);
}

std::shared_ptr<const std::string> Repacker::AddRun(std::span<const uint64_t> numbers, const RunText& text,
                                                    Runs::value_type* held) {
  // What was added as plain text before it ends in a piece of its own.
  if (start_ < pending_.size()) Cut(std::string_view(pending_).substr(start_), false);
  pending_.clear();
  start_ = scanned_ = 0;
  rolling_ = 0;

  const std::shared_ptr<const std::string> before = pieces_.empty() ? nullptr : pieces_.back()->text;
  const RunName name{numbers, held ? 0 : NameHash::Of(numbers)};
  Runs::value_type* found = held ? held : FindRun(name);
  if (held) expectedRun_ = held->second.place + 1;
  KnownRun* known = found ? &found->second : nullptr;
  std::shared_ptr<const Piece> piece = Reuse(known, before);
  if (!piece) piece = Rebase(known, before);
  if (!piece) {
    std::shared_ptr<const std::string> written;
    if (known) {
      written = known->text;
    } else {
      std::string made;
      text(made);
      written = std::make_shared<const std::string>(std::move(made));
    }
    piece = Deflate(std::move(written), before);
  }
  if (piece->text->size() >
      EncryptionCode::kMaxUnpackedBytes - std::min<uint64_t>(added_, EncryptionCode::kMaxUnpackedBytes)) {
    throw CodecError("the text is too large to pack");
  }
  added_ += piece->text->size();
  std::shared_ptr<const std::string> kept = piece->text;
  if (!found) {
    found = &*runs_.try_emplace(KeptName{std::vector<uint64_t>(numbers.begin(), numbers.end()), name.hash}).first;
  }
  KnownRun& run = found->second;
  if (run.heldIn != packs_) {
    // What the last text held of it gives way to this one's.
    run.text = nullptr;
    run.pieces.clear();
    run.at = 0;
    run.heldIn = packs_;
    ++heldRuns_;
  }
  run.place = runOrder_.size();
  runOrder_.push_back(found);
  Hold(std::move(piece), run);
  next_ = lastCuts_.size();  // what follows a run is not looked for in the last text
  PrefetchRuns();
  return kept;
}

Repacker::Runs::value_type* Repacker::FindRun(const RunName& name) {
  // Most runs come in the order that the last text held them, so the one expected next spares the table.
  Runs::value_type* found = nullptr;
  if (expectedRun_ < lastRunOrder_.size() && SameName{}(lastRunOrder_[expectedRun_]->first, name)) {
    found = lastRunOrder_[expectedRun_];
  } else if (const auto inTable = runs_.find(name); inTable != runs_.end()) {
    found = &*inTable;
  }
  // After a run that the last text held, what followed it there; after any other, the next place.
  expectedRun_ = found && found->second.heldIn != packs_ ? found->second.place + 1 : expectedRun_ + 1;
  return found;
}

Repacker::Runs::value_type* Repacker::HeldAt(size_t place, const std::shared_ptr<const std::string>& kept) const {
  if (place >= lastRunOrder_.size() || !kept) return nullptr;
  Runs::value_type* run = lastRunOrder_[place];
  return run->second.heldIn != packs_ && run->second.text == kept ? run : nullptr;
}

void Repacker::PrefetchRuns() const {
  if (expectedRun_ + 1 < lastRunOrder_.size()) __builtin_prefetch(lastRunOrder_[expectedRun_ + 1]);
  if (expectedRun_ < lastRunOrder_.size()) __builtin_prefetch(lastRunOrder_[expectedRun_]->first.numbers.data());
}

std::string Repacker::Finish() {
  if (start_ < pending_.size()) Cut(std::string_view(pending_).substr(start_), false);
  // With no piece, the header goes at the end's head.
  std::string end = pieces_.empty() ? std::string(kGzipHeader, std::size(kGzipHeader) - 1) : std::string();
  end.append(kLastBlock, std::size(kLastBlock) - 1);
  uLong crc = crc32(0, nullptr, 0);
  for (const auto& piece : pieces_) crc = crc32_combine_op(crc, piece->crc, piece->appendCrc);
  AppendLittleEndian(end, static_cast<uint32_t>(crc));
  AppendLittleEndian(end, static_cast<uint32_t>(added_));  // the length modulo 2^32, as gzip keeps it
  const std::string endDigits = ToBase64(end);
  size_t length = endDigits.size();
  for (const auto& piece : pieces_) length += piece->digits.size();
  std::string packed;
  packed.reserve(length);
  lastStretches_.clear();
  for (const auto& piece : pieces_) {
    lastStretches_.push_back({.number = piece->number, .at = packed.size(), .size = piece->digits.size()});
    packed.append(piece->digits);
  }
  packed.append(endDigits);

  lastTexts_ = std::move(nextTexts_);
  if (runs_.size() != heldRuns_) {
    std::erase_if(runs_, [this](const Runs::value_type& run) { return run.second.heldIn != packs_; });
  }
  lastRunOrder_.swap(runOrder_);
  lastCuts_ = std::move(cuts_);
  const size_t deflated = deflatedPieces_, rebased = rebasedPieces_, held = pieces_.size();
  Discard();
  deflatedPieces_ = deflated;
  rebasedPieces_ = rebased;
  heldPieces_ = held;
  return packed;
}

namespace {

// Unpacks one gzip member, handing its bytes to `take` in pieces as they come.
//
// The limit is checked where steps of 4 kB end, and the first step past the limit is the last, so a member that is
// damaged within that step is damaged, not too large. Below the limit the steps go sixteen at a time, which is
// quicker and changes no answer.
template <class Take>
void Inflate(z_stream& stream, std::string_view member, size_t limit, const Take& take) {
  constexpr size_t kStep = 4096;
  const size_t lastStepEnd = (limit / kStep + 1) * kStep;  // where the step that passes the limit ends
  int status = Z_OK;
  stream.next_in = Bytes(member);
  stream.avail_in = Saturate<uInt>(member.size());
  thread_local std::vector<unsigned char> chunk(16 * kStep);
  while (status != Z_STREAM_END) {
    stream.next_out = chunk.data();
    stream.avail_out = Saturate<uInt>(std::min<size_t>(chunk.size(), lastStepEnd - stream.total_out));
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) ThrowZlibError(stream, status);
    if (stream.total_out > limit) throw TooLargeError("the packed text is too large");
    take(std::string_view(reinterpret_cast<const char*>(chunk.data()), stream.next_out - chunk.data()));
  }
}

template <class Take>
void Inflate(std::string_view member, size_t limit, const Take& take) {
  z_stream stream{};
  const int status = inflateInit2(&stream, kGzipWindowBits);
  if (status != Z_OK) ThrowZlibError(stream, status);
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> release(&stream, inflateEnd);
  Inflate(stream, member, limit, take);
}

// One stream for every count of a thread, made once and reset for each member: making one costs two allocations.
// It leaves out the check sum, which only tells a damaged member from a whole one.
z_stream& CountingStream() {
  struct Owned {
    Owned() {
      const int status = inflateInit2(&stream, kGzipWindowBits);
      if (status != Z_OK) ThrowZlibError(stream, status);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { inflateEnd(&stream); }
    z_stream stream{};
  };
  thread_local Owned owned;
  inflateReset(&owned.stream);
  inflateValidate(&owned.stream, 0);
  return owned.stream;
}

}  // namespace

std::string EncryptionCode::Decompress(std::string_view member, size_t limit) {
  std::string bytes;
  Inflate(member, limit, [&bytes](std::string_view piece) { bytes.append(piece); });
  return bytes;
}

void EncryptionCode::CheckUnpackedSize(std::string_view packed, size_t limit) {
  Inflate(FromBase64(packed), limit, [](std::string_view) {});
}

bool EncryptionCode::UnpacksPast(std::string_view packed, size_t limit) {
  thread_local std::string member;
  try {
    FromBase64(packed, member);
    Inflate(CountingStream(), member, limit, [](std::string_view) {});
    return false;
  } catch (const TooLargeError&) {
    // A member whose sum fails within the step that passes the limit is damaged, not too large: only the sum tells.
    try {
      CheckUnpackedSize(packed, limit);
    } catch (const TooLargeError&) {
      return true;
    } catch (const CodecError&) {
      return false;
    }
    return false;
  } catch (const CodecError&) {
    return false;
  }
}

std::string EncryptionCode::Decrypt(std::string_view stored) {
  if (stored.empty()) return {};
  if (Contains(stored, R"({"id":")")) return DecryptionRank(stored);
  return Contains(stored, kPackedHeader) ? DecompressString(stored) : Decrption(stored);
}

std::string EncryptionCode::DecryptionRank(std::string_view compact) {
  std::string full(compact);
  for (const auto& [letter, word] : kRankLetters) full = Replace(full, Cat('"', letter, '"'), Cat('"', word, '"'));
  return full;
}

void EncryptionCode::Configure(const Settings& settings) {
  legacyKey = settings.Get("legacyKey");
  legacyVector = settings.Get("legacyVector");
}

std::string EncryptionCode::Decrption(std::string_view cipherText) {
  return DecodeUtf8(RunDes(FromBase64(cipherText), Direction::Decrypt));
}

std::string EncryptionCode::Encrypt(std::string_view text) { return ToBase64(RunDes(text, Direction::Encrypt)); }

std::string EncryptionCode::GetMD5(std::string_view text) {
  std::array<unsigned char, 16> digest{};
  const Crypto& crypto = LoadedCrypto();
  if (!crypto.digest(text.data(), text.size(), digest.data(), nullptr, crypto.md5(), nullptr)) {
    throw CodecError("MD5 is not available");
  }
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

DateTime EncryptionCode::GetDateTime(int64_t seconds) {
  // The zone's offset is the one that held at the epoch, whatever summer time has done since.
  const std::time_t epoch = 0;
  std::tm local{};
  localtime_r(&epoch, &local);
  return DateTime::FromEpoch(local.tm_gmtoff + seconds);
}

}  // namespace biluo
