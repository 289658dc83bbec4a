#include "backend/service.h"

#include <cmath>
#include <cstring>
#include <future>

#include "backend/document_changes.h"
#include "backend/document_rules.h"
#include "backend/notice_draft.h"
#include "backend/sparing_log.h"
#include "engine/containers.h"
#include "engine/errors.h"
#include "engine/guard.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

constexpr size_t kMaxNameBytes = 128;
constexpr int kMaxRankRows = 100;
constexpr int kTicketSeconds = 600;
// A device's credential lasts while it logs in at least once in this time.
constexpr int64_t kDeviceSeconds = int64_t{365} * 86400;
// Requests are flat records of a dozen fields. A body of nothing but tiny values would parse to 50 times its size.
constexpr int kMaxCommas = 1000;

struct Refusal {
  int code;
  std::string message;
};

const Refusal kMalformed{400, "请求格式错误"};
const Refusal kWrongCredentials{401, kWrongPassword};
const Refusal kTokenEnded{401, Cat(kTokenRefused, "已失效，请重新进入游戏")};
const Refusal kForeignToken{403, Cat(kTokenRefused, "与账号不符")};
const Refusal kReservedName{403, "该账号不可注册"};
const Refusal kAreaClosed{403, "该区尚未开放"};
const Refusal kAdminLoginOff{403, "管理员登录未开启"};
const Refusal kNotFound{404, kUnknownAccount};
const Refusal kNoSuchEndpoint{404, "接口不存在"};
const Refusal kTaken{409, kDuplicateAccount};
const Refusal kTooLarge{413, "请求过大"};
const Refusal kThrottled{429, Cat(kWrongPassword, "次数过多，请稍后再试")};
const Refusal kRegisteringTooOften{429, "注册过于频繁，请稍后再试"};
const Refusal kWritingTooOften{429, "共享数据写入过于频繁，请稍后再试"};
const Refusal kSaveTooLarge{413, "存档过大"};
const Refusal kBusy{503, "服务器繁忙，请稍后再试"};
const Refusal kStaleCopy{ParseInt(kStaleCopyText).value(), "数据已被他人更新，请重试"};
const Refusal kFailure{500, "服务器存储异常，请稍后再试"};
// A shared write that changes what its author may not: its message says what.
constexpr int kRuleBreachCode = 422;

// How often a service sweeps the brakes of what has expired.
constexpr int kSweepSeconds = 3600;

// How long a login that could not be recorded reads: a run of the game, or the rest of a day's play.
constexpr int kUnrecordedLoginSeconds = 86400;

// How long a request waits for its turn to hash before it is refused.
constexpr auto kHashWait = std::chrono::seconds(3);

// In the record that the endpoint answers with.
std::string RefusalText(std::string_view endpoint, const Refusal& refusal, int now) {
  if (endpoint == "login" || endpoint == "adminLogin") {
    return ToJson(PGData{.code = refusal.code, .message = refusal.message, .time = now});
  }
  if (endpoint == "getRole") return ToJson(PlayerData{.time = now, .message = refusal.message});
  return ToJson(PCode{.code = Cat(refusal.code), .message = refusal.message, .time = now});
}

PCode Accepted(int now) { return {.code = kSuccessText, .message = "成功", .time = now}; }

// An event that a brake allowed, counted from its check until the store holds it, so that a burst sent at once is
// braked as if its events came one by one. Made and ended under the service's lock.
class Unrecorded {
 public:
  Unrecorded(std::map<std::string, int, std::less<>>& pending, std::string subject)
      : pending_(pending), subject_(std::move(subject)) {}
  Unrecorded(const Unrecorded&) = delete;
  Unrecorded& operator=(const Unrecorded&) = delete;
  // Only the last of those started takes the subject's count away: one that never started may end while others of
  // its subject, started or not, go on.
  ~Unrecorded() {
    if (!started_) return;
    const auto counted = pending_.find(subject_);
    if (--counted->second == 0) pending_.erase(counted);
  }

