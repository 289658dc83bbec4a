// What a master changes in the guild: its notice, its join level, its hands, and each member's standing. Every
// change is made on the fresh server copy of the document as the write finds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/records/gang.h"
#include "game/core/refusal.h"

namespace biluo {

struct BasePlayer;

enum class AdminState {
  Rename = 1,
  Dissolve = 2,
  Demote = 3,
  Promote = 4,
  RefreshEntry = 5,
  Kick = 6,
  Transfer = 7,
  Notice = 8,
  JoinLevel = 9,
};

inline constexpr char kGuildSeal[] = "传帮玉玺";  // what a transfer, a dissolution or a rename costs

struct AdminChange {
  std::optional<Refusal> refusal;  // when nothing is to be written
  std::string done;                // the roll tip after the write
  bool costsSeal = false;          // one 传帮玉玺 is taken after the write
  bool refresh = false;            // the window is refreshed after the write
  bool leaves = false;             // the player is no longer in a guild once it is written
};

// Applies the change to the copy. The rights are checked here, on the copy that the change is made on.
AdminChange ApplyAdministration(Gang& copy, const BasePlayer& player, AdminState state, const std::string& content);

// A join level as typed: 0 when it cannot be read.
int TypedJoinLevel(std::string_view typed);

// The clipboard's "name_id" of a member view, divided at the last '_'; nothing when it is not of that form.
struct TransferTarget {
  std::string name, id;
};
std::optional<TransferTarget> ReadTransferTarget(std::string_view clipboard);

}  // namespace biluo
