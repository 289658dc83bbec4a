// The session with the backend: login, server clock and cloud save. It lives on the persistent "sdk" node, and so
// outlives a scene. A feature's own requests are functions of the feature, built with game/online/backend_request.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/date_time.h"
#include "game/core/screen_requests.h"
#include "game/online/cloud_buttons.h"
#include "protocol/accounts.h"
#include "protocol/records.h"

namespace biluo {

struct Player;

// The account that a device identifier gives, before any longer form.
std::string DeviceAccount(std::string_view deviceId);

class LoginRole : public Component, public Singleton<LoginRole> {
 public:
  // Requests (backend_request.cpp).

  // Each endpoint's name, and after URI its whole address.
  std::string getRoleURL = "getRole", getRankURL = "getRank", registerURL = "role", loginURL = "login",
              updateRankURL = "updateRank", updateRoleURL = "update", timeURL = "time", roleidURL = "adminLogin";

  // Login (login.cpp).

  PlayerData pdd;  // the login identity
  std::string token;
  std::optional<PGSave> notice;  // of the player's area: its packed text and the latest app version
  std::string nnf;               // the notice text of area 1
  int MaxArea = 1;
  std::string tie;  // the version label
  int lo = 0;       // the role's age in days, from the login's reply

  // Starts the login from its beginning.
  void LLgoin();
  // Rebuilds the login identity from the device; `re` asks for the longer form of the account.
  void GetAccountPass(bool re);
  // The account as the player may see and pass on: the retry form of earlier versions, which ends in digits of the
  // password, shows stars in their place.
  std::string ShownAccount() const;
  // The area to log in to, given the stored one.
  int NewMethod1(int area) const;
  // Copies the login identity into the player.
  void getDATA(Player& player) const;
  // The role's age in days.
  int Getol() const { return lo; }
  // An operator's login to the role whose id is on the clipboard.
  void LoginROLE();

  // The server clock (server_clock.cpp).

  // China time. It moves only when a reply arrives; the device's own clock is never read.
  DateTime nowtime;

  // What GetTime takes besides a server time. After either, the next reply sets the clock whatever its time.
  static constexpr int kFetchTimeSometimes = 0;  // at every tenth call
  static constexpr int kFetchTimeNow = 2;

  // Takes a reply's time. One less than five seconds newer than the last is dropped, and then `save` saves.
  void GetTime(int time, bool save = false);
  // Asks the backend for the time.
  Sequence GetT();
  std::string GetTimer() const { return nowtime.Format("yyyy/M/d"); }
  std::string GetNowTimeFormatShort() const { return nowtime.Format("yyyy/MM/dd"); }
  static std::string GetNowTimeFormat(DateTime time) { return time.Format("yyyy/MM/dd/HH:mm:ss"); }
  std::string GetFormatNOWTime() const { return nowtime.Format("yyyy-M-d-H-m-s"); }
  // The reverse of GetFormatNOWTime.
  static std::optional<DateTime> NewMethod2(const std::string& text) { return DateTime::Parse(text); }

  // The cloud save (cloud_save.cpp).

  std::string NOC;  // the JSON of the role's restore quota
  CloudButtons cloudButtons;

  // Uploads the three save texts, for the reason of the save that wrote them.
  Sequence UpdateRoleIEnumerator(std::string player, std::string equipment, std::string bag,
                                 SaveReason reason = SaveReason::kCloudCopy);
  // The restore: if the quota allows it, back to the first scene, whose login adopts the cloud copy.
  Sequence GetRoleInfoRead();
  // Marks the player for a new game and quits.
  void ResetGame();

 private:
  enum class LoginStep { ReadHighestArea, LogIn, Register, Finished, Failed };
  // The device's account, that account lengthened by more of the device's digits, or lengthened by the password's as
  // earlier versions did.
  enum class AccountForm { Plain, Retry, FormerRetry };

  void OnStart() override;
  // Puts the base address before each endpoint's name.
  void URI();

  Sequence RunLogin();
  // Tells of a device identifier lost with a damaged secrets file, and lets the player keep the former account when
  // it can be. False when the login must not go on.
  Task<bool> SettleLostDevice();
  Task<LoginStep> ReadHighestArea();
  Task<LoginStep> LogIn();
  Task<LoginStep> Register();
  LoginStep Enter(const PGData& reply);
  LoginStep AfterUnknownAccount();
  void UseAccountForm(AccountForm form);
  // Sets the clock and hands over to the version check.
  void NewMethod(const PGData& reply);
  Sequence GetNoticeIEnumerator();
  Task<std::optional<PGSave>> ReadNoticeDocument(int area);
  void ShowAccount() const;
  Sequence AdminLogin();

  // Takes the local save instead, and spends nothing, when the quota is spent or the copy is damaged.
  void AdoptCloudCopy(const PlayerData& role);
  // Ends this component and starts again from the first scene.
  void RestartToRestore();
  static bool RestoreAsked();
  Sequence Reset();

  Node tran;          // the first scene's canvas
  bool rere = false;  // a password was refused: use the longer form of the account from now on
  AccountForm accountForm = AccountForm::Plain;
  bool triedFormerRetry = false;
  int plainAccountLength = 0;  // in UTF-16 units
  int ttt = 0;                 // the last value that GetTime accepted
  int av = 0;                  // how often GetTime was given kFetchTimeSometimes
};

}  // namespace biluo
