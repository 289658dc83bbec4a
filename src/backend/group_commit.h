// Commits the writes that arrive together in one transaction, so that they share the wait for the disk.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "backend/store.h"

namespace biluo {

class GroupCommit {
 public:
  using Write = std::function<void(Store&)>;
  // Called with true once the write is on disk, or with false when it has failed, from the thread that waits for the
  // disk.
  using Done = std::function<void(bool committed)>;
  // Waits until all that the commits before it wrote is on disk; false when it cannot be.
  using Sync = std::function<bool()>;

  // Writes on a connection of its own, which nothing else uses.
  explicit GroupCommit(std::unique_ptr<Store> store);
  // For tests: `sync` stands for the wait for the disk after commits.
  GroupCommit(std::unique_ptr<Store> store, Sync sync);
  // Writes on each of these connections at once, a batch on each: for a database that commits several writers'
  // transactions at a time. The first takes every write that names no key.
  explicit GroupCommit(std::vector<std::unique_ptr<Store>> stores);
  // Commits what has been submitted, and answers it, before it returns.
  ~GroupCommit();

  // Runs the write after those submitted before it on its connection. It commits with the others that are waiting
  // there then, each a part of its own: one that throws leaves the others' in. Writes of one `key` (a role's id) go
  // to one connection, in the order of their calls; a write without one goes to the first, after all others without.
  void Submit(Write write, Done done, std::optional<int> key = std::nullopt);
  // Submits the write and waits for its commit. False when it failed.
  bool Commit(Write write);

  int connections() const { return static_cast<int>(lanes_.size()); }

 private:
  struct Waiting {
    Write write;
    Done done;
  };
  struct Outcome {
    Done done;
    bool written;
    // The store's sync mark before the write was committed.
    int syncMark;
  };
  enum class Whole { Committed, Failed, Unknown };

  // One connection with its own batches: a thread that commits them and one that waits for the disk after them and
  // answers.
  class Lane {
   public:
    Lane(std::unique_ptr<Store> store, Sync sync);
    ~Lane();

    void Submit(Write write, Done done);

   private:
    void CommitWaiting();
    void AnswerCommitted();
    // True when other writes came with these or after them: writes keep coming.
    bool CommitTogether(std::vector<Waiting>& batch);
    // Failed when some write failed, and with it the whole transaction; Unknown when the connection was lost as it
    // committed.
    Whole CommitWhole(std::vector<Waiting>& batch);
    void CommitEachAPart(std::vector<Waiting>& batch, std::vector<bool>& written);
    void TidyAfterBatch(bool busy);

    std::unique_ptr<Store> owned_;
    Store& store_;
    // Given the oldest sync mark of the commits that it covers.
    std::function<bool(int syncMark)> sync_;
    std::mutex mutex_;
    std::condition_variable submitted_;
    std::vector<Waiting> waiting_;
    bool stopping_ = false;
    // What has been committed and waits for the disk, kept apart so that a commit need not wait for the last one's
    // sync.
    std::mutex committedMutex_;
    std::condition_variable committed_;
    std::vector<Outcome> unsynced_;
    bool syncing_ = false;
    bool committing_ = true;
    // When the thread that commits last saw writes come together, or wait for the disk.
    std::chrono::steady_clock::time_point lastBusy_;
    std::thread committer_;
    std::thread answerer_;
  };

  std::vector<std::unique_ptr<Lane>> lanes_;
};

}  // namespace biluo
