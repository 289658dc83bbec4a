#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"

namespace biluo {

// Takes components from creation to destruction. Internal to the engine.
class Lifecycle {
 public:
  static void Attach(NodeData& node, std::unique_ptr<Component> component);
  // Creates, enables or disables the component, as its node's state asks.
  static void FollowNode(Component& component);
  static void End(Component& component);
  static bool HasEnded(const Component& component) { return component.ended_; }

  void RunFrame();
  Due NextDue() const;
  // Frees the components that have ended. Until then, code of theirs that is running stays safe.
  void FreeEnded();

 private:
  std::vector<std::shared_ptr<Component>> wantingFrames_;
  std::vector<std::shared_ptr<Component>> ended_;
};

}  // namespace biluo