  // Those of the same subject that are under way.
  int others() const {
    const auto counted = pending_.find(subject_);
    return counted == pending_.end() ? 0 : counted->second;
  }
  bool started() const { return started_; }
  void Start() {
    ++pending_[subject_];
    started_ = true;
  }

 private:
  std::map<std::string, int, std::less<>>& pending_;
  std::string subject_;
  bool started_ = false;
};

// Does work that touches nothing shared while the other requests are served.
auto Unlocked(std::unique_lock<std::mutex>& lock, const auto& work) {
  lock.unlock();
  const Finally relock([&lock] { lock.lock(); });
  return work();
}

// They are the rest of the copy that restores a game.
void WithholdEquipmentAndBag(PlayerData& record) {
  record.playerData2.clear();
  record.playerData3.clear();
}

// A packed text that unpacks past the bound stalls every reader, so it is never stored. Other texts are stored as
// they come: no reader unpacks them.
void CheckSave(const PGSave& save) {
  for (const std::string* text : {&save.playerData1, &save.playerData2, &save.playerData3}) {
    if (!Contains(*text, "H4sI")) continue;  // how Base64 of every gzip member begins
    if (EncryptionCode::UnpacksPast(*text, kMaxUnpackedSaveBytes)) throw kSaveTooLarge;
  }
}

// Goes from comma to comma with the library's wide search: a save is long, and nearly all of it is in texts without
// commas. It stops at the first comma past the bound.
bool TooManyCommas(std::string_view text) {
  const char* const end = text.data() + text.size();
  int commas = 0;
  for (const char* at = text.data(); at != end; ++at) {
    at = static_cast<const char*>(std::memchr(at, ',', static_cast<size_t>(end - at)));
    if (!at) return false;
    if (++commas > kMaxCommas) return true;
  }
  return false;
}

// Overwrites the fields of `record` that the text holds.
template <class Type>
Type Parse(std::string_view text, Type record = {}) {
  if (TooManyCommas(text) || !Contains(text, "{")) throw kMalformed;
  try {
    ReadJson(text, record);
  } catch (const json::Error&) {
    throw kMalformed;
  }
  return record;
}

int ParseArea(std::string_view text) {
  const auto area = ParseInt(text);
  if (!area) throw kMalformed;
  return *area;
}

void CheckNames(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    if (name.size() > kMaxNameBytes) throw kMalformed;
  }
}

float Finite(float value) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  return std::isnan(value) ? 0 : std::clamp(value, -kLargest, kLargest);
}

// What a save may hold of its owner's login.
constexpr std::string_view kIdentityKeys[] = {"account", "ip", "last_ip", "password", "token"};

void BlankIdentity(json::Value& value) {
  if (value.type == json::Value::Type::String && Has(kIdentityKeys, value.key)) value.text.clear();
  for (json::Value& child : value.children) BlankIdentity(child);
}

// An account's name holds digits of its password, so other players never see it. A save that cannot be cleaned of
// it is not handed out.
std::string AnonymousSave(const std::string& packed) {
  const auto text = EncryptionCode::TryDecompressString(packed, kMaxUnpackedSaveBytes);
  if (!text) return {};
  try {
    json::Value player = json::Parse(*text);
    BlankIdentity(player);
    json::Writer out;
    out.Write(player);
    return EncryptionCode::CompressString(out.Take());
  } catch (const json::Error&) {
    return {};
  }
}

// Runs `more` after what `write` already does, in the same transaction.
void AlsoWrite(GroupCommit::Write& write, GroupCommit::Write more) {
  if (!write) {
    write = std::move(more);
    return;
  }
  write = [first = std::move(write), more = std::move(more)](Store& store) {
    first(store);
    more(store);
  };
}

}  // namespace

Service::Service(Store& store, GroupCommit& writes, std::function<int64_t()> clock, HashCost cost, bool firstRoleLeads)
    : store_(store),
      writes_(writes),
      clock_(std::move(clock)),
      cost_(cost),
      firstRoleLeads_(firstRoleLeads),
      fixedTokens_(store.LastingFact("key of shared accounts' tokens", RandomSecret())),
      standInPasswords_(store.LastingFact("key of stand-in passwords", RandomSecret())),
      unrecordedLogins_(store.LastingFact("key of logins not recorded", RandomSecret())),
      devices_(store.LastingFact("key of device credentials", RandomSecret())) {}

