#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"

namespace biluo {

// Runs the started sequences. Internal to the engine.
class Scheduler {
 public:
  enum class Lasts { WhileShown, WhileAlive };

  void Start(Component& owner, Sequence sequence, Lasts lasts);
  void Stop(const Component& owner, Lasts which);
  // Resumes, in the order of their starts, those whose waits are over.
  void RunFrame();
  // When the next wait ends. One that waits for a condition is due in every frame, unless it says it is quiet.
  Due NextDue() const;

 private:
  struct Run {
    const Component* owner;
    Lasts lasts;
    std::optional<Sequence> sequence;  // empty once it has ended
    Suspension suspension;
    double wakeTime = 0;
    int64_t sleptInFrame = 0;
    bool running = false;
    bool stopped = false;
  };

  static void Resume(Run& run);
  static void Unwind(Run& run);

  std::vector<std::unique_ptr<Run>> runs_;
};

}  // namespace biluo
