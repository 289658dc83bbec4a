#pragma once

namespace biluo {

// Versions are compared with their dots removed, and saves older than 3677 are migrated: never go below that.
inline constexpr char kAppVersion[] = "4.0.0.0";

}  // namespace biluo