void Service::Handle(std::string_view endpoint, std::string_view body, const std::string& peer, Answer answer,
                     Frame frame) {
  // Whatever a reply echoes of a request, and of what others stored, is then UTF-8 as JSON must be.
  const bool readable = body.size() <= kMaxBodyBytes && IsValidUtf8(body);
  const auto framed = [frame](std::string json) { return frame ? frame(json) : json; };
  // A save takes the turn itself, only to check its token.
  std::unique_lock lock(mutex_, std::defer_lock);
  if (endpoint != "update") lock.lock();
  GroupCommit::Write write;
  std::optional<int> writeKey;
  const auto overtaken = std::make_shared<bool>(false);
  std::string unwrittenReply;
  const Request request{body, peer, ToInt(clock_()), lock, write, writeKey, overtaken, unwrittenReply};
  // Counts the request for the operator by the code that it ends with, perhaps after Handle has returned.
  const auto ended = [journal = journal_, endpoint = std::string(endpoint), peer](int code) {
    if (journal) journal->Record(endpoint, code, peer);
  };
  std::string reply;
  try {
    if (body.size() > kMaxBodyBytes) throw kTooLarge;
    if (!readable) throw kMalformed;
    reply = Dispatch(endpoint, request);
  } catch (const Refusal& refusal) {
    if (lock.owns_lock()) lock.unlock();
    ended(refusal.code);
    return answer(framed(RefusalText(endpoint, refusal, request.now)));
  } catch (const std::exception& error) {
    if (lock.owns_lock()) lock.unlock();
    LogSparingly(Cat("failed ", endpoint), Cat("backend: \"", endpoint, "\" failed: ", error.what()));
    ended(kFailure.code);
    return answer(framed(RefusalText(endpoint, kFailure, request.now)));
  }
  if (!write) {
    if (lock.owns_lock()) lock.unlock();
    ended(OutcomeCode(reply));
    return answer(framed(std::move(reply)));
  }
  // In the request's turn, unless it has ended it.
  const bool answersUnwritten = !unwrittenReply.empty();
  std::string failure =
      answersUnwritten ? framed(std::move(unwrittenReply)) : framed(RefusalText(endpoint, kFailure, request.now));
  writes_.Submit(
      std::move(write),
      [answer = std::move(answer), reply = framed(std::move(reply)), failure = std::move(failure),
       failureCode = answersUnwritten ? kSuccess : kFailure.code,
       stale = framed(RefusalText(endpoint, kStaleCopy, request.now)), overtaken, ended](bool committed) mutable {
        ended(!committed ? failureCode : *overtaken ? kStaleCopy.code : kSuccess);
        answer(std::move(!committed ? failure : *overtaken ? stale : reply));
      },
      writeKey);
}

std::string Service::Handle(std::string_view endpoint, std::string_view body, const std::string& peer) {
  std::promise<std::string> reply;
  std::future<std::string> answered = reply.get_future();
  Handle(endpoint, body, peer, [&reply](std::string text) { reply.set_value(std::move(text)); });
  return answered.get();
}

std::string Service::Dispatch(std::string_view endpoint, const Request& request) {
  if (endpoint == "time") return ToJson(GTime{.code = kSuccess, .time = request.now});
  if (endpoint == "role") return ToJson(Register(request));
  if (endpoint == "login") {
    // Every game's start asks first for a role that is not there, under the plain form of its account: the refusal
    // is a reply like any other, without the unwinding of an exception, which reads tables all over the program.
    const auto reply = Login(request);
    return reply ? ToJson(*reply) : RefusalText(endpoint, kNotFound, request.now);
  }
  if (endpoint == "adminLogin") return ToJson(AdminLogin(request));
  if (endpoint == "getRole") return ToJson(ReadRole(request));
  if (endpoint == "update") return ToJson(Update(request));
  if (endpoint == "updateRank") return ToJson(UpdateRank(request));
  if (endpoint == "getRank") return ToJson(ReadRank(request));
  throw kNoSuchEndpoint;
}

