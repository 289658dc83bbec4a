/*
 * Drives a window through a simulated player and checks what its widgets make of presses, moves,
 * releases, the wheel and the back key. The tests load markup, aim at the laid-out boxes of nodes,
 * and have click, change and pointer handlers append to one shared string. Comparing that string
 * checks the order of events and also that nothing else fired.
 */
#include "engine/strings.h"
#include "support/window_test.h"

namespace biluo {
namespace {

class Pointer : public WindowTest {
 protected:
  QPointF Middle(std::string_view path) { return BoxOf(path).rect.center(); }
  void Drag(QPointF from, QPointF to) {
    player.Press(from);
    player.Move(to);
    player.Release(to);
  }
  // A click is a drag of no length, so it takes the same press, move and release path.
  void Click(QPointF point) { Drag(point, point); }
  void Watch(const std::string& path) {
    Canvas().button(path).OnClick([this, path] { trace += path + " "; });
  }

  std::string trace;
};

TEST_F(Pointer, ClicksWhatItPressedAndReleasedUnlessThatIsOutOfReach) {
  Load(R"(<button name="A"><panel name="Face" style="card"/></button>
          <button name="Off" disabled="true"/>
          <stack height="200"><button name="B"/><panel name="Cover" modal="true" width="9" height="9" hidden="true"/></stack>
          <panel style="toast" background="card" layer="toast" anchor="fill"/>
          <dialog name="Tip" hidden="true"/>)");
  for (const char* path : {"A", "Off", "B"}) Watch(path);
  Click(Middle("A/Face"));
  Click(Middle("Off"));
  Drag(Middle("A"), Middle("B"));
  Click(Middle("B"));
  // The exchange empties the trace, so the last check sees only clicks made after Cover is shown.
  EXPECT_EQ(std::exchange(trace, ""), "A B ");

  Canvas()["Cover"].Show();
  // Cover is only 9 by 9, yet being modal it also keeps a click 100 to the side from B.
  Click(Middle("B") + QPointF(100, 0));
  player.Press(Middle("A"));
  Canvas()["Tip"].Show();
  player.Release(Middle("A"));
  Click(Middle("A"));
  EXPECT_EQ(trace, "");
}

TEST_F(Pointer, ScrollsByDragAndWheelWithoutClicking) {
  Load(R"(<scroll name="List" height="300"><repeat count="9"><button name="{i}" height="100"/></repeat></scroll>)");
  for (int index = 0; index < 9; ++index) Watch(Cat("List/", index));
  Click({100, 350});  // a row that is scrolled out of sight lies here
  // Dragging up by 200 puts content height 250 under y = 50, which is row 2. The wheel then stops
  // at the end, 900 - 300 = 600, so y = 250 meets 850, row 8.
  Drag({100, 250}, {100, 50});
  Click({100, 50});
  player.Wheel({100, 50}, 5000);
  Click({100, 250});
  EXPECT_EQ(trace, "List/2 List/8 ");
}

TEST_F(Pointer, OperatesWidgets) {
  Load(R"(<dropdown name="Speed" options="慢,中,快"/><toggle name="Auto"/><slider name="Count" max="10" whole="true"/>
          <input name="Name"/>)");
  Click(Middle("Speed"));
  Click(Middle("Auto") + QPointF(0, 900));  // beside the list: closes it
  Click(Middle("Speed"));
  Click(player.layout().layers.back().children.at(0).children.at(2).rect.center());
  EXPECT_EQ(Canvas().dropdown("Speed").value(), 2);

  Click(Middle("Auto"));
  EXPECT_TRUE(Canvas().toggle("Auto").isOn());
  Canvas().slider("Count").OnChange([this](float value) { trace += Cat(value, " "); });
  // The press in the middle gives 5 of 10, and the move far past the right end is held to 10. The
  // release there reports no further change.
  Drag(Middle("Count"), {2000, 0});
  EXPECT_EQ(trace, "5 10 ");

  Click(Middle("Name"));
  EXPECT_EQ(player.highlights().edited, Canvas()["Name"]);
  player.Escape();
  EXPECT_FALSE(player.highlights().edited || KeyPressed(kBackKey));
  player.Escape();
  EXPECT_TRUE(KeyPressed(kBackKey));
}

TEST_F(Pointer, TellsHandlersCanvasCoordinatesAndSurvivesTheirDestroyingTheNode) {
  Load(R"(<panel name="Pad" grow="1"/>)");
  const Node pad = Canvas()["Pad"];
  const auto note = [this](Vec2 place) { trace += Cat(place.x, ",", place.y, " "); };
  pad.OnPointer({note, note, note});
  Drag({360, 640}, {370, 600});
  // The press destroys the pad from within its own handler, so the move and release that follow
  // must add nothing to the trace.
  pad.OnPointer({[pad](Vec2) { pad.Destroy(); }, note, note});
  Drag({1, 1}, {2, 2});
  EXPECT_EQ(trace, "0,0 10,40 10,40 ");
}

}  // namespace
}  // namespace biluo
