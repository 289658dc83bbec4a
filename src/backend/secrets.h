// Passwords, tokens and the brake on guessing them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

// Short-lived proofs that cost no storage and end with the process.
class Tickets {
 public:
  std::string Issue(std::string_view subject, int64_t expires) const;
  // What the ticket was issued for; nothing when it is forged or has expired.
  std::optional<std::string> Subject(std::string_view ticket, int64_t now) const;

 private:
  std::string Signature(std::string_view claim) const;

  std::string key_ = RandomSecret();
};

// Allows a few wrong guesses at a target in each period.
class Throttle {
 public:
  static constexpr int kGuesses = 5;
  static constexpr int kPeriodSeconds = 300;

  bool Allows(const std::string& target, int64_t now) const;
  void RecordFailure(const std::string& target, int64_t now);

 private:
  struct Failures {
    int64_t until = 0;
    int count = 0;
  };
  std::map<std::string, Failures> failures_;
};

}  // namespace biluo
