// Passwords, tokens and the brake on guessing them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/store.h"

namespace biluo {

enum class HashCost {
  Standard,  // 19 MiB and two passes: it has to fit inside the game's own process
  Least,     // enough for a RandomSecret, which no speed of guessing finds
};

// Argon2id, with its salt and cost inside the text.
std::string HashPassword(std::string_view password, HashCost cost);
bool VerifyPassword(const std::string& hash, std::string_view password);

// 128 random bits in hexadecimal.
std::string RandomSecret();
// What is stored in place of a RandomSecret.
std::string Digest(std::string_view secret);

// Short-lived proofs that cost no storage. Every server that holds the key takes them.
class Tickets {
 public:
  // A key of its own, which ends with the object.
  Tickets() = default;
  explicit Tickets(std::string key) : key_(std::move(key)) {}

  std::string Issue(std::string_view subject, int64_t expires) const;
  // What the ticket was issued for; nothing when it is forged or has expired.
  std::optional<std::string> Subject(std::string_view ticket, int64_t now) const;

 private:
  std::string Signature(std::string_view claim) const;

  std::string key_ = RandomSecret();
};

// The part of an address that one subscriber holds, by which the brakes below count: an IPv4 address whole, an IPv6
// address by its /64, which a single line is given. An IPv4 address written as IPv6 is the IPv4 one; anything else,
// as it is.
std::string AddressGroup(std::string_view address);

// The brakes below keep their counts in the store, so that every server that shares it brakes alike. Each names the
// kind of its counts there.

// Allows a few events for each target in a period: wrong guesses at a role from one address, registrations from
// one address.
class Throttle {
 public:
  static constexpr int kGuesses = 5;
  static constexpr int kPeriodSeconds = 300;

  explicit Throttle(std::string kind, int allowed = kGuesses, int periodSeconds = kPeriodSeconds)
      : kind_(std::move(kind)), allowed_(allowed), periodSeconds_(periodSeconds) {}

  // `pending`: the events already allowed that are not yet recorded.
  bool Allows(Store& store, const std::string& target, int64_t now, int pending = 0) const;
  // Whether the period holds any event of the target.
  bool Counts(Store& store, const std::string& target, int64_t now) const;
  void Record(Store& store, const std::string& target, int64_t now) const;

 private:
  std::string kind_;
  int allowed_;
  int periodSeconds_;
};

// Makes an address that keeps guessing wrong wait longer and longer, whichever roles it tries: past its free
// guesses each further one doubles the wait, up to an hour. An hour without a wrong guess forgets the address.
class Backoff {
 public:
  static constexpr int kFreeGuesses = 10;
  static constexpr int kLongestWaitSeconds = 3600;

  explicit Backoff(std::string kind, int freeGuesses = kFreeGuesses)
      : kind_(std::move(kind)), freeGuesses_(freeGuesses) {}

  bool Allows(Store& store, const std::string& address, int64_t now) const;
  void RecordFailure(Store& store, const std::string& address, int64_t now) const;

 private:
  std::string kind_;
  int freeGuesses_;
};

// What has logged in from where lately: a guesser that shares an address with a player, or that spreads its guesses
// at one account over many addresses, slows only those who have not.
class KnownLogins {
 public:
  static constexpr int kRememberedSeconds = 30 * 86400;

  explicit KnownLogins(std::string kind) : kind_(std::move(kind)) {}

  bool Knows(Store& store, const std::string& login, int64_t now) const;
  void Record(Store& store, const std::string& login, int64_t now) const;

 private:
  std::string kind_;
};

}  // namespace biluo
