// The pictures that the code asks for by number. No screen file names them, so nothing else would miss one.
#include "engine/services.h"
#include "game/core/rule_test.h"

namespace biluo {
namespace {

using PicturesTest = RuleTest;

TEST_F(PicturesTest, EveryNumberedSeriesIsWhole) {
  const struct {
    const char* prefix;
    int first, last;
  } series[] = {{"icon/Boy/", 100, 149},
                {"icon/Girl/", 200, 249},
                {"icon/Head Frames/", 800'001, 800'090},
                {"VeVirororLv2/Pet", 1, kPetCount},
                {"monster/", 0, 11}};
  for (const auto& [prefix, first, last] : series) {
    for (int number = first; number <= last; ++number) EXPECT_TRUE(HasPicture(Cat(prefix, number))) << prefix << number;
  }
  EXPECT_TRUE(HasPicture("ps/icon"));
  // A random face is drawn by counting the folder.
  for (const char* folder : {"icon/Boy", "icon/Girl"}) EXPECT_EQ(CountPictures(folder), 50) << folder;
}

TEST_F(PicturesTest, EveryFacePillGivesTheAvatarOfItsName) {
  for (const auto& [folder, first] : {std::pair{"icon/Boy", 100}, {"icon/Girl", 200}}) {
    for (int face = first; face < first + CountPictures(folder); ++face) {
      const Item* pill = tables.FindTemplate(Cat("易容丹", face));
      ASSERT_TRUE(pill) << face;
      EXPECT_EQ(pill->smalltype, face);
    }
  }
}

}  // namespace
}  // namespace biluo