PCode Service::Register(const Request& request) {
  const auto wanted = Parse<PlayerData>(request.body);
  CheckNames({wanted.account, wanted.password, wanted.nick_name});
  if (wanted.account.empty()) throw kMalformed;
  if (IsFixedAccount(wanted.account)) throw kReservedName;
  if (store_.RoleByAccount(wanted.account, wanted.areaId)) throw kTaken;
  if (!store_.ReadDocument(kNoticeAccount, wanted.areaId)) throw kAreaClosed;
  const std::string addressGroup = AddressGroup(request.peer);
  Unrecorded registration(registrationsInFlight_, addressGroup);
  if (!registrations_.Allows(store_, addressGroup, request.now, registration.others())) throw kRegisteringTooOften;
  registration.Start();
  const PGSave save{wanted.playerData1, wanted.playerData2, wanted.playerData3};
  const std::string hash = Unlocked(request.lock, [&] {
    CheckSave(save);
    return Hash([&] { return HashPassword(wanted.password, cost_); });
  });
  // Another request may have taken the name meanwhile. The turn is kept until the role is in, so that no other takes
  // it before.
  if (store_.RoleByAccount(wanted.account, wanted.areaId)) throw kTaken;
  const Role role{.account = wanted.account,
                  .area = wanted.areaId,
                  .passwordHash = hash,
                  .registeredWith = wanted.nick_name,
                  .created = request.now,
                  .lastAddress = request.peer};
  int roleId = 0;
  const bool committed = writes_.Commit([&](Store& store) {
    store.AddRole(role, save);
    roleId = store.RoleByAccount(wanted.account, wanted.areaId)->id;
    if (firstRoleLeads_) LeadGuildIfFirst(store, wanted.areaId, roleId);
    registrations_.Record(store, addressGroup, request.now);
    knownLogins_.Record(store, Cat(roleId, '@', addressGroup), request.now);
  });
  // Another server that shares the database may have taken the name meanwhile.
  if (!committed) throw store_.RoleByAccount(wanted.account, wanted.areaId) ? kTaken : kFailure;
  return Accepted(request.now);
}

void Service::LeadGuildIfFirst(Store& store, int area, int roleId) {
  auto notice = ReadNoticeToChange(store, area);
  if (!notice || !notice->guildMasters.empty()) return;
  notice->guildMasters = Cat(roleId);
  WriteNotice(store, area, *notice);
}

std::optional<PGData> Service::Login(const Request& request) {
  const auto identity = Parse<PlayerData>(request.body);
  if (IsFixedAccount(identity.account)) return LoginToFixedAccount(identity, request);
  auto role = store_.RoleByAccount(identity.account, identity.areaId);
  if (!role) return std::nullopt;
  const bool operatorLogin = standInPasswords_.Subject(identity.password, request.now) == Cat(role->id);
  const bool ownDevice = !identity.device.empty() && devices_.Subject(identity.device, request.now) == Cat(role->id);
  if (!operatorLogin) CheckPassword(Cat(role->id), role->passwordHash, identity.password, request, ownDevice);
  const std::string token = RandomSecret();
  role->lastAddress = request.peer;
  AlsoWrite(request.write, [id = role->id, digest = Digest(token), address = role->lastAddress](Store& store) {
    store.RecordLogin(id, digest, address);
  });
  PlayerData record = RoleRecord(*role);
  // A game adopts the copy that its login carries, so only a role with a restore left gets it, or the operator.
  if (!operatorLogin && !role->quota.AllowsRestore()) {
    record.playerData1.clear();
    WithholdEquipmentAndBag(record);
  }
  PGData reply{.code = kSuccess,
               .roleInfo = std::move(record),
               .message = "成功",
               .token = token,
               .time = request.now,
               .device = devices_.Issue(Cat(role->id), request.now + kDeviceSeconds)};
  // Should the login not be recorded, its player still reads with a token that needs no record; his writes are
  // refused until he logs in again, which ends no other game's token meanwhile.
  PGData unrecorded = reply;
  unrecorded.token = unrecordedLogins_.Issue(Cat(role->id), int64_t{request.now} + kUnrecordedLoginSeconds);
  request.unwrittenReply = ToJson(unrecorded);
  return reply;
}

