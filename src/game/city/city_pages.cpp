// The city's own small pages: the hall of fame and the divine beast.
#include "engine/strings.h"
#include "game/city/hall_of_fame_list.h"
#include "game/city/out_city.h"
#include "game/city/vip_score.h"
#include "game/core/current_player.h"
#include "game/core/hall_of_fame.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// Seats count from zero both in the node names and in FameSeats.
Node SeatNode(const Node& hall, int seat) { return hall[Cat("Viewport/Content/GemItem0 (", seat, ")")]; }

}  // namespace

void OutCity::FillHallOfFame() {
  const Node hall = fight["CityPanel/Hof"];
  const FameSeats seats = ReadHallOfFame(HallOfFame());
  for (int seat = 0; seat < kFameSeats; ++seat) {
    const Node row = SeatNode(hall, seat);
    // A row is shown or hidden on each filling, so a seat that has become empty since the last one
    // disappears.
    row.SetActive(seats[seat].has_value());
    if (!seats[seat]) continue;
    const std::string_view color = TitleColor(seat);
    // A seat without a title colour shows its title plain, without an empty colour tag.
    row.text("Text (1)")
        .Set(color.empty() ? seats[seat]->title : Cat("<color=", color, ">", seats[seat]->title, "</color>"));
    row.text("Text").Set(seats[seat]->name);
    const Button worship = row.button("Button");
    // One flag of the player governs the buttons of all seats.
    worship.SetInteractable(CurrentBasePlayer().log.canClick);
    worship.OnClick([this, seat] { WorshipAt(seat); });
  }
}

void OutCity::WorshipAt(int seat) {
  // The seat is read again at the press instead of being kept from the filling. An empty seat, or
  // a worship that yields no message, ends here without a tip and leaves the buttons as they are.
  const auto entry = ReadHallOfFame(HallOfFame())[seat];
  if (!entry) return;
  const auto message = Worship(*entry);
  if (!message) return;
  ShowTip(*message);
  ShowRollTip(*message);
  const Node hall = fight["CityPanel/Hof"];
  // One worship locks all the seats, hidden ones included, to match the single flag that
  // FillHallOfFame reads.
  for (int each = 0; each < kFameSeats; ++each) SeatNode(hall, each).button("Button").SetInteractable(false);
}

void OutCity::ShowVipScore() {
  const Node beast = fight["CityPanel/Baby"];
  // The essence is counted on each call, so the text follows the bag only when the page is shown
  // again.
  beast.text("Text").Set(VipScoreText(CurrentPlayer(), Bag().Count("神兽精华")));
}

}  // namespace biluo
