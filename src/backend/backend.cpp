/*
 * Puts the role-storage backend together and passes requests on to it. The constructor opens and
 * seeds one store, then opens the connections on which GroupCommit writes, and hands both to a
 * Service, which answers what Handle and Route pass on. The options decide what is opened:
 * SQLite's file in the data folder, or whatever openStore returns. Operate opens a further store
 * at each call, so the operator's commands share no connection with the service.
 */
#include "backend/backend.h"

#include <algorithm>
#include <ctime>

#include "backend/group_commit.h"
#include "backend/operator.h"
#include "backend/request_journal.h"
#include "backend/seeds.h"
#include "backend/service.h"
#include "backend/sqlite_store.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/strings.h"

namespace biluo {
namespace {

Durability DurabilityOf(const BackendOptions& options) {
  return options.throwaway ? Durability::Process : Durability::PowerLoss;
}

PageCache CacheOf(const BackendOptions& options) { return options.lean ? PageCache::Small : PageCache::Standard; }

std::unique_ptr<Store> OpenStore(const std::filesystem::path& dataFolder, const BackendOptions& options) {
  if (options.openStore) return options.openStore();
  return std::make_unique<SqliteStore>(Backend::DatabaseFile(dataFolder), DurabilityOf(options), CacheOf(options));
}

std::unique_ptr<GroupCommit> OpenWrites(const std::filesystem::path& dataFolder, const BackendOptions& options) {
  // Several writers need both an openStore and a count above one; otherwise, also for a count of
  // zero or less, one connection commits everything. With openStore set and writeConnections at 4,
  // the loop below opens four.
  if (!options.openStore || options.writeConnections <= 1) {
    return std::make_unique<GroupCommit>(OpenStore(dataFolder, options));
  }
  std::vector<std::unique_ptr<Store>> stores;
  for (int connection = 0; connection < options.writeConnections; ++connection) stores.push_back(options.openStore());
  return std::make_unique<GroupCommit>(std::move(stores));
}

HashCost CostOf(const BackendOptions& options) { return options.throwaway ? HashCost::Least : HashCost::Standard; }

// Where the database is kept, as the operator's journal names it beside a failure.
RequestJournal::Storage StorageOf(const std::filesystem::path& dataFolder, const BackendOptions& options) {
  if (options.openStore) return [] { return std::string("the database that the server was given"); };
  // The folder is captured by value, because the lambda lives on after this call, when the
  // referenced path may be gone.
  return [dataFolder] {
    std::error_code unknown;
    // Given an error code, space reports a failure there instead of throwing, and the text then
    // leaves out the free room. The shift turns bytes into MiB: 5,368,709,120 >> 20 is 5120.
    const auto space = std::filesystem::space(dataFolder, unknown);
    if (unknown) return Cat("data folder ", dataFolder.string());
    return Cat("data folder ", dataFolder.string(), ": ", space.available >> 20, " MiB free");
  };
}

}  // namespace

Backend::Backend(const std::filesystem::path& dataFolder, BackendOptions options)
    : dataFolder_(dataFolder), options_(std::move(options)) {
  if (!options_.clock) options_.clock = [] { return std::time(nullptr); };
  std::filesystem::create_directories(dataFolder_);
  if (options_.lean && !options_.openStore) SetAsideNoPages();  // in a game, which opens no other database before
  store_ = OpenStore(dataFolder_, options_);
  // Seeding comes before OpenWrites, so that the writing connections open onto a database that is
  // already seeded.
  Seed(*store_, dataFolder_);
  writes_ = OpenWrites(dataFolder_, options_);
  service_ = std::make_unique<Service>(*store_, *writes_, options_.clock, CostOf(options_), options_.firstRoleLeads);
  if (options_.journal) {
    journal_ =
        std::make_unique<RequestJournal>(options_.journal, RequestJournal::kPeriod, StorageOf(dataFolder_, options_));
    service_->ReportTo(*journal_);
  }
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them, and an incomplete type cannot be deleted.
Backend::~Backend() = default;

std::filesystem::path Backend::DatabaseFile(const std::filesystem::path& dataFolder) {
  return dataFolder / "backend.sqlite";
}

std::string Backend::Handle(std::string_view endpoint, std::string_view body, const std::string& peer) {
  return service_->Handle(endpoint, body, peer);
}

std::optional<std::string> Backend::Route(std::string_view method, std::string_view path, std::string_view body) {
  const auto isPath = [path](std::string_view endpoint) { return endpoint == path; };
  const bool known = method == "POST" ? std::ranges::any_of(kPostEndpoints, isPath) : method == "GET" && path == "time";
  if (!known) return std::nullopt;
  return Handle(path, body);
}

// Listen is defined beside HttpFront, in http_front.cpp.

std::map<std::string, std::string> Backend::ClientSettings() const {
  return ParseKeyValues(ReadFile(dataFolder_ / kClientSettingsFile).value_or("{}"));
}

Operator Backend::Operate() const { return Operator(OpenStore(dataFolder_, options_), CostOf(options_)); }

}  // namespace biluo
