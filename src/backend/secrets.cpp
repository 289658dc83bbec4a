#include "backend/secrets.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <stdexcept>

#include "engine/strings.h"

namespace biluo {
namespace {

constexpr size_t kStandardBytes = 19 << 20;
constexpr int kStandardPasses = 2;

void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Hexadecimal(const auto& bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string KeyedDigest(std::string_view text, std::string_view key) {
  StartSodium();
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
  const size_t claimEnd = ticket.rfind('.');
  if (claimEnd == ticket.npos) return std::nullopt;
  const std::string_view claim = ticket.substr(0, claimEnd);
  const std::string_view given = ticket.substr(claimEnd + 1);
  const std::string expected = Signature(claim);
  if (given.size() != expected.size() || sodium_memcmp(given.data(), expected.data(), given.size()) != 0) {
    return std::nullopt;
  }
  const size_t subjectEnd = claim.rfind('.');
  if (now >= ParseLong(claim.substr(subjectEnd + 1)).value()) return std::nullopt;
  return std::string(claim.substr(0, subjectEnd));
}

bool Throttle::Allows(const std::string& target, int64_t now) const {
  const auto found = events_.find(target);
  return found == events_.end() || now >= found->second.until || found->second.count < allowed_;
}

void Throttle::Record(const std::string& target, int64_t now) {
  std::erase_if(events_, [now](const auto& entry) { return now >= entry.second.until; });
  ++events_.try_emplace(target, Events{.until = now + periodSeconds_}).first->second.count;
}

bool Backoff::Allows(const std::string& address, int64_t now) const {
  const auto found = failures_.find(address);
  return found == failures_.end() || now >= found->second.until;
}

void Backoff::RecordFailure(const std::string& address, int64_t now) {
  std::erase_if(failures_, [now](const auto& entry) { return now >= entry.second.last + kLongestWaitSeconds; });
  Failures& failures = failures_[address];
  failures.last = now;
  const int beyond = ++failures.count - kFreeGuesses;
  if (beyond > 0)
    failures.until = now + (beyond >= 12 ? kLongestWaitSeconds : std::min(1 << beyond, kLongestWaitSeconds));
}

}  // namespace biluo