// These logins come with every shared write, so they store nothing.
PGData Service::LoginToFixedAccount(const PlayerData& identity, const Request& request) {
  CheckPassword(identity.account, store_.SecretHash(identity.account).value(), identity.password, request);
  auto stored = store_.ReadVersionedDocument(identity.account, identity.areaId);
  if (!stored) throw kNotFound;
  return {
      .code = kSuccess,
      .roleInfo = DocumentRecord(identity.account, identity.areaId, std::move(stored->document)),
      .message = "成功",
      .token = fixedTokens_.Issue(Cat(identity.account, '@', identity.areaId), int64_t{request.now} + kTicketSeconds),
      .time = request.now,
      .version = stored->version};
}

PGLogin Service::AdminLogin(const Request& request) {
  const auto wanted = Parse<DataDelete>(request.body);
  const auto secretHash = store_.SecretHash(kAdminSecret);
  if (!secretHash) throw kAdminLoginOff;
  CheckPassword(kAdminSecret, *secretHash, wanted.secret, request);
  const auto role = store_.RoleById(ParseInt(wanted.roleId).value_or(0));
  if (!role) throw kNotFound;
  const PlayerData identity{.account = role->account,
                            .password = standInPasswords_.Issue(Cat(role->id), int64_t{request.now} + kTicketSeconds),
                            .roleId = role->id,
                            .areaId = role->area};
  return {.code = kSuccess, .roleInfo = identity, .message = "成功", .time = request.now};
}

PlayerData Service::ReadRole(const Request& request) {
  const auto wanted = Parse(request.body, PGRole{.account = ""});
  std::optional<Holder> reader;
  if (wanted.account != kNoticeAccount) reader = Authenticate(wanted.token, request.now);

  PlayerData record;
  if (IsFixedAccount(wanted.account)) {
    record = DocumentRecord(wanted.account, ParseArea(wanted.areaId));
  } else {
    auto role = wanted.account.empty() ? store_.RoleById(wanted.roleId)
                                       : store_.RoleByAccount(wanted.account, ParseArea(wanted.areaId));
    if (!role) throw kNotFound;
    record = RoleRecord(*role);
    const bool own = reader->role && reader->role->id == role->id;
    // To look at a role a game needs its player text alone.
    if (!own || !role->quota.AllowsRestore()) WithholdEquipmentAndBag(record);
    if (!own) {
      record.account.clear();
      record.last_ip.clear();
      record.playerData1 = Unlocked(request.lock, [&record] { return AnonymousSave(record.playerData1); });
    }
  }
  record.time = request.now;
  return record;
}

