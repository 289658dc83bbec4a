#include "backend/document_changes.h"

#include <gmock/gmock.h>

#include "engine/json.h"

namespace biluo {
namespace {

using testing::Not;

std::string Normal(std::string_view text) {
  json::Writer out;
  out.Write(json::Parse(text));
  return out.Take();
}

TEST(DocumentChanges, ApplyingTheChangeBetweenTwoTextsGivesTheSecond) {
  constexpr std::pair<const char*, const char*> kCases[] = {
      {R"({"a":1})", R"({"a":1})"},
      {R"({"a":1,"b":"x"})", R"({"a":2,"c":[1]})"},
      {R"({"a":{"b":{"c":1,"d":2}}})", R"({"a":{"b":{"c":1,"d":3}}})"},
      {R"({"a":[1,2,3]})", R"({"a":[1,5]})"},
      {R"({"a":[1]})", R"({"a":[1,{"x":null},true]})"},
      {R"({"a":[{"id":"1","n":1},{"id":"2","n":2}]})", R"({"a":[{"id":"2","n":3},{"id":"4","n":4}]})"},
      // the entries that stay change their order: counted by their place
      {R"({"a":[{"id":1},{"id":2}]})", R"({"a":[{"id":2},{"id":1}]})"},
      {R"({"a":[{"id":1},{"id":1}]})", R"({"a":[{"id":1}]})"},
      {R"({"a":{"b":1}})", R"({"a":[1]})"},
      {R"([1,2])", R"({"a":1})"},
  };
  for (const auto& [before, after] : kCases) {
    const std::string change = ChangeBetween(before, after);
    EXPECT_EQ(ApplyChange(before, change), Normal(after)) << before << " to " << after << " by " << change;
  }
}

// A guild as one writer left it, with an honest member's gift written over it: the gift applies as well to the
// guild without that writer's entry.
TEST(DocumentChanges, AGiftWrittenAfterAnotherWritersEntryAppliesWithoutIt) {
  constexpr char kHonest[] = R"({"gold":100,"list":[{"id":"1","c":0},{"id":"2","c":0}]})";
  constexpr char kAttacked[] = R"({"gold":100,"list":[{"id":"1","c":0},{"id":"2","c":0},{"id":"3","n":"x"}]})";
  constexpr char kGift[] = R"({"gold":130,"list":[{"id":"1","c":0},{"id":"2","c":30},{"id":"3","n":"x"}]})";
  const std::string gift = ChangeBetween(kAttacked, kGift);
  EXPECT_THAT(gift, Not(testing::HasSubstr(R"("n")"))) << "only what the gift changed: " << gift;
  EXPECT_EQ(ApplyChange(kHonest, gift), Normal(R"({"gold":130,"list":[{"id":"1","c":0},{"id":"2","c":30}]})"));
}

// A number that another write moved meanwhile is moved by as much as the change moved it, not set: a gift stays a
// gift over a treasury from which another's was taken. Over the number it was made from, it gives the second text.
TEST(DocumentChanges, ANumberMovedMeanwhileIsMovedByWhatTheChangeAdded) {
  const std::string gift = ChangeBetween(R"({"gold":1000.5,"n":7,"s":"a"})", R"({"gold":1030.75,"n":9,"s":"b"})");
  EXPECT_EQ(ApplyChange(R"({"gold":1000.5,"n":7,"s":"a"})", gift), Normal(R"({"gold":1030.75,"n":9,"s":"b"})"));
  EXPECT_EQ(ApplyChange(R"({"gold":100,"n":1,"s":"z"})", gift), Normal(R"({"gold":130.25,"n":3,"s":"b"})"));
}

TEST(DocumentChanges, AChangeThatNoLongerFitsIsRefused) {
  constexpr std::pair<const char*, const char*> kMisfits[] = {
      // before, after, then applied to:
      {R"({"a":{"b":1}})", R"({"a":{"b":2}})"},
      {R"({"a":[{"id":1,"n":1}]})", R"({"a":[{"id":1,"n":2}]})"},
      {R"({"a":[1,2,3]})", R"({"a":[1,2,4]})"},
  };
  constexpr const char* kTargets[] = {R"({"a":3})", R"({"a":[{"id":2}]})", R"({"a":[1]})"};
  for (size_t at = 0; at < std::size(kMisfits); ++at) {
    const std::string change = ChangeBetween(kMisfits[at].first, kMisfits[at].second);
    EXPECT_THROW(ApplyChange(kTargets[at], change), ChangeMisfit) << change << " on " << kTargets[at];
  }
}

}  // namespace
}  // namespace biluo
