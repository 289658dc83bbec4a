// What one write of a shared document changed, kept beside the version that it made, so that an operator can take
// back one writer's writes and apply everyone else's again (backend/operator.h). A change is JSON of its own:
//   {"=": VALUE}                         the value as a whole
//   {"=": NUMBER, "was": NUMBER}         a number that became the first from the second: over another number, it
//                                         moves that one by as much
//   {"{": {"KEY": CHANGE, …}, "-": […]}  these members changed or added, those removed
//   {"[": [[INDEX, CHANGE], …], "#": N}  these entries changed or added, the list then N long
//   {"[id": [[ID, CHANGE], …], "-id": […]}  in a list of entries with ids of their own, such as a guild's members:
//                                         these changed or added at the end, those removed
// A gift that adds to one entry and to the treasury is a few numbers, however long the document.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "protocol/records.h"

namespace biluo {

// A change that does not fit the document that it is applied to: a member or an entry it changes is not there, or
// is of another kind.
struct ChangeMisfit : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The change from one JSON text to another. Throws json::Error when either does not read.
std::string ChangeBetween(std::string_view before, std::string_view after);

// How a change sets a number that is no longer what it changed: moved by as much as the change moved it, as a
// player's gift or round is made again; or set to what the change made it, as the operator's edits say.
enum class MovedNumbers { Moved, Set };

// The document with the change applied. Throws ChangeMisfit, or json::Error for a text that does not read.
std::string ApplyChange(std::string_view document, std::string_view change, MovedNumbers numbers = MovedNumbers::Moved);

// The change from one packed document to the next, packed; empty where either does not read.
std::string PackedChange(const PGSave& before, const PGSave& after);

}  // namespace biluo