PCode Service::Update(const Request& request) {
  const auto update = Parse<UpRole>(request.body);
  request.lock.lock();
  const Holder writer = AuthenticateWriter(update, request.now);
  const std::optional<Role> author = writer.role ? std::nullopt : std::optional(AuthorOf(update, request.now));
  // What a shared write replaces, and who leads the guild, as they stand now: the write below goes in only over this
  // version, so what is judged here is what it replaces.
  std::optional<VersionedDocument> current;
  std::vector<std::string> noticeMasters;
  if (author) {
    if (update.version < 1) throw kMalformed;
    current = store_.ReadVersionedDocument(writer.account, writer.area);
    if (!current || current->version != update.version) throw kStaleCopy;
    if (!sharedWrites_.Allows(store_, Cat(author->id), request.now)) throw kWritingTooOften;
    if (JudgedByGuildMasters(writer.account)) {
      if (const auto notice = ReadNotice(store_, writer.area)) noticeMasters = NoticeMasterIds(notice->guildMasters);
    }
  }
  // The rest touches nothing shared, so the turn ends here: a save costs the others one wait.
  // Its write is handed over after the turn, which changes nothing that a game could see, as a game sends its next
  // save only once the last is acknowledged.
  request.lock.unlock();
  auto save = Parse<PGSave>(update.update);
  CheckSave(save);
  // The game never sends an empty save, and storing one would wipe the last good copy.
  if (save.playerData1.empty()) throw kMalformed;
  if (writer.role) {
    const Notice quota = save.notice.empty() ? Notice{} : Parse<Notice>(save.notice);
    request.write = [id = writer.role->id, save = std::move(save), used = Finite(quota.currentDownLoad)](Store& store) {
      store.WriteSave(id, save, used);
    };
    request.writeKey = writer.role->id;
  } else {
    // A shared account holds its document alone.
    save.playerData2.clear();
    save.playerData3.clear();
    const DocumentWriter by{.roleId = author->id, .noticeMasters = std::move(noticeMasters), .now = request.now};
    if (auto breach = DocumentRuleBreach(writer.account, current->document, save, by)) {
      throw Refusal{kRuleBreachCode, std::move(*breach)};
    }
    DocumentAuthor stamp{.roleId = author->id, .time = request.now, .change = PackedChange(current->document, save)};
    request.write = [account = writer.account, area = writer.area, save = std::move(save), version = update.version,
                     by = std::move(stamp), overtaken = request.overtaken, rate = sharedWrites_](Store& store) {
      // Changes nothing, and is answered as overtaken once the writes before it are on disk.
      *overtaken = !store.WriteDocumentIfAt(account, area, version, save, by);
      if (!*overtaken) rate.Record(store, Cat(by.roleId), by.time);
    };
  }
  return Accepted(request.now);
}

PCode Service::UpdateRank(const Request& request) {
  const auto update = Parse<UpRole>(request.body);
  const Holder writer = AuthenticateWriter(update, request.now);
  if (!writer.role) throw kForeignToken;
  auto values = Parse<PCRank>(update.update);
  CheckNames({values.nick_name, values.artstr});
  if (values.areaId != MergedArea(writer.area)) values.areaId = writer.area;
  values.ce = Finite(values.ce);
  values.endles = Finite(values.endles);
  request.write = [id = writer.role->id, values = std::move(values)](Store& store) { store.WriteRank(id, values); };
  return Accepted(request.now);
}

QueryValue Service::ReadRank(const Request& request) {
  const auto wanted = Parse<PGRank>(request.body);
  Authenticate(wanted.token, request.now);
  std::vector<int> areas;
  for (const std::string& area : Split(wanted.areaId, ",")) areas.push_back(ParseArea(area));
  auto rows = store_.ReadRanks(wanted.rankType, areas, std::clamp(wanted.limit, 0, kMaxRankRows));
  if (!rows) throw kMalformed;
  return {.code = kSuccessText, .rank = std::move(*rows), .time = request.now};
}

