#include <gmock/gmock.h>

#include "game/core/messages.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using GameSteps = GameTest;

// Muted messages and held saves are no steps; the batch's one save is, and so is the upload that follows a cloud save.
TEST_F(GameSteps, RecordsWhatWasShownAndWrittenInOrder) {
  player().level = 50;
  StepRecorder steps(game);
  const size_t mark = steps.Mark();
  ShowTipALL("<color=red>一</color>");
  {
    const QuietBatch batch({.holdSaves = true, .muteTips = true, .cloud = true});
    ShowTip("muted");
    EXPECT_FALSE(SaveGame());
  }
  ShowRollTip("二");
  EXPECT_THAT(steps.Since(mark), ElementsAre(Tip("一"), RollTip("一"), Save(true), RollTip("二")));
  game.Wait(1);
  EXPECT_THAT(steps.Since(mark + 4), ElementsAre(Upload()));
}

}  // namespace
}  // namespace biluo
