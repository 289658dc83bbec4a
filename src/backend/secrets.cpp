/*
 * Turns passwords into Argon2id hashes, makes random secrets, and signs and checks tickets with a
 * keyed digest. A ticket is its own record: Issue signs the subject and expiry, and Subject
 * recomputes that signature before it reads either. The brakes hold only their settings. Their
 * counts live in the store, so callers ask Allows or Knows first and record the outcome
 * afterwards.
 */
#include "backend/secrets.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <stdexcept>

#include "engine/strings.h"

namespace biluo {
namespace {

constexpr size_t kStandardBytes = 19 << 20;
constexpr int kStandardPasses = 2;

// Runs before each use of the library here. A repeated sodium_init returns 1, so only a negative
// result is a failure.
void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Hexadecimal(const auto& bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string KeyedDigest(std::string_view text, std::string_view key) {
  StartSodium();
  // The 32 bytes become 64 hexadecimal digits, never a dot, which lets Subject find the signature
  // after the last dot.
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash(digest.data(), digest.size(), Bytes(text), text.size(), Bytes(key), key.size());
  return Hexadecimal(digest);
}

}  // namespace

std::string HashPassword(std::string_view password, HashCost cost) {
  StartSodium();
  const bool standard = cost == HashCost::Standard;
  std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
  if (crypto_pwhash_argon2id_str(hash.data(), password.data(), password.size(),
                                 standard ? kStandardPasses : crypto_pwhash_argon2id_OPSLIMIT_MIN,
                                 standard ? kStandardBytes : crypto_pwhash_argon2id_MEMLIMIT_MIN) != 0) {
    throw std::runtime_error("not enough memory to hash a password");
  }
  return hash.data();
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
  StartSodium();
  // Salt and cost are read from the hash itself, so hashes of either HashCost verify alike. A
  // malformed hash counts as a mismatch.
  return crypto_pwhash_argon2id_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string RandomSecret() {
  StartSodium();
  std::array<unsigned char, 16> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return Hexadecimal(bytes);
}

std::string Digest(std::string_view secret) { return KeyedDigest(secret, ""); }

std::string Tickets::Signature(std::string_view claim) const { return KeyedDigest(claim, key_); }

std::string Tickets::Issue(std::string_view subject, int64_t expires) const {
  const std::string claim = Cat(subject, '.', expires);
  return Cat(claim, '.', Signature(claim));
}

std::optional<std::string> Tickets::Subject(std::string_view ticket, int64_t now) const {
  // Both cuts are made from the right, so a subject may itself hold dots: "a.b.1700.<signature>"
  // gives the claim "a.b.1700" and the subject "a.b".
  const size_t claimEnd = ticket.rfind('.');
  if (claimEnd == ticket.npos) return std::nullopt;
  const std::string_view claim = ticket.substr(0, claimEnd);
  const std::string_view given = ticket.substr(claimEnd + 1);
  const std::string expected = Signature(claim);
  // The sizes must match first, as sodium_memcmp reads the same number of bytes from both. Its
  // time does not tell where they differ.
  if (given.size() != expected.size() || sodium_memcmp(given.data(), expected.data(), given.size()) != 0) {
    return std::nullopt;
  }
  const size_t subjectEnd = claim.rfind('.');
  // Parsed only once the signature matches, because value() throws on text that is no number. A
  // ticket is already over in the second it expires.
  if (now >= ParseLong(claim.substr(subjectEnd + 1)).value()) return std::nullopt;
  return std::string(claim.substr(0, subjectEnd));
}

std::string AddressGroup(std::string_view address) {
  const std::string text(address);
  std::array<unsigned char, 16> bytes{};
  if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1) return text;
  constexpr std::array<unsigned char, 12> kMappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  if (std::equal(kMappedPrefix.begin(), kMappedPrefix.end(), bytes.begin())) {
    return fmt::format("{}.{}.{}.{}", bytes[12], bytes[13], bytes[14], bytes[15]);
  }
  // Clears the low 64 bits, so that all addresses of one /64 yield the same text and share one
  // count.
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  std::array<char, INET6_ADDRSTRLEN> group{};
  inet_ntop(AF_INET6, bytes.data(), group.data(), group.size());
  return Cat(group.data(), "/64");
}

bool Throttle::Allows(Store& store, const std::string& target, int64_t now, int pending) const {
  const auto brake = store.ReadBrake(kind_, target);
  // An expired brake may still be stored, so it counts as zero. With 5 allowed and 3 recorded, 1
  // pending passes (4 < 5) and 2 are refused.
  const int recorded = !brake || now >= brake->expires ? 0 : brake->count;
  return recorded + pending < allowed_;
}

bool Throttle::Counts(Store& store, const std::string& target, int64_t now) const {
  const auto brake = store.ReadBrake(kind_, target);
  return brake && now < brake->expires && brake->count > 0;
}

void Throttle::Record(Store& store, const std::string& target, int64_t now) const {
  store.CountInWindow(kind_, target, now, periodSeconds_);
}

bool Backoff::Allows(Store& store, const std::string& address, int64_t now) const {
  const auto brake = store.ReadBrake(kind_, address);
  return !brake || now >= brake->until;
}

void Backoff::RecordFailure(Store& store, const std::string& address, int64_t now) const {
  const int beyond = store.CountWhileRecent(kind_, address, now, kLongestWaitSeconds) - freeGuesses_;
  // Twice as long for each, 2^12 s being past the longest.
  constexpr int kDoublingsToLongest = 12;
  // With 10 free guesses, a count of 11 holds for 2 s, 13 for 8 s and 21 for 2048 s; from 22 on it
  // is 3600 s. Testing the bound before shifting keeps large counts from overflowing the int.
  if (beyond > 0) {
    store.HoldBrake(
        kind_, address,
        now + (beyond >= kDoublingsToLongest ? kLongestWaitSeconds : std::min(1 << beyond, kLongestWaitSeconds)));
  }
}

bool KnownLogins::Knows(Store& store, const std::string& login, int64_t now) const {
  const auto brake = store.ReadBrake(kind_, login);
  return brake && now < brake->expires;
}

void KnownLogins::Record(Store& store, const std::string& login, int64_t now) const {
  store.CountWhileRecent(kind_, login, now, kRememberedSeconds);
}

}  // namespace biluo
