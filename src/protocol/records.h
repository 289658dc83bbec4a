// The records that the game and the backend exchange as JSON. docs/backend.md says which endpoint takes which.
#pragma once

#include <string>
#include <vector>

#include "engine/record.h"

namespace biluo {

// The area of a record that was never given one.
inline constexpr int kNoArea = 12345;

// A role: the body of "login" and "role", and the reply of "getRole".
struct PlayerData {
  RECORD(PlayerData);
  FIELD(std::string, account);
  FIELD(std::string, password);
  FIELD(int, roleId, 1);
  FIELD(int, areaId, kNoArea);
  FIELD(std::string, nick_name);  // the app version and platform that registered the role
  FIELD(std::string, notice);     // the JSON of a Notice
  FIELD(int, roleType);
  FIELD(std::string, playerData1);  // the packed player, or a shared account's packed document
  FIELD(std::string, playerData2);  // the packed equipment list
  FIELD(std::string, playerData3);  // the packed item list
  FIELD(int, time, 1);              // the server's time; inside a login reply, when the role was created
  FIELD(std::string, message);      // in a reply the backend's error; in a request the registration state
  FIELD(std::string, last_ip);
  FIELD(std::string, device);  // in a login, what the last login of this device brought
};

// The reply of "login".
struct PGData {
  RECORD(PGData);
  FIELD(int, code, 1);
  FIELD(PlayerData, roleInfo);
  FIELD(std::string, message, "1");
  FIELD(std::string, token, "1");
  FIELD(int, time, 1);
  FIELD(int, version);  // of a shared account's document: what a write over it names
  // Of a role: a credential that the device keeps and brings to its next logins, by which the brakes on guessing know
  // the role's own device wherever it logs in from.
  FIELD(std::string, device);
};

// The reply of "adminLogin".
using PGLogin = PGData;

// A "getRole" request by account and area.
struct PGRole {
  RECORD(PGRole);
  FIELD(int, type);
  FIELD(int, roleId, 2);
  FIELD(std::string, account, "1");
  FIELD(std::string, areaId, "1");
  FIELD(std::string, token, "1");
};

// A "getRole" request by role id.
struct PPR {
  RECORD(PPR);
  FIELD(std::string, token, "1");
  FIELD(int, roleId, 2);
};

// What "update" stores. The notice document has this form too: the packed text, then the latest app version.
struct PGSave {
  RECORD(PGSave);
  FIELD(std::string, playerData1);
  FIELD(std::string, playerData2);
  FIELD(std::string, playerData3);
  FIELD(std::string, notice);
};

// The reply of "role", "update" and "updateRank". Its code is a text, where PGData's is a number.
struct PCode {
  RECORD(PCode);
  FIELD(std::string, code);
  FIELD(std::string, message);
  FIELD(int, time);
};

// The wrapper of every update.
struct UpRole {
  RECORD(UpRole);
  FIELD(std::string, update);  // the JSON of a PGSave or a PCRank
  FIELD(std::string, account, "1");
  FIELD(std::string, token, "1");
  // A shared document's write names the version that it changed, and the player who writes by their own token.
  FIELD(int, version);
  FIELD(std::string, writer);
};

// What "updateRank" stores.
struct PCRank {
  RECORD(PCRank);
  FIELD(std::string, nick_name);
  FIELD(std::string, icon_path);
  FIELD(std::string, artstr);
  FIELD(int, level);
  FIELD(float, ce);  // combat power
  FIELD(int, pvp);
  FIELD(float, endles);
  FIELD(int, answer);
  FIELD(int, areaId, kNoArea);
};

// The body of "getRank".
struct PGRank {
  RECORD(PGRank);
  FIELD(std::string, token);
  FIELD(std::string, areaId, "a");
  FIELD(int, roleType);
  FIELD(std::string, rankType);
  FIELD(int, limit, 100);
};

// One row of a rank list.
struct GetRank {
  RECORD(GetRank);
  FIELD(int, rank);
  FIELD(int, roleId);
  FIELD(int, areaId, kNoArea);
  FIELD(std::string, nickName);
  FIELD(int, iconPath);
  FIELD(float, value);
  FIELD(std::string, artstr);
};

// The reply of "getRank".
struct QueryValue {
  RECORD(QueryValue);
  FIELD(std::string, code);
  FIELD(std::vector<GetRank>, rank);
  FIELD(int, time);
};

// How often a role has restored its cloud save, and how often it may. A fresh one allows no restore.
struct Notice {
  RECORD(Notice);
  FIELD(float, currentDownLoad, 1);
  FIELD(float, maxDownLoad, 1);

  bool AllowsRestore() const { return maxDownLoad - currentDownLoad > 0; }
};

// The reply of "time".
struct GTime {
  RECORD(GTime);
  FIELD(int, code, 2);
  FIELD(int, time, 1);
};

// The body of "adminLogin".
struct DataDelete {
  RECORD(DataDelete);
  FIELD(std::string, roleId);
  FIELD(std::string, secret);
};

struct Reward {
  RECORD(Reward);
  FIELD(std::string, objectid);
  FIELD(std::string, itemid, "0000");
  FIELD(std::string, rewardcount, "1");
  FIELD(std::string, rewardid);
  FIELD(std::string, endtime);
};

}  // namespace biluo
