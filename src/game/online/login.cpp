// The first scene's login, which needs no input: highest area, identity, login, registration if need be, notice,
// the save, and on to the version check.
#include "engine/errors.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/capture_screenshot.h"
#include "game/core/game_config.h"
#include "game/core/player_info.h"
#include "game/core/records/player.h"
#include "game/devtools/developer_files.h"
#include "game/online/backend_request.h"
#include "game/online/loading.h"
#include "game/online/login_role.h"
#include "game/online/music.h"
#include "game/online/sdk_mng.h"
#include "game/online/version_check.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/encryption_code.h"
#include "protocol/notice_text.h"
#include "protocol/version.h"

namespace biluo {
namespace {

constexpr char kAreaKey[] = "SERVER";
// Among the secrets: what an admin login hands to the next start.
constexpr char kHandedAccountKey[] = "Macc";
constexpr char kHandedPasswordKey[] = "Mpas";

constexpr size_t kLeastDigits = 7;
constexpr int kMaxAccountLength = 15;
// Not 86400: the roles' ages have always been counted so.
constexpr int kRoleDaySeconds = 84860;
// The longest way in: a refused password, the retry form and that of earlier versions unknown, and the login after
// registering.
constexpr int kMaxLogins = 4;

// The identity's `message`.
constexpr char kRegistering[] = "1";
constexpr char kEnteredAfterRegistering[] = "2";

// Account and password take the codes of the device identifier's first bytes in turn. The codes of the bytes after
// them lengthen the account in its retry form, which so tells nothing of the password.
struct DeviceIdentity {
  std::string account, password, moreDigits;
};

DeviceIdentity IdentityOf(std::string_view deviceId) {
  DeviceIdentity identity;
  bool forAccount = true;
  for (const unsigned char code : deviceId) {
    if (identity.account.size() < kLeastDigits || identity.password.size() < kLeastDigits) {
      (forAccount ? identity.account : identity.password) += std::to_string(code);
      forAccount = !forAccount;
    } else if (identity.moreDigits.size() < kMaxAccountLength) {
      identity.moreDigits += std::to_string(code);
    }
  }
  identity.account += "X" + VivazEvud::instance->testSTR;
  return identity;
}

bool TakeHandedPair(DeviceIdentity& identity) {
  const std::string account = Secrets().GetString(kHandedAccountKey);
  const std::string password = Secrets().GetString(kHandedPasswordKey);
  if (account.empty() || password.empty()) return false;
  Secrets().DeleteKey(kHandedAccountKey);
  Secrets().DeleteKey(kHandedPasswordKey);
  identity.account = account;
  identity.password = password;
  return true;
}

std::string AdminSecret() {
  return CurrentSettings().Get("pasf", GameConfig::isIos() ? "Pomfretsky4141" : "Pomfretsky41");
}

std::string PlatformName() {
  const Edition edition = CurrentSettings().edition();
  return edition == Edition::Android ? "Android" : edition == Edition::Ios ? "iOS" : "Linux";
}

}  // namespace

std::string DeviceAccount(std::string_view deviceId) { return IdentityOf(deviceId).account; }

void LoginRole::OnStart() {
  // A registration sends these along, and they must not be those of a game that ran before in this process.
  PlayerInfo::player = PlayerInfo::equipment = PlayerInfo::bag = "";
  if (GameConfig::isDeveloper()) RunGuarded("the start counter", Writer::WR);
  MusicPlayer::instance->MuteForNow();
  MusicPlayer::instance->Play("Normal");
  tran = VivazEvud::instance->node();
  URI();
  tran.button("Retry").OnClick([this] { LLgoin(); });
  tran.button("TestPanel/AdminLogin").OnClick([this] { LoginROLE(); });
  LLgoin();
}

void LoginRole::LLgoin() { Start(RunLogin()); }

Sequence LoginRole::RunLogin() {
  tran["Retry"].Hide();
  triedFormerRetry = false;
  LoginStep step = co_await SettleLostDevice() ? LoginStep::ReadHighestArea : LoginStep::Failed;
  for (int logins = 0; step != LoginStep::Finished && step != LoginStep::Failed;) {
    if (logins == kMaxLogins) {
      ShowTip("登录失败，请稍后再试\n" + ShownAccount());
      step = LoginStep::Failed;
    } else if (step == LoginStep::ReadHighestArea) {
      step = co_await ReadHighestArea();
    } else if (step == LoginStep::Register) {
      step = co_await Register();
    } else {
      ++logins;
      step = co_await LogIn();
    }
  }
  tran["Retry"].SetActive(step == LoginStep::Failed);
}

Task<std::optional<PGSave>> LoginRole::ReadNoticeDocument(int area) {
  co_await RequestPause();
  const PGRole wanted{.account = kNoticeAccount, .areaId = Cat(area), .token = token};
  const auto reply = co_await AskQuietly<PlayerData>(InitNet(getRoleURL, wanted));
  if (!reply) co_return std::nullopt;
  if (!HoldsDocument(*reply)) {
    ShowTip(reply->message + "-账号数据错误3");
    co_return std::nullopt;
  }
  GetTime(reply->time);
  co_return ParseReply<PGSave>(EncryptionCode::TryDecompressString(reply->playerData1).value_or(""));
}

Task<LoginRole::LoginStep> LoginRole::ReadHighestArea() {
  const auto document = co_await ReadNoticeDocument(kFirstArea);
  if (!document) co_return LoginStep::Failed;
  nnf = EncryptionCode::TryDecompressString(document->playerData1).value_or("");
  const auto highest = NoticeText(nnf).HighestArea();
  // No guess: a new player would be settled in the wrong area for good.
  if (!highest) {
    ShowTip(kUnreadableReplyTip);
    co_return LoginStep::Failed;
  }
  MaxArea = *highest;
  GetAccountPass(false);
  co_return LoginStep::LogIn;
}

Sequence LoginRole::GetNoticeIEnumerator() {
  auto document = co_await ReadNoticeDocument(MergeArea(NewMethod1(KeyValues().GetInt(kAreaKey))));
  if (document) notice = std::move(document);
}

void LoginRole::GetAccountPass(bool re) { UseAccountForm(re || rere ? AccountForm::Retry : AccountForm::Plain); }

void LoginRole::UseAccountForm(AccountForm form) {
  DeviceIdentity identity = IdentityOf(SdkMng::getDevideId());
  // An operator's pair is the whole identity: it has no retry form.
  accountForm = TakeHandedPair(identity) ? AccountForm::Plain : form;
  pdd = PlayerData{.password = identity.password};
  plainAccountLength = Length(identity.account);
  const std::string longer = accountForm == AccountForm::Retry         ? identity.moreDigits
                             : accountForm == AccountForm::FormerRetry ? identity.password
                                                                       : "";
  pdd.account = Substring(identity.account + longer, 0, kMaxAccountLength);
  ShowAccount();
  pdd.areaId = NewMethod1(KeyValues().GetInt(kAreaKey));
}

std::string LoginRole::ShownAccount() const {
  if (accountForm != AccountForm::FormerRetry) return pdd.account;
  // Its end is the beginning of the password.
  const int hidden = Length(pdd.account) - plainAccountLength;
  return Substring(pdd.account, 0, plainAccountLength) + Repeat("*", std::max(hidden, 0));
}

void LoginRole::ShowAccount() const {
  const Button button = tran.button("Button (2)");
  button.text().Set(ShownAccount());
  button.OnClick([account = ShownAccount()] {
    CurrentDevice().SetClipboard("如果游戏进不去就复制给群主解决\n" + account);
    ShowTip("复制成功。\n如果游戏进不去就复制给群主解决");
  });
}

int LoginRole::NewMethod1(int area) const {
  if (GameConfig::isTestBuild()) return kTestArea;
  if (area == kNoArea) ShowTip("需要切换到测试区");
  return area < kFirstArea ? MaxArea : area;
}

Task<LoginRole::LoginStep> LoginRole::LogIn() {
  co_await RequestPause();
  const auto text = co_await Send(InitNet(loginURL, pdd));
  if (!text) co_return LoginStep::Failed;
  if (IsShortReply(*text)) {
    ShowTip((text->empty() ? "账号存在违规操作\n" : Cat(pdd.roleId, "账号异常1\n")) + ShownAccount());
    co_return LoginStep::Failed;
  }
  const auto reply = ParseReply<PGData>(*text);
  if (!reply) co_return LoginStep::Failed;
  if (Contains(reply->message, kWrongPassword)) {
    rere = true;
    co_return LoginStep::ReadHighestArea;
  }

  const PlayerData& role = reply->roleInfo;
  token = reply->token;
  pdd.last_ip = role.last_ip;
  pdd.roleId = role.roleId;
  lo = ToInt((int64_t{reply->time} - role.time) / kRoleDaySeconds);
  NOC = role.notice.empty() ? ToJson(Notice{}) : role.notice;
  tie = AreaAndVersion();
  tran.text("Version").Set(tie);
  co_await GetNoticeIEnumerator();
  co_return Enter(*reply);
}

LoginRole::LoginStep LoginRole::Enter(const PGData& reply) {
  const bool accepted = reply.code == kSuccess;
  if (accepted && (!RestoreAsked() || HoldsDocument(reply.roleInfo))) {
    if (RestoreAsked()) {
      AdoptCloudCopy(reply.roleInfo);
    } else {
      PlayerInfo::ReadGame();
    }
    NewMethod(reply);
    return notice ? LoginStep::Finished : LoginStep::Failed;
  }
  if (accepted && pdd.message == kRegistering) {
    pdd.message = kEnteredAfterRegistering;
    PlayerInfo::ReadGame();  // or the game would start anew, over the local save
    tran.component<Loading>().startGame();
    return LoginStep::Finished;
  }
  if (Contains(reply.message, kUnknownAccount)) return AfterUnknownAccount();
  // A refusal carries the server's own words, such as those of a full disk: the account is not at fault.
  if (!accepted && !reply.message.empty() && reply.message != PGData{}.message) {
    ShowTip(reply.message);
    return LoginStep::Failed;
  }
  ShowTip(Cat("-账号", pdd.roleId, "数据错误1\n", ShownAccount(), "\n也可能是50级以下的账号没有数据"));
  return LoginStep::Failed;
}

// The retry form is tried before it is registered, and so is the retry form of earlier versions, which took the
// password's digits: the roles registered under it go on being found.
LoginRole::LoginStep LoginRole::AfterUnknownAccount() {
  if (accountForm == AccountForm::Plain) {
    UseAccountForm(AccountForm::Retry);
    return LoginStep::LogIn;
  }
  if (accountForm == AccountForm::Retry && !triedFormerRetry) {
    triedFormerRetry = true;
    UseAccountForm(AccountForm::FormerRetry);
    return LoginStep::LogIn;
  }
  UseAccountForm(AccountForm::Retry);
  return LoginStep::Register;
}

void LoginRole::NewMethod(const PGData& reply) {
  GetTime(reply.time);
  if (VivazEvud::instance->test) return Log("登陆测试中");
  CheckAppVersion(*VivazEvud::instance, false);
}

Task<LoginRole::LoginStep> LoginRole::Register() {
  co_await RequestPause();
  pdd.message = kRegistering;
  PlayerData role = pdd;
  role.playerData1 = PlayerInfo::player;
  role.playerData2 = PlayerInfo::equipment;
  role.playerData3 = PlayerInfo::bag;
  role.nick_name = kAppVersion + PlatformName();
  const auto reply = co_await Ask<PCode>(InitNet(registerURL, role), "");
  if (!reply) co_return LoginStep::Failed;

  if (reply->code != kSuccessText) {
    if (Contains(reply->message, kDuplicateAccount)) co_return LoginStep::LogIn;
    // As a dialog too: this early in the first scene a roll tip is not seen.
    ShowTipALL(RefusalText("HHH", *reply));
    co_return LoginStep::Failed;
  }
  GetTime(reply->time);
  if (VivazEvud::instance->test) {
    Log("注册成功，自动登陆");
    co_return LoginStep::Finished;
  }
  tran["Login"].Show();
  tran.input("Login/Account").Set(ShownAccount());
  // A picture of the new account for the player to keep; the password is not on the screen.
  auto* camera = node().TryComponent<CaptureScreenshotMgr>();
  (camera ? *camera : node().AddComponent<CaptureScreenshotMgr>()).CaptureScreenshot();
  co_return LoginStep::LogIn;
}

void LoginRole::getDATA(Player& player) const {
  player.ip = pdd.last_ip;
  player.server = pdd.areaId;
  player.id = Cat(pdd.roleId);
  player.account = ShownAccount();
}

void LoginRole::LoginROLE() { Start(AdminLogin()); }

Sequence LoginRole::AdminLogin() {
  const DataDelete wanted{.roleId = Trim(SdkMng::Instance->RequestReadClipboard()), .secret = AdminSecret()};
  const auto reply = co_await Ask<PGLogin>(InitNet(roleidURL, wanted), "");
  if (!reply) co_return;
  // A refused login stores nothing: an empty pair and area 12345 would move this device's own player out of its area.
  if (reply->code != kSuccess) {
    ShowTip("管理员登录失败\n" + reply->message);
    co_return;
  }
  Secrets().SetString(kHandedAccountKey, reply->roleInfo.account);
  Secrets().SetString(kHandedPasswordKey, reply->roleInfo.password);
  KeyValues().SetInt(kAreaKey, reply->roleInfo.areaId);
  RestartToRestore();
}

}  // namespace biluo
