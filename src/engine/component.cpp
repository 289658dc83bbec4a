/*
 * Keeps the table of component factories and drives components through their hooks. A component is
 * made by name and attached to a node; FollowNode then compares the node's shown flag with
 * enabled_ and calls the hooks that the change needs. Shown components that still update are
 * listed for RunFrame, which walks them by index, so FreeEnded, which shrinks that list, must not
 * run during the walk.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/node_data.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// Built at first use, because REGISTER_COMPONENT calls in during static initialisation, when a
// global map might not exist yet.
std::map<std::string, ComponentFactory>& Factories() {
  static std::map<std::string, ComponentFactory> factories;
  return factories;
}

void CallHook(Component& component, void (Component::*hook)()) {
  try {
    (component.*hook)();
  } catch (const std::exception& error) {
    ReportError(Cat("error in a component of \"", component.node().name(), "\": ", error.what()));
  }
}

// The action is taken by value, as the coroutine outlives the call that made it. Guarding each run
// lets a repeating timer go on after its action throws.
Sequence Timer(float seconds, Action action, bool repeats) {
  do {
    co_await Seconds(seconds);
    RunGuarded("a timer", action);
  } while (repeats);
}

}  // namespace

bool RegisterComponent(const std::string& name, ComponentFactory factory) {
  return Factories().emplace(name, factory).second;
}

bool IsComponentName(const std::string& name) { return Factories().contains(name); }
std::unique_ptr<Component> MakeComponent(const std::string& name) { return Factories().at(name)(); }

void Component::Start(Sequence sequence) {
  Engine::Current().scheduler().Start(*this, std::move(sequence), Scheduler::Lasts::WhileShown);
}

void Component::StopAllSequences() { Engine::Current().scheduler().Stop(*this, Scheduler::Lasts::WhileShown); }

void Component::After(float seconds, Action action) {
  Engine::Current().scheduler().Start(*this, Timer(seconds, std::move(action), false), Scheduler::Lasts::WhileAlive);
}

void Component::Every(float seconds, Action action) {
  Engine::Current().scheduler().Start(*this, Timer(seconds, std::move(action), true), Scheduler::Lasts::WhileAlive);
}

void Lifecycle::Attach(NodeData& node, std::unique_ptr<Component> component) {
  component->node_ = node.handle();
  node.components.push_back(std::move(component));
}

void Lifecycle::FollowNode(Component& component) {
  const NodeData& node = component.node_.data();
  if (node.shown && !std::exchange(component.created_, true)) CallHook(component, &Component::OnCreate);
  // Comes before the early return, so it also stops sequences started while the component was
  // already disabled.
  if (!node.shown) component.StopAllSequences();
  if (component.enabled_ == node.shown) return;

  component.enabled_ = node.shown;
  // A component hidden and shown again before FreeEnded still has listed_ set, and is not added
  // twice.
  if (node.shown && component.updates_ && !std::exchange(component.listed_, true)) {
    Engine::Current().lifecycle().wantingFrames_.push_back(component.shared_from_this());
  }
  CallHook(component, node.shown ? &Component::OnEnable : &Component::OnDisable);
}

void Lifecycle::End(Component& component) {
  if (std::exchange(component.ended_, true)) return;
  Engine::Current().scheduler().Stop(component, Scheduler::Lasts::WhileAlive);
  if (component.created_) CallHook(component, &Component::OnDestroy);
  // This reference keeps the component alive until FreeEnded, even when it ends inside one of its
  // own hooks.
  Engine::Current().lifecycle().ended_.push_back(component.shared_from_this());
}

void Lifecycle::RunFrame() {
  // By index: a hook may show more components.
  for (size_t index = 0; index < wantingFrames_.size(); ++index) {
    Component& component = *wantingFrames_[index];
    if (component.enabled_ && !std::exchange(component.started_, true)) CallHook(component, &Component::OnStart);
  }
  // A second pass, so the starts above come before any update. A component first shown during this
  // pass has started_ false and waits for the next frame.
  for (size_t index = 0; index < wantingFrames_.size(); ++index) {
    Component& component = *wantingFrames_[index];
    if (component.enabled_ && component.started_) CallHook(component, &Component::OnUpdate);
  }
}

Due Lifecycle::NextDue() const {
  Due due;
  for (const auto& component : wantingFrames_) {
    if (component->enabled_) due = due.Sooner(component->started_ ? component->NextDue() : Due{.frames = 1});
  }
  return due;
}

void Lifecycle::FreeEnded() {
  // The test also rewrites listed_, keeping the flag in step with the list.
  std::erase_if(wantingFrames_, [](const auto& component) {
    component->listed_ = component->enabled_ && component->updates_;
    return !component->listed_;
  });
  while (!ended_.empty()) std::exchange(ended_, {});
}

}  // namespace biluo
