#include "game/world/document_checks.h"

#include <algorithm>
#include <array>

namespace biluo {

bool Sound(const GangGroup& member) {
  const std::array counts = {member.kill, member.k2, member.k3, member.allCount, member.cycleCount, member.dayCount};
  return std::ranges::all_of(counts, [](int count) { return Between(count, 0, kHighestDocumentLevel); });
}

void ShowDamaged(AccountType type, bool writer) { detail::ShowDamagedDocument(type, writer, ""); }

}  // namespace biluo
