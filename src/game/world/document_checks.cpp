/*
 * Forwards damaged-document tips to the shared helper for both Checked overloads.
 */
#include "game/world/document_checks.h"

namespace biluo {

void ShowDamaged(AccountType type, bool writer) { detail::ShowDamagedDocument(type, writer, ""); }

}  // namespace biluo
