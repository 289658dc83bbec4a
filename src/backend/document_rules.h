// What a player may change in a shared account's document. Every game writes a shared document back whole, and any
// holder of an account's password may write one, so the backend compares each write with the version it replaces
// and walks the document's allow-list, declared beside its record: whatever it does not declare stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/document_allowances.h"
#include "protocol/records.h"

namespace biluo {

inline constexpr size_t kMaxDocumentBytes = kMaxSharedDocumentBytes;
// No list in a document that a game writes holds more entries; the deify list, which is never trimmed, may.
inline constexpr size_t kMaxDocumentEntries = 5'000;
inline constexpr size_t kMaxDeifyEntries = 100'000;

struct DocumentWriter {
  int roleId = 0;
  // The guild masters that the area's notice names, in its order.
  std::vector<std::string> noticeMasters;
  int64_t now = 0;  // Unix seconds
};

// Why the write may not replace `current` on that account; none lets it through. A current document that does not
// read is judged as an empty one.
std::optional<std::string> DocumentRuleBreach(std::string_view account, const PGSave& current, const PGSave& written,
                                              const DocumentWriter& writer);

// Whether the account's writes are judged by who leads the guild, which the area's notice says.
bool JudgedByGuildMasters(std::string_view account);

// The role ids that a notice's "guildMasters" names, divided by "-".
std::vector<std::string> NoticeMasterIds(std::string_view guildMasters);

}  // namespace biluo
