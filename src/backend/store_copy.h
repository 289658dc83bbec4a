// Moving a world from one database to another, such as a server's SQLite file to PostgreSQL, through the Store
// interface alone: whatever the two engines are, one is read and the other written.
#pragma once

#include <string>

#include "backend/store.h"

namespace biluo {

// What a copy carried over.
struct CopiedWorld {
  int roles = 0;  // each with its save
  int ranks = 0;
  int documents = 0;
  int versions = 0;  // kept versions of the documents, the newest of each included
  int secrets = 0;

  // One line for the operator.
  std::string Summary() const;
};

// Copies every role with its save and quota, every rank, every document with its kept versions and their authors,
// every secret and the seeded version, ids and version numbers as they are, from one moment of `from`. `to` is written
// in one transaction, so that a copy that fails leaves nothing, and it must hold no world yet. Tokens and throttles
// stay behind: every player logs in again, as each game does when it starts.
CopiedWorld CopyWorld(Store& from, Store& to);

}  // namespace biluo
