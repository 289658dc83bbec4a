// Guards for batch operations. They count, so they may nest, overlap and end in any order.
//
//   Sequence SweepRepeatedly(int passes) {
//     const QuietBatch batch;  // no saves or tips until it ends, then one save
//     for (int pass = 0; pass < passes && SweepOnce(); ++pass) co_await Seconds(0.1f);
//   }
#pragma once

namespace biluo {

class [[nodiscard]] QuietBatch {
 public:
  struct Options {
    bool holdSaves = true;  // the last such batch to end saves once
    bool muteTips = true;
    bool cloud = false;     // that save also uploads
    bool saveAtEnd = true;  // false when the step that follows at once writes the held changes itself
  };
  static const Options kSavesOnly;
  static const Options kTipsOnly;

  QuietBatch();
  explicit QuietBatch(Options options);
  QuietBatch(const QuietBatch&) = delete;
  QuietBatch& operator=(const QuietBatch&) = delete;
  ~QuietBatch();

  // Saves in the middle of a long batch.
  static bool Checkpoint();
  static bool HoldsSaves();

 private:
  Options options_;
};

inline const QuietBatch::Options QuietBatch::kSavesOnly{.holdSaves = true, .muteTips = false};
inline const QuietBatch::Options QuietBatch::kTipsOnly{.holdSaves = false, .muteTips = true};

// Keeps the blocking overlay up while it lives; saves as it begins and as it ends.
class [[nodiscard]] BusyOverlay {
 public:
  BusyOverlay();
  BusyOverlay(const BusyOverlay&) = delete;
  BusyOverlay& operator=(const BusyOverlay&) = delete;
  ~BusyOverlay();
};

}  // namespace biluo
