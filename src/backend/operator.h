// What an operator does to a world. It may be running meanwhile, alone or inside a game.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/secrets.h"
#include "backend/store.h"

namespace biluo {

// What taking back one writer's writes did.
struct UndoneWrites {
  int version = 0;                   // the document's new version, which holds the outcome
  std::vector<int> undone;           // the writer's versions that were taken back
  std::vector<int> reapplied;        // the versions of others since then, applied again
  std::vector<std::string> leftOut;  // a version that could not be applied again, and why
};

// A command that cannot be carried out throws, and changes nothing.
class Operator {
 public:
  Operator(std::unique_ptr<Store> store, HashCost cost) : store_(std::move(store)), cost_(cost) {}

  // The JSON of a NoticeDraft.
  std::string ShowNotice(int area);
  // Members that the JSON leaves out stay as they are.
  void PublishNotice(int area, std::string_view json);

  // Opens the next area, where new players then start, with the notice of the first. Returns its number.
  int OpenArea();

  // A shared document as plain JSON.
  std::string ShowDocument(const std::string& account, int area);
  void ReplaceDocument(const std::string& account, int area, std::string_view json);
  // Sets the members that the JSON object holds, such as {"error":true}, and keeps the rest. Returns the document.
  std::string EditDocument(const std::string& account, int area, std::string_view members);

  // The versions kept of a shared document, the newest first, with who wrote each and when.
  std::vector<DocumentVersionEntry> DocumentHistory(const std::string& account, int area);
  // Writes a kept version again, as the newest.
  void RestoreDocument(const std::string& account, int area, int version);
  // Takes back what one role wrote to a shared document from the moment `since` (Unix seconds) on, and keeps what
  // everyone else wrote after it: the document as it stood before his first write since then, with each later write
  // of another applied again, as the server judges a write, and written as the newest version. A write that no longer
  // fits or that the rules refuse on the document so made is left out, and said so.
  UndoneWrites UndoWriter(const std::string& account, int area, int roleId, int64_t since);

  // Draws new passwords for the shared accounts and writes them to the two settings files of the data folder, which
  // every player's game must then be given again. Logins with the old ones fail from then on.
  void ChangeSharedPasswords(const std::filesystem::path& dataFolder);

  // Allows that many more restores of the cloud save, and returns the quota.
  Notice RaiseRestoreQuota(int roleId, int restores);

  // A copy of the whole database, consistent at one moment, made while the server goes on writing.
  void BackUp(const std::filesystem::path& destination);
  // Puts a copy that BackUp made in place of the database. A running server then serves what the copy holds.
  void Restore(const std::filesystem::path& source);

  // An empty secret switches "adminLogin" off again.
  void SetAdminSecret(std::string_view secret);

 private:
  std::unique_ptr<Store> store_;
  HashCost cost_;
};

}  // namespace biluo
