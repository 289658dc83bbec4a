// Network namespaces of a test's own, joined by veth pairs, so that one process can be cut off from another while
// both run on. They need root (or CAP_NET_ADMIN) and iproute2; Available says why they cannot be made.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/strings.h"

namespace biluo {

// Runs `ip` with those words, quietly; its messages, when it fails.
inline std::optional<std::string> RunIp(const std::vector<std::string>& words) {
  int output[2];
  if (pipe(output) != 0) return "cannot make a pipe";
  const pid_t process = fork();
  if (process < 0) return "cannot start ip";
  if (process == 0) {
    dup2(output[1], STDOUT_FILENO);
    dup2(output[1], STDERR_FILENO);
    std::vector<char*> arguments{const_cast<char*>("ip")};
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execvp("ip", arguments.data());
    _exit(127);
  }
  close(output[1]);
  std::string said;
  char buffer[512];
  for (ssize_t read_ = 0; (read_ = read(output[0], buffer, sizeof buffer)) > 0;) said.append(buffer, read_);
  close(output[0]);
  int status = 0;
  waitpid(process, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  return Cat("ip ", Join(words, " "), ": ", said.empty() ? "not found" : Trim(said));
}

inline void Ip(const std::vector<std::string>& words) {
  if (const auto failure = RunIp(words)) throw std::runtime_error(*failure);
}

// A network namespace with only its loopback, removed when it ends. Work that must happen inside it, such as starting
// a process or opening a socket, runs on its own thread: a process forked there lives in the namespace, and since a
// child dies with the thread that forked it, the thread lasts as long as the namespace.
class NetNamespace {
 public:
  explicit NetNamespace(std::string name) : name_(std::move(name)) {
    RunIp({"netns", "delete", name_});  // one left behind by a test that was killed
    Ip({"netns", "add", name_});
    Ip({"-n", name_, "link", "set", "lo", "up"});
    worker_ = std::jthread([this] { Serve(); });
    Run([] {});  // the thread has entered it
  }
  NetNamespace(const NetNamespace&) = delete;
  NetNamespace& operator=(const NetNamespace&) = delete;
  ~NetNamespace() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    queued_.notify_one();
    worker_.join();
    RunIp({"netns", "delete", name_});
  }

  // Why namespaces cannot be made here, or nothing when they can.
  static std::optional<std::string> Unavailable() {
    const std::string probe = Cat("biluo-probe-", getpid());
    if (auto failure = RunIp({"netns", "add", probe})) return failure;
    RunIp({"netns", "delete", probe});
    return std::nullopt;
  }

  const std::string& name() const { return name_; }

  // Runs `work` inside the namespace, on its thread, and gives its result or throws what it threw.
  template <typename Work>
  auto Run(Work work) -> decltype(work()) {
    std::packaged_task<decltype(work())()> task(std::move(work));
    auto result = task.get_future();
    {
      const std::lock_guard lock(mutex_);
      tasks_.emplace_back([&task] { task(); });
    }
    queued_.notify_one();
    return result.get();
  }

  // A thread of its own inside the namespace, for work that runs beside the rest, such as a client's requests.
  std::jthread Thread(std::function<void()> work) const {
    return std::jthread([name = name_, work = std::move(work)] {
      Enter(name);
      work();
    });
  }

 private:
  static void Enter(const std::string& name) {
    const int file = open(Cat("/run/netns/", name).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0 || setns(file, CLONE_NEWNET) != 0) throw std::runtime_error(Cat("cannot enter the namespace ", name));
    close(file);
  }

  void Serve() {
    Enter(name_);
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        queued_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::string name_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::jthread worker_;
};

// A veth pair between two namespaces, an address of one /24 at each end. Cut takes the link down, as a pulled cable
// or a dead switch port does: packets are lost, and connections across it hang until a timeout ends them.
class VethLink {
 public:
  // `subnet` is the first three numbers, such as "10.200.1"; the first namespace's end is .1 and the other's .2.
  VethLink(const NetNamespace& first, const NetNamespace& second, const std::string& subnet, const std::string& tag)
      : first_(first.name()), second_(second.name()), firstEnd_(Cat("v", tag, "a")), secondEnd_(Cat("v", tag, "b")) {
    Ip({"link", "add", "name", firstEnd_, "netns", first_, "type", "veth", "peer", "name", secondEnd_, "netns",
        second_});
    Ip({"-n", first_, "address", "add", Cat(subnet, ".1/24"), "dev", firstEnd_});
    Ip({"-n", second_, "address", "add", Cat(subnet, ".2/24"), "dev", secondEnd_});
    firstAddress_ = Cat(subnet, ".1");
    secondAddress_ = Cat(subnet, ".2");
    Restore();
  }
  VethLink(const VethLink&) = delete;
  VethLink& operator=(const VethLink&) = delete;
  ~VethLink() { RunIp({"-n", first_, "link", "delete", firstEnd_}); }

  const std::string& firstAddress() const { return firstAddress_; }
  const std::string& secondAddress() const { return secondAddress_; }

  void Cut() { Ip({"-n", first_, "link", "set", firstEnd_, "down"}); }
  void Restore() {
    Ip({"-n", first_, "link", "set", firstEnd_, "up"});
    Ip({"-n", second_, "link", "set", secondEnd_, "up"});
  }

 private:
  std::string first_, second_, firstEnd_, secondEnd_, firstAddress_, secondAddress_;
};

}  // namespace biluo
