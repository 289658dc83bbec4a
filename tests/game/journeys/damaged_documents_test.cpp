// Shared documents damaged where the server keeps them, and replies damaged on the way, while the monkey plays a
// late-game character with a guild and a partner through every panel that reads them.
#include <gmock/gmock.h>

#include <functional>
#include <iostream>
#include <set>

#include "backend/backend.h"
#include "backend/store.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/journeys/mangled.h"
#include "game/journeys/monkey.h"
#include "game/world/shared_accounts.h"
#include "protocol/encryption_code.h"
#include "protocol/records.h"
#include "support/game_test.h"
#include "support/veteran.h"

namespace biluo {
namespace {

constexpr int kStepsPerRound = 150;
constexpr int kHighestSeededArea = 8;

// Every number of the text made `number`, which keeps the document readable but its values absurd.
std::string EveryNumber(const std::string& text, std::string_view number) {
  std::string changed;
  for (size_t at = 0; at < text.size();) {
    const bool starts =
        (text[at] >= '0' && text[at] <= '9') &&
        (at == 0 || text[at - 1] == ':' || text[at - 1] == '[' || text[at - 1] == ',' || text[at - 1] == '-');
    if (!starts) {
      changed += text[at++];
      continue;
    }
    changed += number;
    while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.')) ++at;
  }
  return changed;
}

struct Damage {
  const char* name;
  std::function<PGSave(const std::string& document)> make;
};

PGSave Packed(const std::string& text) { return {.playerData1 = EncryptionCode::CompressString(text)}; }

const Damage kDamages[] = {
    {"noise", [](const std::string& document) { return Packed(Mangled(document)); }},
    {"not a document", [](const std::string&) { return Packed(RandomInt(0, 1) ? "[]" : "null"); }},
    {"empty", [](const std::string&) { return Packed("{}"); }},
    {"negative numbers", [](const std::string& document) { return Packed(EveryNumber(document, "-7")); }},
    {"huge numbers", [](const std::string& document) { return Packed(EveryNumber(document, "1e39")); }},
    {"lists as texts",
     [](const std::string& document) {
       std::string text = document;
       constexpr std::string_view kText = R"(:"x","_":[)";
       for (size_t at = 0; (at = text.find(":[", at)) != std::string::npos; at += kText.size()) {
         text.replace(at, 2, kText);
       }
       return Packed(text);
     }},
    {"not packed", [](const std::string& document) { return PGSave{.playerData1 = document}; }},
    {"damaged packing", [](const std::string&) { return PGSave{.playerData1 = "H4sIAAAA damaged"}; }},
};

class DamagedShared : public UnstartedGameTest {
 protected:
  // Starts again, then opens the guild and every door of the outer city, whose panels read the shared documents.
  void VisitTheSharedPanels() {
    game.Start();
    const auto press = [this](const std::string& path) {
      if (!game.running() || !game.Find(path).shown()) return;
      game.Press(path);
      game.Wait(2);
      game.Dismiss();
    };
    game.Dismiss();
    for (const char* path : {"DownFunction/Role", "UpFunction/FunctionBar_Role/Button (5)", "DownFunction/Fight"}) {
      press(path);
    }
    for (const char* door : {"WorldBoss", "Boss", "PVP", "DeifyRank", "Degenerate", "Disordered", "Sacraments",
                             "FireInfinite", "GiveMagic", "Nobility", "Hof"}) {
      if (game.running() && !game.Find("Fight/OutCity").shown()) {
        press("UpFunction/FunctionBar_Fight/Button (6)");
        press("Fight/OutField/Enter");
      }
      press(Cat("Fight/OutCity/", door));
      // Each panel has a way out of its own; closing them all alike is enough here.
      if (game.running()) game.Find("Fight/CityPanel").Hide();
    }
  }

  // Runs the monkey for a round; true unless it met a fault, which then fails the test.
  void PlayARound(Monkey& monkey, const std::string& round) {
    for (int step = 0; step < kStepsPerRound && !HasFailure(); ++step) {
      try {
        monkey.Step();
      } catch (const std::exception& error) {
        FAIL() << round << ": " << error.what() << "\nafter:\n" << monkey.Trail();
      }
    }
  }
};

TEST_F(DamagedShared, DocumentsDamagedOnTheServerCrashNeitherSide) {
  SeedRandom(27);
  StartVeteran(game, 500, 60);
  Monkey monkey(game, 27);
  Store store(Backend::DatabaseFile(game.dataFolder()), Durability::Process);
  struct Stored {
    std::string_view account;
    int area;
    std::string text;
  };
  std::vector<Stored> documents;
  for (const SharedAccount& account : kSharedAccounts) {
    for (int area = 0; area <= kHighestSeededArea; ++area) {
      if (const std::optional<PGSave> stored = store.ReadDocument(account.key, area)) {
        documents.push_back({account.key, area, EncryptionCode::Decrypt(stored->playerData1)});
      }
    }
  }
  ASSERT_GE(documents.size(), kSharedAccounts.size());
  std::set<std::string_view> read;
  game.intercept = [&](const HttpRequest& request) {
    for (const SharedAccount& account : kSharedAccounts) {
      if (Contains(request.body, account.key)) read.insert(account.key);
    }
    return HttpReply{.text = game.backend().Handle(request.url.substr(request.url.rfind('/') + 1), request.body)};
  };
  for (const Damage& damage : kDamages) {
    for (const Stored& document : documents) {
      store.WriteDocument(document.account, document.area, damage.make(document.text));
    }
    ASSERT_NO_FATAL_FAILURE(VisitTheSharedPanels());
    ASSERT_NO_FATAL_FAILURE(PlayARound(monkey, damage.name));
    // The server still answers everyone.
    EXPECT_THAT(game.backend().Handle("time", "{}"), Not(testing::IsEmpty())) << damage.name;
  }
  // The panels asked for most of them.
  const std::string asked = Join(std::vector<std::string>(read.begin(), read.end()), " ");
  EXPECT_GE(read.size(), kSharedAccounts.size() - 2) << asked;
  std::cout << "read: " << asked << "\n";
  game.intercept = nullptr;
  game.Start();
  EXPECT_EQ(player().nickName, "云无涯");
  EXPECT_FALSE(player().pc.nick.empty());
}

TEST_F(DamagedShared, RepliesDamagedOnTheWayCrashNeitherSide) {
  SeedRandom(28);
  StartVeteran(game, 500, 60);
  Monkey monkey(game, 28);
  // Those of the start are left whole: a start that cannot log in stops at its first scene, as it should.
  game.intercept = [this](const HttpRequest& request) {
    const std::string endpoint = request.url.substr(request.url.rfind('/') + 1);
    const std::string reply = game.backend().Handle(endpoint, request.body);
    const bool playing = Engine::Current().sceneName() != "Start";
    return HttpReply{.text = playing && RandomInt(0, 2) == 0 ? Mangled(reply) : reply};
  };
  for (int round = 0; round < 4; ++round) {
    ASSERT_NO_FATAL_FAILURE(VisitTheSharedPanels());
    ASSERT_NO_FATAL_FAILURE(PlayARound(monkey, Cat("round ", round)));
  }
  game.intercept = nullptr;
  game.Start();
  EXPECT_EQ(player().nickName, "云无涯");
  EXPECT_FALSE(player().pc.nick.empty());
}

}  // namespace
}  // namespace biluo
