// Records, in order, what presses show and write: tips, roll tips, the partner's tips, toasts and chat lines, the
// saves that were written with their cloud flag, and the requests to the backend. A test asserts a whole sequence:
//
//   StepRecorder steps(game);
//   const size_t mark = steps.Mark();
//   game.Press("Activity/Ladder/Claim");
//   EXPECT_THAT(steps.Since(mark), ElementsAre(RollTip("黑市购买次数+1"), Save()));
//
// Texts are matched without their tags. A test that answers requests in the backend's place sets `answer` instead of
// the game's `intercept`, so that the recorder still sees them.
#pragma once

#include <gmock/gmock.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "drive/headless_game.h"
#include "engine/rich_text.h"
#include "game/core/game_steps.h"

namespace biluo {

inline const char* KindName(GameStep::Kind kind) {
  switch (kind) {
    case GameStep::Kind::kTip:
      return "Tip";
    case GameStep::Kind::kRollTip:
      return "RollTip";
    case GameStep::Kind::kPartnerTip:
      return "PartnerTip";
    case GameStep::Kind::kToast:
      return "Toast";
    case GameStep::Kind::kChat:
      return "Chat";
    case GameStep::Kind::kSave:
      return "Save";
    case GameStep::Kind::kRequest:
      return "Request";
  }
  return "?";
}

inline void PrintTo(GameStep::Kind kind, std::ostream* out) { *out << KindName(kind); }

inline void PrintTo(const GameStep& step, std::ostream* out) {
  *out << KindName(step.kind);
  if (step.kind == GameStep::Kind::kSave) {
    *out << (step.cloud ? "(cloud)" : "()");
  } else {
    *out << "(\"" << PlainText(step.text) << "\")";
  }
}

class StepRecorder {
 public:
  using Answer = std::function<std::optional<HttpReply>(const HttpRequest&)>;

  explicit StepRecorder(HeadlessGame& game)
      : game_(game),
        answer(std::move(game.intercept)),
        before_(SetStepWatcher([this](const GameStep& step) { steps_.push_back(step); })) {
    game_.intercept = [this](const HttpRequest& request) -> std::optional<HttpReply> {
      steps_.push_back({.kind = GameStep::Kind::kRequest, .text = Endpoint(request.url)});
      return answer ? answer(request) : std::nullopt;
    };
  }
  StepRecorder(const StepRecorder&) = delete;
  StepRecorder& operator=(const StepRecorder&) = delete;
  ~StepRecorder() {
    SetStepWatcher(std::move(before_));
    game_.intercept = std::move(answer);
  }

  size_t Mark() const { return steps_.size(); }
  std::vector<GameStep> Since(size_t mark) const {
    return {steps_.begin() + static_cast<std::ptrdiff_t>(std::min(mark, steps_.size())), steps_.end()};
  }
  // Only the steps of these kinds, as when a press also sends requests of no interest.
  std::vector<GameStep> Since(size_t mark, std::initializer_list<GameStep::Kind> kinds) const {
    std::vector<GameStep> kept;
    for (const GameStep& step : Since(mark)) {
      if (std::ranges::find(kinds, step.kind) != kinds.end()) kept.push_back(step);
    }
    return kept;
  }
  const std::vector<GameStep>& all() const { return steps_; }
  void Clear() { steps_.clear(); }

 private:
  // "http://host/api/update?x" is "update".
  static std::string Endpoint(const std::string& url) {
    const std::string path = url.substr(0, url.find('?'));
    return path.substr(path.rfind('/') + 1);
  }

  HeadlessGame& game_;

 public:
  Answer answer;  // answers in the backend's place, as the game's `intercept` would

 private:
  StepWatcher before_;
  std::vector<GameStep> steps_;
};

namespace step_matchers {

inline testing::Matcher<const GameStep&> StepOf(GameStep::Kind kind, testing::Matcher<std::string> text) {
  return testing::AllOf(testing::Field("kind", &GameStep::kind, kind),
                        testing::ResultOf(
                            "text without tags", [](const GameStep& step) { return PlainText(step.text); }, text));
}

}  // namespace step_matchers

inline testing::Matcher<const GameStep&> Tip(testing::Matcher<std::string> text = testing::_) {
  return step_matchers::StepOf(GameStep::Kind::kTip, std::move(text));
}
inline testing::Matcher<const GameStep&> RollTip(testing::Matcher<std::string> text = testing::_) {
  return step_matchers::StepOf(GameStep::Kind::kRollTip, std::move(text));
}
inline testing::Matcher<const GameStep&> PartnerTip(testing::Matcher<std::string> text = testing::_) {
  return step_matchers::StepOf(GameStep::Kind::kPartnerTip, std::move(text));
}
inline testing::Matcher<const GameStep&> Toast(testing::Matcher<std::string> text = testing::_) {
  return step_matchers::StepOf(GameStep::Kind::kToast, std::move(text));
}
inline testing::Matcher<const GameStep&> Chat(testing::Matcher<std::string> text = testing::_) {
  return step_matchers::StepOf(GameStep::Kind::kChat, std::move(text));
}
inline testing::Matcher<const GameStep&> Save(bool cloud = false) {
  return testing::AllOf(testing::Field("kind", &GameStep::kind, GameStep::Kind::kSave),
                        testing::Field("cloud", &GameStep::cloud, cloud));
}
// A request to the backend's endpoint; "update" is the upload of the save.
inline testing::Matcher<const GameStep&> Request(testing::Matcher<std::string> endpoint = testing::_) {
  return step_matchers::StepOf(GameStep::Kind::kRequest, std::move(endpoint));
}
inline testing::Matcher<const GameStep&> Upload() { return Request("update"); }

}  // namespace biluo
