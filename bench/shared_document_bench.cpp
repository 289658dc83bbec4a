// The shared documents: a guild of 100 members read, changed and written by a game and by the server, the server's
// rate for document writes from many clients against bare durable SQLite, and what last-writer-wins costs when many
// players give to one guild at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cmath>
#include <mutex>
#include <numeric>
#include <random>
#include <set>
#include <thread>

#include "backend/backend.h"
#include "backend/operator.h"
#include "drive/socket_http.h"
#include "engine/strings.h"
#include "game/guild/guild_document.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"
#include "protocol/records.h"
#include "support/guild_crowd.h"
#include "write_rates.h"

namespace biluo {
namespace {

constexpr char kGuildAccount[] = "GangAccount2";
constexpr int kGuildArea = 1;
constexpr int kMembers = 100;
constexpr int kWritesEach = 100;

// A guild of that many members who have fought its boss, with the snapshot of its last kill, as a late guild is.
Gang GuildOf(int members) {
  Gang gang{.gangNickname = "青云帮", .gangId = "G000000001", .gangNumberList = {}};
  for (int member = 0; member < members; ++member) {
    gang.gangNumberList.push_back({.server = "1",
                                   .nickname = Cat("侠客", member),
                                   .id = Cat(100001 + member),
                                   .level = 300.0f + static_cast<float>(member),
                                   .contribution = member * 3000,
                                   .allCon = member * 30000,
                                   .joinTime = "2026-03-02 10:00",
                                   .nc = 2,
                                   .allCount = 600 + member,
                                   .cycleCount = 60,
                                   .allHit = 1.234567e15f * static_cast<float>(member + 1),
                                   .cycleHit = 7.654321e13f * static_cast<float>(member + 1),
                                   .aAttack = "2026-03-03 20:15"});
  }
  gang.old = Setgangdata(gang);
  return gang;
}

// The body of a write of the document over the version that a login brought, as a game sends it, the writer named
// by a player's token.
std::string WriteBody(const Gang& gang, const PGData& login, const std::string& writer) {
  return ToJson(UpRole{.update = ToJson(PGSave{.playerData1 = Setgangdata(gang)}),
                       .account = kGuildAccount,
                       .token = login.token,
                       .version = login.version,
                       .writer = writer});
}

// A game's side: unpack and parse the document as a login brings it, give to it, pack it for the write.
void GuildOf100ReadByGame(benchmark::State& state) {
  const std::string packed = Setgangdata(GuildOf(kMembers));
  for (auto _ : state) benchmark::DoNotOptimize(Getgangdata(packed));
  state.counters["packed_bytes"] = static_cast<double>(packed.size());
}
BENCHMARK(GuildOf100ReadByGame)->Unit(benchmark::kMicrosecond);

void GuildOf100ChangedByGame(benchmark::State& state) {
  Gang gang = GuildOf(kMembers);
  for (auto _ : state) {
    GangGroup* member = FindMember(gang, "100050");
    member->contribution += 3000;
    gang.gangGoldCurrent += 3e13;
    RefreshDerivedValues(gang);
    benchmark::DoNotOptimize(member);
  }
}
BENCHMARK(GuildOf100ChangedByGame)->Unit(benchmark::kMicrosecond);

void GuildOf100WrittenByGame(benchmark::State& state) {
  const Gang gang = GuildOf(kMembers);
  std::string body;
  for (auto _ : state) benchmark::DoNotOptimize(body = WriteBody(gang, {.token = "token", .version = 1}, "writer"));
  state.counters["body_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(GuildOf100WrittenByGame)->Unit(benchmark::kMicrosecond);

// A durable server over HTTP on loopback, holding the guild, with the shared account's password.
struct GuildWorld {
  explicit GuildWorld(const char* folder, int members) : backend(Emptied(folder)) {
    base = Cat("http://127.0.0.1:", backend.Listen("127.0.0.1", 0), "/");
    backend.Operate().ReplaceDocument(kGuildAccount, kGuildArea, ToJson(GuildOf(members)));
    password = backend.ClientSettings().at(FixedAccount{AccountType::Guild, kGuildAccount}.PasswordSetting());
    // The player whom every write names.
    const PlayerData player{.account = "writer", .password = "password", .areaId = kGuildArea};
    backend.Handle("role", ToJson(player));
    writer = FromJson<PGData>(backend.Handle("login", ToJson(player))).token;
  }
  static std::filesystem::path Emptied(const char* folder) {
    std::filesystem::remove_all(folder);
    return std::filesystem::absolute(folder);
  }

  // What a writer does first: a login to the account, which brings the fresh document and a token.
  PGData Login() const {
    const PlayerData identity{.account = kGuildAccount, .password = password, .areaId = kGuildArea};
    return FromJson<PGData>(SendOverSocket({"POST", base + "login", ToJson(identity)}).text);
  }
  bool Write(const std::string& body) const {
    return Contains(SendOverSocket({"POST", base + "update", body}).text, "\"200\"");
  }
  Gang Stored() { return Getgangdata(backend.Operate().ShowDocument(kGuildAccount, kGuildArea)).value(); }

  Backend backend;
  std::string base, password, writer;
};

// The server's side, each request on its own: a reader's getRole with a player's token, a writer's login, which
// checks the account's password (hashed at the least cost, as every shared write brings one), and the write, which is
// answered once it is on disk.
void GuildOf100RoundTrips(benchmark::State& state) {
  GuildWorld world("guild-world", kMembers);
  const PlayerData player{.account = "reader", .password = "password", .areaId = kGuildArea};
  world.backend.Handle("role", ToJson(player));
  const PGRole wanted{.account = kGuildAccount,
                      .areaId = Cat(kGuildArea),
                      .token = FromJson<PGData>(world.backend.Handle("login", ToJson(player))).token};
  const std::string read = ToJson(wanted);
  const Gang gang = GuildOf(kMembers);
  const auto millisecondsOf = [](auto&& request) {
    const auto start = std::chrono::steady_clock::now();
    request();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  double reads = 0, logins = 0, writes = 0;
  for (auto _ : state) {
    reads += millisecondsOf([&] { SendOverSocket({"POST", world.base + "getRole", read}); });
    PGData login;
    logins += millisecondsOf([&] { login = world.Login(); });
    const std::string body = WriteBody(gang, login, world.writer);
    writes += millisecondsOf([&] {
      if (!world.Write(body)) state.SkipWithError("the write was refused");
    });
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["read_ms"] = reads / rounds;
  state.counters["login_ms"] = logins / rounds;
  state.counters["write_ms"] = writes / rounds;
}
BENCHMARK(GuildOf100RoundTrips)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

// Each client logs in to the guild's account and writes the document of 100 members over the version that its login
// brought, each write once the last is answered, as games that give one after the other do. A write that another
// overtook is refused (`refused`) and writes nothing; the rate counts every answered write, the login included.
void GuildWritesFromClients(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  GuildWorld world("guild-writes", kMembers);
  const Gang gang = GuildOf(kMembers);
  const std::string document[] = {ToJson(PGSave{.playerData1 = Setgangdata(GuildOf(kMembers))})};
  const double floor = DurableWritesASecond("document-floor.db", document, 1, 1000);
  std::atomic<int> refused = 0;
  double rate = 0;
  for (auto _ : state) {
    rate = clients * kWritesEach / SecondsForAllAtOnce(clients, [&](int) {
             for (int write = 0; write < kWritesEach; ++write) {
               refused += !world.Write(WriteBody(gang, world.Login(), world.writer));
             }
           });
  }
  state.SetItemsProcessed(int64_t{clients} * kWritesEach);
  state.counters["floor_per_second"] = floor;
  state.counters["to_floor"] = rate / floor;
  state.counters["refused"] = refused.load();
}
BENCHMARK(GuildWritesFromClients)->Arg(64)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

std::vector<int> Contributions(const Gang& gang) {
  std::vector<int> contributions;
  for (const GangGroup& member : gang.gangNumberList) contributions.push_back(member.contribution);
  return contributions;
}

// Every player of a guild gives `kGiftsEach` times, each gift as a game makes it: a login that brings the fresh
// document, the gift added to the player's own entry, the whole document written back over the login's version. All
// start at once; with a spread, each waits a random time of up to that many milliseconds before each gift. A write
// over a version that another replaced meanwhile is refused, and here not tried again: `lost` counts the gifts that
// the server acknowledged and the document no longer holds. `torn` is 1 when the document is not one that some player
// wrote whole.
void GuildGiftsAtOnce(benchmark::State& state) {
  constexpr int kGiftsEach = 5;
  const int players = static_cast<int>(state.range(0));
  const int spread = static_cast<int>(state.range(1));
  GuildWorld world("guild-gifts", players);
  Gang start = world.Stored();
  for (GangGroup& member : start.gangNumberList) member.contribution = 0;
  world.backend.Operate().ReplaceDocument(kGuildAccount, kGuildArea, ToJson(start));
  std::atomic<int> acknowledged = 0, unreadable = 0;
  std::mutex writtenLock;
  std::set<std::vector<int>> written;
  for (auto _ : state) {
    std::barrier together(players);
    std::vector<std::jthread> threads;
    for (int player = 0; player < players; ++player) {
      threads.emplace_back([&, player] {
        std::mt19937 dice(player);
        together.arrive_and_wait();
        for (int gift = 0; gift < kGiftsEach; ++gift) {
          if (spread > 0) std::this_thread::sleep_for(std::chrono::microseconds(dice() % (spread * 1000)));
          const PGData login = world.Login();
          auto gang = Getgangdata(login.roleInfo.playerData1);
          if (!gang) {
            ++unreadable;
            continue;
          }
          FindMember(*gang, Cat(100001 + player))->contribution += 1;
          if (!world.Write(WriteBody(*gang, login, world.writer))) continue;
          ++acknowledged;
          const std::lock_guard lock(writtenLock);
          written.insert(Contributions(*gang));
        }
      });
    }
  }
  const std::vector<int> held = Contributions(world.Stored());
  const int gifts = std::accumulate(held.begin(), held.end(), 0);
  state.counters["acknowledged"] = acknowledged.load();
  state.counters["lost"] = acknowledged.load() - gifts;
  state.counters["lost_share"] = 1.0 - static_cast<double>(gifts) / acknowledged.load();
  state.counters["torn"] = !written.contains(held);
  state.counters["unreadable"] = unreadable.load();
}
BENCHMARK(GuildGiftsAtOnce)
    ->ArgNames({"players", "spread_ms"})
    ->ArgsProduct({{16, 64}, {0, 1000}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The value below which that share of the values lies.
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  const auto index = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
  return values[std::min(index, values.size() - 1)];
}

// The real milliseconds from a gift's confirmation to its tip of success, as the gift script prints them; none when
// the gift was not made.
std::optional<double> GiftMilliseconds(const std::string& printed) {
  const std::vector<std::string> lines = Split(printed, "\n");
  const auto given = std::ranges::find_if(lines, [](const std::string& line) { return Contains(line, kCrowdGiven); });
  const auto confirmed =
      std::ranges::find_if(lines, [](const std::string& line) { return ParseDouble(line).has_value(); });
  if (given == lines.end() || given + 1 == lines.end() || confirmed == lines.end()) return std::nullopt;
  return *ParseDouble(*(given + 1)) - *ParseDouble(*confirmed);
}

// The tries that a made gift took, as the game logs them when it took more than one.
double TriesOf(const std::string& logged) {
  const auto at = logged.find(" took ");
  return at == std::string::npos ? 1 : std::atof(logged.c_str() + at + 6);
}

// Gifts from that many games, each a biluo-drive process against a durable biluo-server, with their starts spread
// evenly over that many seconds. `told` counts the games told "捐献成功", `lost` those of them whose gift the guild
// does not hold; the tries and the real time from confirmation to tip are of the gifts made.
void CrowdGifts(benchmark::State& state) {
  const int games = static_cast<int>(state.range(0));
  const double spread = static_cast<double>(state.range(1));
  GuildCrowd guild;
  std::vector<std::string> ids;
  guild.Arrive(games, ids);
  std::vector<DriveRun> runs;
  for (auto _ : state) runs = guild.crowd().PlayAll(games, GiftScript(), spread);
  const Gang gang = guild.Stored();
  std::vector<double> tries, milliseconds;
  int told = 0, lost = 0;
  for (size_t game = 0; game < runs.size(); ++game) {
    const auto gift = GiftMilliseconds(runs[game].printed);
    if (!gift) continue;
    ++told;
    const GangGroup* member = FindMember(gang, ids[game]);
    lost += !member || member->contribution == 0;
    tries.push_back(TriesOf(runs[game].logged));
    milliseconds.push_back(*gift);
  }
  state.counters["told"] = told;
  state.counters["lost"] = lost;
  state.counters["tries_p50"] = Percentile(tries, 0.5);
  state.counters["tries_p99"] = Percentile(tries, 0.99);
  state.counters["gift_ms_p50"] = Percentile(milliseconds, 0.5);
  state.counters["gift_ms_p99"] = Percentile(milliseconds, 0.99);
}
BENCHMARK(CrowdGifts)
    ->ArgNames({"games", "spread_s"})
    ->ArgsProduct({{64}, {0, 1, 10}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace biluo
