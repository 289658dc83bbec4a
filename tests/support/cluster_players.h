// Players who speak the game's protocol to several servers that share one database, as games behind a proxy do: they
// register, log in, save and give to one guild, and keep count of what each server acknowledged, so that a test can
// hold the database to it after servers and the database itself have failed.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "drive/socket_http.h"
#include "engine/strings.h"
#include "game/guild/guild_document.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"
#include "protocol/records.h"

namespace biluo {

inline constexpr char kClusterGuild[] = "GangAccount2";
inline constexpr int kClusterArea = 1;
inline constexpr char kClusterPassword[] = "password";
// What a game shows when the server could not reach its storage.
inline constexpr char kStorageFailureText[] = "服务器存储异常，请稍后再试";

// The save that a player sends as its `count`th: its number can be read back from what is stored.
inline std::string ClusterSaveText(int player, int count) {
  std::string text = Cat("player ", player, " save ", count, " ");
  while (text.size() < 4000) text += static_cast<char>('a' + (text.size() * 7 + count) % 26);
  return EncryptionCode::CompressString(text);
}

// The number of the save that a stored text holds, or -1.
inline int ClusterSaveNumber(const std::string& stored) {
  const std::string text = EncryptionCode::DecompressString(stored);
  const auto words = Split(text, " ");
  if (words.size() < 4 || words[2] != "save") return -1;
  return ParseInt(words[3]).value_or(-1);
}

// How a request ended, seen from the client.
enum class Outcome {
  Acknowledged,
  Refused,  // a refusal of the game's protocol, such as 412 or the storage failure: nothing of it was written
  Unknown,  // no answer: the connection failed or was cut, and the write may or may not be in
};

struct ClusterReply {
  Outcome outcome = Outcome::Unknown;
  std::string code, message, text;
};

// One request to a server at `base` ("http://host:port/"), as a game sends it, from the address `address` that a
// proxy on the server's machine names.
inline ClusterReply Ask(const std::string& base, const std::string& endpoint, const std::string& body,
                        const std::string& address) {
  const HttpReply reply = SendOverSocket({"POST", base + endpoint, body, {{"X-Real-IP", address}}});
  if (!reply.error.empty()) return {.outcome = Outcome::Unknown, .message = reply.error};
  const auto code = TryFromJson<PCode>(reply.text);
  const auto login = TryFromJson<PGData>(reply.text);
  ClusterReply answer{.text = reply.text};
  if (code) answer.code = code->code, answer.message = code->message;
  if (login && login->code != 0) answer.code = Cat(login->code), answer.message = login->message;
  answer.outcome = answer.code == kSuccessText ? Outcome::Acknowledged : Outcome::Refused;
  return answer;
}

// What one player asked and was told, kept as it goes.
struct PlayerLedger {
  int lastAcknowledgedSave = -1;
  int lastSentSave = -1;
  int acknowledgedGifts = 0;
  int unknownGifts = 0;  // sent, and never answered
  int refusedForStorage = 0;
};

// A player of one area whose games may reach any of the servers: it keeps to one until that one stops answering.
class ClusterPlayer {
 public:
  ClusterPlayer(int number, std::vector<std::string> servers)
      : number_(number), servers_(std::move(servers)), server_(number % servers_.size()) {}

  int number() const { return number_; }
  std::string account() const { return Cat("player", number_); }
  std::string address() const { return Cat("198.51.", 100 + number_ / 250, '.', number_ % 250 + 1); }
  const std::string& server() const { return servers_[server_]; }
  const std::string& token() const { return token_; }
  int roleId() const { return roleId_; }
  const PlayerLedger& ledger() const { return ledger_; }
  // What the last request was told.
  const ClusterReply& lastReply() const { return lastReply_; }

  PlayerData Identity() const {
    return {.account = account(), .password = kClusterPassword, .areaId = kClusterArea, .playerData1 = "new"};
  }

