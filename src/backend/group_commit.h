// Commits the writes that arrive together in one transaction, so that they share the wait for the disk.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "backend/store.h"

namespace biluo {

class GroupCommit {
 public:
  using Write = std::function<void(Store&)>;
  // Called with true once the write is on disk, or with false when it has failed, from the committing thread.
  using Done = std::function<void(bool committed)>;

  // Writes on a connection of its own to the file. With a small cache, a batch reaches the log as the cache overflows.
  GroupCommit(const std::filesystem::path& file, Durability durability, PageCache cache = PageCache::Standard);
  // Commits what has been submitted before it returns.
  ~GroupCommit();

  // Runs the write after those submitted before it. It commits with the others that are waiting then, each a part
  // of its own: one that throws leaves the others' in.
  void Submit(Write write, Done done);
  // Submits the write and waits for its commit. False when it failed.
  bool Commit(Write write);

 private:
  struct Waiting {
    Write write;
    Done done;
  };

  void Run();
  // True when other writes came with these or after them: writes keep coming.
  bool CommitTogether(std::deque<Waiting>& batch);
  void FoldLogIfDue(bool busy);

  Store store_;
  std::mutex mutex_;
  std::condition_variable submitted_;
  std::deque<Waiting> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace biluo
