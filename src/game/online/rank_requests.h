// The rank lists' requests: the upload of the player's record and the download of a list.
#pragma once

#include "engine/sequence.h"
#include "game/online/rank_lists.h"

namespace biluo {

// Uploads the player's values; the sign-in's upload is the `automatic` one.
Sequence UploadRank(bool automatic);
// Downloads a list and records the player's place in it; `open` also shows it.
Sequence ShowRankList(TypeRank type, bool open);
// The same. False, after a tip, when no list came.
Task<bool> DownloadRank(TypeRank type, bool open);
// Shows the panel's waiting text and downloads the list on the scene's message service.
void RequestRankList(TypeRank rankType);

}  // namespace biluo
