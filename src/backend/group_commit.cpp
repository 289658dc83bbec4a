#include "backend/group_commit.h"

#include <algorithm>
#include <future>
#include <stdexcept>

#include "backend/database.h"
#include "backend/sparing_log.h"
#include "engine/errors.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// Writes still count as coming this long after they were last seen together: when every writer waits for the answer
// to its last write, the first of their next writes comes alone.
constexpr auto kBusyFor = std::chrono::milliseconds(50);

std::string WhatFailed() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace

GroupCommit::GroupCommit(std::unique_ptr<Store> store) : GroupCommit(std::move(store), nullptr) {}

GroupCommit::GroupCommit(std::unique_ptr<Store> store, Sync sync) {
  lanes_.push_back(std::make_unique<Lane>(std::move(store), std::move(sync)));
}

GroupCommit::GroupCommit(std::vector<std::unique_ptr<Store>> stores) {
  for (auto& store : stores) lanes_.push_back(std::make_unique<Lane>(std::move(store), nullptr));
  if (lanes_.empty()) throw std::invalid_argument("writes need a connection");
}

GroupCommit::~GroupCommit() = default;

void GroupCommit::Submit(Write write, Done done, std::optional<int> key) {
  const size_t lane = key ? static_cast<unsigned>(*key) % lanes_.size() : 0;
  lanes_[lane]->Submit(std::move(write), std::move(done));
}

bool GroupCommit::Commit(Write write) {
  std::promise<bool> committed;
  Submit(std::move(write), [&committed](bool success) { committed.set_value(success); });
  return committed.get_future().get();
}

// A commit may leave its wait for the disk to the thread that answers, which waits while the next batch is committed.
GroupCommit::Lane::Lane(std::unique_ptr<Store> store, Sync sync) : owned_(std::move(store)), store_(*owned_) {
  if (sync) {
    sync_ = [sync = std::move(sync)](int) { return sync(); };
  } else {
    sync_ = [this](int syncMark) { return store_.SyncCommitted(syncMark); };
  }
  store_.CommitInBatches();
  committer_ = std::thread([this] { CommitWaiting(); });
  answerer_ = std::thread([this] { AnswerCommitted(); });
}

GroupCommit::Lane::~Lane() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  submitted_.notify_one();
  committer_.join();
  {
    const std::lock_guard lock(committedMutex_);
    committing_ = false;
  }
  committed_.notify_one();
  answerer_.join();
}

void GroupCommit::Lane::Submit(Write write, Done done) {
  bool first = false;
  {
    const std::lock_guard lock(mutex_);
    first = waiting_.empty();
    waiting_.push_back({std::move(write), std::move(done)});
  }
  // The committing thread waits only when nothing does.
  if (first) submitted_.notify_one();
}

void GroupCommit::Lane::CommitWaiting() {
  pthread_setname_np(pthread_self(), "commits");
  std::vector<Waiting> batch;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      submitted_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      batch.swap(waiting_);  // all that waits, in one go
    }
    const bool busy = CommitTogether(batch);
    batch.clear();
    TidyAfterBatch(busy);
  }
}

void GroupCommit::Lane::AnswerCommitted() {
  pthread_setname_np(pthread_self(), "commit answers");
  std::vector<Outcome> answering;
  for (;;) {
    {
      std::unique_lock lock(committedMutex_);
      committed_.wait(lock, [this] { return !committing_ || !unsynced_.empty(); });
      if (unsynced_.empty()) return;
      answering.swap(unsynced_);
      syncing_ = true;
    }
    // Everything in `answering` was committed before the sync starts, so the sync covers it.
    const bool anyWritten = std::ranges::any_of(answering, &Outcome::written);
    const int oldestMark = std::ranges::min(answering, {}, &Outcome::syncMark).syncMark;
    bool synced = true;
    try {
      synced = !anyWritten || sync_(oldestMark);
    } catch (...) {
      synced = false;
    }
    if (!synced) LogSparingly("sync", "backend: the log of a commit could not be put on disk");
    {
      const std::lock_guard lock(committedMutex_);
      syncing_ = false;  // before the answers, after which a writer alone sends its next write
    }
    for (Outcome& outcome : answering) outcome.done(outcome.written && synced);
    answering.clear();
  }
}

void GroupCommit::Lane::TidyAfterBatch(bool busy) {
  try {
    store_.AfterBatch(busy);
  } catch (...) {
    LogSparingly("tidy", Cat("backend: tidying the database after a commit failed: ", WhatFailed()));
  }
}

GroupCommit::Whole GroupCommit::Lane::CommitWhole(std::vector<Waiting>& batch) {
  try {
    store_.InWholeTransaction([&] {
      for (Waiting& waiting : batch) waiting.write(store_);
    });
    return Whole::Committed;
  } catch (const CommitOutcomeUnknown&) {
    LogSparingly("commit", Cat("backend: a commit failed: ", WhatFailed()));
    return Whole::Unknown;
  } catch (...) {
    return Whole::Failed;
  }
}

void GroupCommit::Lane::CommitEachAPart(std::vector<Waiting>& batch, std::vector<bool>& written) {
  try {
    store_.InTransaction([&] {
      for (size_t index = 0; index < batch.size(); ++index) {
        try {
          store_.InTransaction([&] { batch[index].write(store_); });
          written[index] = true;
        } catch (...) {
          LogSparingly("write", Cat("backend: a write failed: ", WhatFailed()));
          // An error such as a full disk ends the whole transaction, and the parts before it with it.
          if (!store_.Transacting()) throw;
        }
      }
    });
  } catch (...) {
    LogSparingly("commit", Cat("backend: a commit failed: ", WhatFailed()));
    written.assign(batch.size(), false);
  }
}

// Nearly every batch commits whole, with nothing for each write but its own statements. Only when one fails is the
// batch committed again, each write a part of its own.
bool GroupCommit::Lane::CommitTogether(std::vector<Waiting>& batch) {
  const int syncMark = store_.SyncMark();
  std::vector<bool> written(batch.size(), true);
  // A batch that may have been committed is not written again: its writes are answered as failed, and a game sends
  // them once more as it does after any failure.
  if (const Whole whole = CommitWhole(batch); whole != Whole::Committed) {
    written.assign(batch.size(), false);
    if (whole == Whole::Failed) CommitEachAPart(batch, written);
  }
  // Seen before the answers, after which a writer that waits for each of its writes sends the next.
  bool busy = batch.size() > 1;
  {
    const std::lock_guard lock(mutex_);
    busy = busy || (!waiting_.empty() && !stopping_);
  }
  {
    const std::lock_guard lock(committedMutex_);
    busy = busy || syncing_ || !unsynced_.empty();
    const auto now = std::chrono::steady_clock::now();
    if (busy) lastBusy_ = now;
    busy = busy || now - lastBusy_ < kBusyFor;
    for (size_t index = 0; index < batch.size(); ++index) {
      unsynced_.push_back({std::move(batch[index].done), written[index], syncMark});
    }
  }
  committed_.notify_one();
  return busy;
}

}  // namespace biluo