void Service::CheckPassword(const std::string& target, const std::string& hash, std::string_view password,
                            const Request& request, bool ownDevice) {
  const auto matches = [&] {
    return Unlocked(request.lock, [&] { return Hash([&] { return VerifyPassword(hash, password); }); });
  };
  // A shared account's password is drawn at random, past any guessing, and every game logs in to it before each
  // shared write: no guesser, wherever it is, slows those logins.
  if (IsFixedAccount(target)) {
    if (matches()) return;
    throw kWrongCredentials;
  }
  const std::string addressGroup = AddressGroup(request.peer);
  // The role's own device is counted apart, wherever it is: a guesser who shares its address keeps it out of nothing.
  const std::string login = Cat(target, '@', addressGroup);
  const std::string guesser = ownDevice ? Cat(target, "@its device") : login;
  const int64_t now = request.now;
  const bool slows = !ownDevice && !knownLogins_.Knows(store_, login, now);
  Unrecorded guess(guessesInFlight_, guesser);
  if (!throttle_.Allows(store_, guesser, now, guess.others())) throw kThrottled;
  Unrecorded turn(slowLaneInFlight_, addressGroup);
  if (slows && !backoff_.Allows(store_, addressGroup, now)) {
    // The address guesses. Its guesses at a target wait out its hold; a login at any other target, such as another
    // player's behind the same address, takes the address's next turn instead, one in a few seconds.
    if (throttle_.Counts(store_, guesser, now) || !slowLane_.Allows(store_, addressGroup, now, turn.others())) {
      throw kThrottled;
    }
    turn.Start();
  }
  if (slows && !spreadGuesses_.Allows(store_, target, now)) throw kThrottled;
  guess.Start();
  if (turn.started()) {
    const bool taken = Unlocked(request.lock, [&] {
      return writes_.Commit([&](Store& store) { slowLane_.Record(store, addressGroup, now); });
    });
    if (!taken) throw kFailure;
  }
  if (matches()) {
    // Committed with what the request writes, before it is answered.
    return AlsoWrite(request.write, [this, login, now](Store& store) { knownLogins_.Record(store, login, now); });
  }
  const bool sweep = now >= nextSweep_;
  if (sweep) nextSweep_ = now + kSweepSeconds;
  // On disk before the refusal is answered, where the next guess, on whichever server, finds it.
  const bool recorded = Unlocked(request.lock, [&] {
    return writes_.Commit([&](Store& store) {
      throttle_.Record(store, guesser, now);
      if (slows) {
        backoff_.RecordFailure(store, addressGroup, now);
        spreadGuesses_.RecordFailure(store, target, now);
      }
      if (sweep) store.ForgetExpiredBrakes(now);
    });
  });
  if (!recorded) LogSparingly("guess", "backend: a wrong guess could not be counted");
  throw kWrongCredentials;
}

auto Service::Hash(const auto& work) -> decltype(work()) {
  if (!hashing_.try_acquire_for(kHashWait)) throw kBusy;
  const Finally release([this] { hashing_.release(); });
  return work();
}

Service::Holder Service::Authenticate(const std::string& token, int now) {
  if (const auto subject = fixedTokens_.Subject(token, now)) {
    const std::vector<std::string> accountAndArea = Split(*subject, "@");
    return {accountAndArea.front(), ParseArea(accountAndArea.back())};
  }
  if (const auto unrecorded = unrecordedLogins_.Subject(token, now)) {
    const auto role = store_.RoleById(ParseInt(*unrecorded).value_or(0));
    if (!role) throw kTokenEnded;
    return {role->account, role->area, role, true};
  }
  const auto role = store_.RoleByToken(Digest(token));
  if (!role) throw kTokenEnded;
  return {role->account, role->area, role};
}

Service::Holder Service::AuthenticateWriter(const UpRole& update, int now) {
  Holder holder = Authenticate(update.token, now);
  if (holder.readOnly) throw kTokenEnded;
  if (holder.account != update.account) throw kForeignToken;
  return holder;
}

Role Service::AuthorOf(const UpRole& update, int now) {
  if (update.writer.empty()) throw kTokenEnded;
  const Holder author = Authenticate(update.writer, now);
  if (author.readOnly) throw kTokenEnded;
  if (!author.role) throw kForeignToken;
  return *author.role;
}

PlayerData Service::DocumentRecord(const std::string& account, int area) {
  auto document = store_.ReadDocument(account, area);
  if (!document) throw kNotFound;
  return DocumentRecord(account, area, std::move(*document));
}

PlayerData Service::DocumentRecord(const std::string& account, int area, PGSave document) {
  return {.account = account,
          .areaId = area,
          .playerData1 = std::move(document.playerData1),
          .playerData2 = std::move(document.playerData2),
          .playerData3 = std::move(document.playerData3)};
}

PlayerData Service::RoleRecord(Role& role) {
  PGSave save;
  store_.InSnapshot([&] {
    save = store_.ReadSave(role.id);
    role.quota = store_.RoleById(role.id).value().quota;
  });
  return {.account = role.account,
          .roleId = role.id,
          .areaId = role.area,
          .nick_name = role.registeredWith,
          .notice = ToJson(role.quota),
          .playerData1 = std::move(save.playerData1),
          .playerData2 = std::move(save.playerData2),
          .playerData3 = std::move(save.playerData3),
          .time = role.created,
          .last_ip = role.lastAddress};
}

}  // namespace biluo
