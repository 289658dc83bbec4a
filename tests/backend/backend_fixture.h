#pragma once

#include <gmock/gmock.h>

#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"
#include "protocol/records.h"

namespace biluo {

class BackendTest : public testing::Test {
 protected:
  BackendTest() { Reopen(); }

  void Reopen() {
    backend.reset();
    backend.emplace(folder.path(), BackendOptions{.clock = [this] { return now; }, .throwaway = true});
  }

  template <class Reply>
  Reply Call(const char* endpoint, const auto& request, const std::string& peer = "10.0.0.1") {
    return FromJson<Reply>(backend->Handle(endpoint, ToJson(request), peer));
  }
  // Each from an address of its own, as registrations from one address are throttled.
  PCode Register(const std::string& account, int area = 1) {
    const int registration = registrations++;
    return Call<PCode>("role", PlayerData{.account = account, .password = "secret-" + account, .areaId = area},
                       Cat("10.9.", registration / 200, '.', registration % 200));
  }
  PGData Login(const std::string& account, const std::string& password, int area = 1) {
    return Call<PGData>("login", PlayerData{.account = account, .password = password, .areaId = area});
  }
  // Registers if need be.
  PGData Join(const std::string& account, int area = 1) {
    Register(account, area);
    return Login(account, "secret-" + account, area);
  }
  // The player text of a role, as its own game reads it.
  std::string SavedPlayer(const std::string& account, int area = 1) {
    const PGRole own{.account = account, .areaId = Cat(area), .token = Join(account, area).token};
    return Call<PlayerData>("getRole", own).playerData1;
  }
  PCode Update(const std::string& account, const std::string& token, const PGSave& save) {
    return Call<PCode>("update", UpRole{ToJson(save), account, token});
  }
  // A player's write of a shared document over the version that its login brought.
  PCode WriteShared(const std::string& account, const PGData& login, const std::string& json,
                    const std::string& writer) {
    const PGSave save{.playerData1 = EncryptionCode::CompressString(json)};
    return Call<PCode>("update", UpRole{.update = ToJson(save),
                                        .account = account,
                                        .token = login.token,
                                        .version = login.version,
                                        .writer = writer});
  }

  TemporaryFolder folder;
  int registrations = 0;
  int now = 1'800'000'000;
  std::optional<Backend> backend;
};

}  // namespace biluo
