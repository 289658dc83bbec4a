// Behaviour attached to a node. A component exists as soon as its scene is loaded and can be called while hidden.
//
//   class Shop : public Component, public Singleton<Shop> { … };   // shop.h
//   REGISTER_COMPONENT(Shop);                                      // shop.cpp
//   <panel name="Shop" component="Shop">                           // shop.xml
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sequence.h"

namespace biluo {

// When the game next does something of its own accord, whichever comes first: after a number of frames, or in the
// first frame once real time has passed a moment. A window may sleep until then.
struct Due {
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  int64_t frames = kNever;  // from now: 1 is the next frame
  double realTime = std::numeric_limits<double>::infinity();

  Due Sooner(const Due& other) const { return {std::min(frames, other.frames), std::min(realTime, other.realTime)}; }
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Not yet set while the constructor runs.
  const Node& node() const { return node_; }

  // Runs the sequence to its first wait. It ends, unwinding, when this component is hidden, destroyed or told to stop
  // all; so one that is started while hidden ends at its first wait.
  void Start(Sequence sequence);
  // A sequence that calls this on its own component runs on to its next wait, and what it starts meanwhile lives.
  void StopAllSequences();

  // Timers count game seconds, and go on while the component is hidden.
  void After(float seconds, Action action);
  void Every(float seconds, Action action);

 protected:
  virtual void OnCreate() {}  // when first shown, at once
  virtual void OnEnable() {}  // at every showing
  virtual void OnStart() {}   // before its first frame
  virtual void OnUpdate() { updates_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // When OnUpdate next does something of its own accord, rather than follow what the player or other code changed.
  // One that does not say is taken to act in every frame.
  virtual Due NextDue() const { return {.frames = 1}; }

 private:
  friend class Lifecycle;

  Node node_;
  bool created_ = false, enabled_ = false, started_ = false, ended_ = false;
  bool updates_ = true;  // until the empty OnUpdate above has been reached once
  bool listed_ = false;  // among those that are given frames
};

// Gives a component a static `instance`: the newest one, from its construction until it dies.
template <class Type>
class Singleton {
 public:
  static inline Type* instance = nullptr;

 protected:
  [[gnu::no_sanitize("vptr")]] Singleton() : self_(instance = static_cast<Type*>(this)) {}
  ~Singleton() {
    if (instance == self_) instance = nullptr;
  }

 private:
  Type* self_;
};

using ComponentFactory = std::unique_ptr<Component> (*)();
bool RegisterComponent(const std::string& name, ComponentFactory factory);
bool IsComponentName(const std::string& name);
std::unique_ptr<Component> MakeComponent(const std::string& name);

}  // namespace biluo

// Lets screen files name the component.
#define REGISTER_COMPONENT(Type)                                                     \
  [[maybe_unused]] static const bool kRegistered##Type = ::biluo::RegisterComponent( \
      #Type, []() -> std::unique_ptr<::biluo::Component> { return std::make_unique<Type>(); })
