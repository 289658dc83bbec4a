#include "backend/group_commit.h"

#include <future>

#include "engine/errors.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// A transaction holds every write that waits, up to this many: the log of the file grows by all of them before it is
// folded back into the file.
constexpr size_t kMaxWritesTogether = 1024;
// When the log is folded back into the file, in pages of 64 kB. A fold copies each page once, however often it was
// written since the last, and a game saves the same few pages after every fight: so while writes keep coming, the log
// grows to 256 MB and most of what it holds was written over before it is copied. When none waits, a fold takes no
// write's time, and the log stays as short as SQLite would keep it of itself.
constexpr int kFoldWhenQuiet = 1000;
constexpr int kFoldWhileBusy = 4096;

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

GroupCommit::GroupCommit(const std::filesystem::path& file, Durability durability, PageCache cache)
    : store_(file, durability, cache) {
  if (cache == PageCache::Standard) store_.HoldBatchesInMemory();
  store_.FoldLogOnlyWhenAsked();
  thread_ = std::thread([this] { Run(); });
}

GroupCommit::~GroupCommit() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  submitted_.notify_one();
  thread_.join();
}

void GroupCommit::Submit(Write write, Done done) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back({std::move(write), std::move(done)});
  }
  submitted_.notify_one();
}

bool GroupCommit::Commit(Write write) {
  std::promise<bool> committed;
  Submit(std::move(write), [&committed](bool success) { committed.set_value(success); });
  return committed.get_future().get();
}

void GroupCommit::Run() {
  pthread_setname_np(pthread_self(), "commits");
  std::deque<Waiting> batch;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      submitted_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      const size_t taken = std::min(waiting_.size(), kMaxWritesTogether);
      std::move(waiting_.begin(), waiting_.begin() + taken, std::back_inserter(batch));
      waiting_.erase(waiting_.begin(), waiting_.begin() + taken);
    }
    const bool busy = CommitTogether(batch);
    batch.clear();
    FoldLogIfDue(busy);
  }
}

void GroupCommit::FoldLogIfDue(bool busy) {
  if (store_.LoggedPages() < (busy ? kFoldWhileBusy : kFoldWhenQuiet)) return;
  try {
    store_.FoldLog();
  } catch (...) {
    Log(Cat("backend: folding the log into the file failed: ", WhatFailed()));
  }
}

bool GroupCommit::CommitTogether(std::deque<Waiting>& batch) {
  std::vector<bool> written(batch.size(), false);
  try {
    store_.InTransaction([&] {
      for (size_t index = 0; index < batch.size(); ++index) {
        try {
          store_.InTransaction([&] { batch[index].write(store_); });
          written[index] = true;
        } catch (...) {
          Log(Cat("backend: a write failed: ", WhatFailed()));
          // An error such as a full disk ends the whole transaction, and the parts before it with it.
          if (!store_.Transacting()) throw;
        }
      }
    });
  } catch (...) {
    Log(Cat("backend: a commit failed: ", WhatFailed()));
    written.assign(batch.size(), false);
  }
  // Seen before the answers, after which a writer that waits for each of its writes sends the next.
  bool busy = batch.size() > 1;
  {
    const std::lock_guard lock(mutex_);
    busy = busy || (!waiting_.empty() && !stopping_);
  }
  for (size_t index = 0; index < batch.size(); ++index) batch[index].done(written[index]);
  return busy;
}

}  // namespace biluo
