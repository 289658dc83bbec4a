/*
 * Tests the artifact panel of the city, which the fixture opens before each test. Activation is
 * recorded in the player's YY text and the strength in sY; fragments in the bag pay for most
 * steps. The tests follow the order the panel demands: strengthening opens only when the artifacts
 * are active, and its limit and price then depend on the player's score and present strength.
 */
#include "game/city/artifacts.h"
#include "city_test.h"

namespace biluo {
namespace {

class ArtifactTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    OpenDoor("Artifact");
  }
  void Activate(int artifact) {
    // A tip from an earlier press may still be up, so it is closed first and the tip read
    // afterwards belongs to this press.
    game.Dismiss();
    game.Press(Cat("Fight/CityPanel/Artifact/GemItem0 (", artifact, ")/Button"));
  }
  void Press(const std::string& button) {
    game.Dismiss();
    game.Press("Fight/CityPanel/Artifact/" + button);
  }
  // Writes the record directly, so that strengthening can be tested without meeting the conditions
  // of ten activations. Each artifact adds its number between two dashes, as the value --0- after
  // the first activation shows.
  static void ActivateAll() { player().YY = "--0--1--2--3--4--5--6--7--8--9-"; }
};

TEST_F(ArtifactTest, ActivationGoesInOrderForFragmentsAndOutOfOrderForFree) {
  player().vipscore = 4e6;
  Activate(0);
  EXPECT_EQ(game.Tip(), "条件未满足，详情请点击右上角的问号查看");
  // The score has to be above 4,000,000; exactly that much is refused.
  player().vipscore = 4e6 + 1;
  Activate(0);
  EXPECT_EQ(game.Tip(), "恭喜你！神器已经成功激活\n碧落剑");
  EXPECT_EQ(player().YY, "--0-");

  game.Give(std::string(kArtifactFragment), 5000);
  Activate(2);
  EXPECT_EQ(game.Tip(), "需要先激活上一个神器");
  Activate(1);
  // Artifact 1 costs 1900 of the 5000. The refused try at artifact 2 before it took nothing.
  EXPECT_EQ(game.Count(std::string(kArtifactFragment)), 3100);
  EXPECT_FALSE(game.Find("Fight/CityPanel/Artifact/GemItem0 (1)/Button").button().interactable());
  EXPECT_EQ(game.TextAt("Fight/CityPanel/Artifact/GemItem0 (1)/Button/Text"), "已激活");

  player().vipscore = 2e7;
  player().level = 299;
  Activate(8);
  EXPECT_EQ(game.Tip(), "一股神秘的力量阻止了你");
  // Artifact 9 does not wait for artifact 8, which has just been refused and stays inactive.
  Activate(9);
  EXPECT_TRUE(IsArtifactActive(player(), 9));
  EXPECT_FALSE(IsArtifactActive(player(), 8));
}

TEST_F(ArtifactTest, StrengtheningStopsOneAboveTheCapAndCostsMoreLater) {
  game.Give(std::string(kArtifactFragment), 2000);
  Press("Strong");
  EXPECT_THAT(game.Tip(), HasSubstr("当所有神器收集完成后可进行强化"));
  EXPECT_EQ(player().sY, 0);

  ActivateAll();
  player().sY = 200;
  game.Give(std::string(kArtifactFragment), 100'000);
  Press("Strong");
  // At 200 one more step is still allowed; the limit takes hold only at 201.
  EXPECT_EQ(player().sY, 201);
  Press("Strong");
  EXPECT_EQ(game.Tip(), "神器强化已经达到上限");
  EXPECT_EQ(player().sY, 201);

  // The high score lifts the limit, so that the price steps can be reached. 50,000 still belongs
  // to the cheaper band, and the next price begins at 50,001.
  player().vipscore = 2e9;
  for (const auto& [level, cost] : {std::pair{50'000, 2000}, std::pair{50'001, 5000}, std::pair{150'001, 10'000}}) {
    player().sY = level;
    const int64_t before = game.Count(std::string(kArtifactFragment));
    Press("Strong");
    EXPECT_EQ(before - game.Count(std::string(kArtifactFragment)), cost) << level;
  }
}

TEST_F(ArtifactTest, OneKeyReportsTheStrengtheningsItReallyMade) {
  game.Give(std::string(kArtifactFragment), 9000);
  Press("StrongOneKey");
  EXPECT_EQ(game.Tip(), "强化成功，共 0 次");
  EXPECT_EQ(game.Count(std::string(kArtifactFragment)), 9000);

  ActivateAll();
  Press("StrongOneKey");
  EXPECT_EQ(game.Tip(), "强化成功，共 4 次");
  EXPECT_EQ(player().sY, 4);
  // Four steps at 2000 use 8000 of 9000; the remaining 1000 do not pay for a fifth.
  EXPECT_EQ(game.Count(std::string(kArtifactFragment)), 1000);
  EXPECT_EQ(game.TextAt("Fight/CityPanel/Artifact/GemItem0 (3)/Button/Text"), "强化+4");

  player().sY = 199;
  // With the 1000 left over there are 10,000 fragments, enough for five steps, so it is the limit
  // that stops the run after two.
  game.Give(std::string(kArtifactFragment), 9000);
  Press("StrongOneKey");
  EXPECT_EQ(game.Tip(), "强化成功，共 2 次");
  EXPECT_EQ(player().sY, 201);
}

}  // namespace
}  // namespace biluo