  ClusterReply Register() { return Ask(server(), "role", ToJson(Identity()), address()); }

  // Logs in on its server; the token stands for the role on every server.
  bool LogIn() {
    const ClusterReply reply = Ask(server(), "login", ToJson(Identity()), address());
    const auto login = TryFromJson<PGData>(reply.text);
    if (reply.outcome != Outcome::Acknowledged || !login) return false;
    token_ = login->token;
    roleId_ = login->roleInfo.roleId;
    return true;
  }

  // The next save, counted in the ledger by how it ended.
  Outcome Save() {
    const int count = ledger_.lastSentSave + 1;
    const std::string text = ClusterSaveText(number_, count);
    const UpRole update{.update = ToJson(PGSave{text, text, text}), .account = account(), .token = token_};
    ledger_.lastSentSave = count;
    const ClusterReply reply = Ask(server(), "update", ToJson(update), address());
    Judge(reply);
    if (reply.outcome == Outcome::Acknowledged) ledger_.lastAcknowledgedSave = count;
    return reply.outcome;
  }

  // Gives one point to its own entry of the guild, as a round of a game's boss fight does: a login to the guild's
  // account brings the fresh copy, the round and its point go on it, and the write names the copy's version; a write
  // overtaken by another is made again on a newer copy.
  Outcome Give(const std::string& guildPassword, int tries) {
    for (int attempt = 0; attempt < tries; ++attempt) {
      const PlayerData identity{.account = kClusterGuild, .password = guildPassword, .areaId = kClusterArea};
      const ClusterReply reply = Ask(server(), "login", ToJson(identity), address());
      Judge(reply);
      const auto login = TryFromJson<PGData>(reply.text);
      if (reply.outcome != Outcome::Acknowledged || !login) return Outcome::Refused;
      auto gang = Getgangdata(login->roleInfo.playerData1);
      GangGroup* own = gang ? FindMember(*gang, Cat(roleId_)) : nullptr;
      if (!own) return Outcome::Refused;
      ++own->allCount;
      own->contribution += 1;
      const UpRole write{.update = ToJson(PGSave{.playerData1 = Setgangdata(*gang)}),
                         .account = kClusterGuild,
                         .token = login->token,
                         .version = login->version,
                         .writer = token_};
      const ClusterReply written = Ask(server(), "update", ToJson(write), address());
      Judge(written);
      if (written.outcome == Outcome::Acknowledged) {
        ++ledger_.acknowledgedGifts;
        return Outcome::Acknowledged;
      }
      // A storage failure may come after the database committed, when its answer was lost.
      if (written.outcome == Outcome::Unknown || written.message == kStorageFailureText) {
        ++ledger_.unknownGifts;
        return Outcome::Unknown;
      }
      if (written.code != kStaleCopyText) return Outcome::Refused;
    }
    return Outcome::Refused;
  }

 private:
  // A server that does not answer is left for the next, as a proxy leaves it.
  void Judge(const ClusterReply& reply) {
    lastReply_ = reply;
    if (reply.outcome == Outcome::Unknown) server_ = (server_ + 1) % servers_.size();
    if (reply.message == kStorageFailureText) ++ledger_.refusedForStorage;
  }

  int number_;
  std::vector<std::string> servers_;
  size_t server_;
  std::string token_;
  int roleId_ = 0;
  PlayerLedger ledger_;
  ClusterReply lastReply_;
};

// A guild with every player as a member, none of whom has given yet.
inline Gang ClusterGuildOf(const std::vector<int>& roleIds) {
  Gang gang{.gangNickname = "青云帮", .gangId = "G000000001"};
  for (const int id : roleIds) {
    gang.gangNumberList.push_back(
        {.server = Cat(kClusterArea), .nickname = Cat("侠客", id), .id = Cat(id), .joinTime = "2026-03-02 10:00"});
  }
  return gang;
}

}  // namespace biluo
