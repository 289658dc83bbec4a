/*
 * Checks what comes between a screen's markup and its pixels: the places of boxes, the breaking of
 * lines, the search for layout problems, the list of marks, and painting. A test loads a small
 * screen, may change it through Canvas(), and then asks for rectangles, problems or marks. The
 * later tests guard shortcuts: a kept layout, a patched picture, blended glyphs and prepared
 * corners are each held against the same thing made the plain way. Some of those need the exact
 * pixels, while round corners may differ a little.
 */
#include <QPainter>
#include <QRawFont>

#include "engine/strings.h"
#include "support/window_test.h"
#include "window/colors.h"
#include "window/painting.h"
#include "window/snapshot.h"
#include "window/typesetter.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Drawing = WindowTest;

// Expected places are in canvas units, on a canvas 720 wide and 1280 high, with y growing
// downwards from the top left corner.
TEST_F(Drawing, PlacesBoxesAsTheScreenFormatSays) {
  // In the first row, 720 less the panel's 100 and two gaps of 10 leaves 600. "It" takes one share
  // and "B" two, so "It" is 200 wide and starts at 110. In the third screen, 1280 less 80 and 200
  // leaves 1000, and the margin of 10 on both sides makes that 980, from 90 down. A hidden panel
  // still counts in a grid: "It" gets 200 of the 400. An anchored part passes over the padding,
  // and its y counts upwards: -7 puts it 7 below the top.
  const std::pair<const char*, QRectF> cases[] = {
      {R"(<row gap="10"><panel width="100"/><button name="It"/><button name="B" grow="2"/></row>)", {110, 0, 200, 68}},
      {R"(<row justify="between"><panel width="9"/><panel name="It" width="20" height="5"/></row>)", {700, 0, 20, 5}},
      {R"(<panel height="80"/><panel name="It" grow="1" margin="10"/><panel height="200"/>)", {10, 90, 700, 980}},
      {R"(<stack height="200"><panel name="It" width="100" height="50"/></stack>)", {310, 75, 100, 50}},
      {R"(<grid columns="2" gap="0" height="400"><panel/><panel/><panel/><panel name="It"/></grid>)",
       {360, 200, 360, 200}},
      {R"(<grid gap="0" height="400"><panel name="It"/><panel hidden="true"/></grid>)", {0, 0, 720, 200}},
      {R"(<panel height="99" padding="9"><panel name="It" anchor="top-right" x="5" y="-7" width="20" height="9"/></panel>)",
       {705, 7, 20, 9}},
      {R"(<panel height="9"><panel name="It" layer="floating" anchor="bottom" height="80"/></panel>)",
       {0, 1200, 720, 80}},
      {R"(<row><image name="It" picture="app/icon" height="50"/></row>)", {0, 0, 50, 50}},
      {R"(<slider value="1"><panel name="It" anchor="top" width="20" height="9"/></slider>)", {692, 0, 20, 9}},
  };
  for (const auto& [screen, place] : cases) {
    Load(screen);
    EXPECT_EQ(RectOf("It"), place) << screen;
  }
}

// Two things are far too long here: a text of 80 characters in a row, and 200 lines in a scroll.
// The label, the buttons and the dialog's own edge must hold their places all the same.
TEST_F(Drawing, WhatIsTooLongGivesWayToTheControls) {
  Load(R"(<dialog name="Tip" title="提示">
            <row><text name="Label" value="一个不短的名目"/><text name="Long"/><button name="Go" label="前往查看"/></row>
            <panel><scroll name="List"><text name="Text"/></scroll></panel>
            <button name="Return" label="返回"/>
          </dialog>)");
  Canvas().text("Tip/Long").Set(Repeat("很长", 40));
  Canvas().text("Tip/List/Text").Set(Repeat("一行\n", 200));
  // Scrolled to the end, the text must have its last line at the list's lower edge, which the last
  // check allows one unit of rounding.
  Canvas().scroll("Tip/List").ScrollToEnd();
  EXPECT_THAT(FindLayoutProblems(), IsEmpty());
  // The label shares its row with the 80 characters, and would be the one to wrap if the row took
  // room from it.
  EXPECT_EQ(BoxOf("Tip/Label").text->lines.size(), 1u);
  // The button comes after the list, so a list that grew with its 200 lines would push it off the
  // canvas.
  EXPECT_LT(RectOf("Tip/Return").bottom(), kCanvasHeight);
  EXPECT_NEAR(RectOf("Tip/List/Text").bottom(), RectOf("Tip/List").bottom(), 1);
}

// Twenty lines are far more than a view 90 high can hold, so some line would be cut at the top if
// the end of the text were simply set against the lower edge.
TEST_F(Drawing, ALogThatFollowsItsNewestLineShowsOnlyWholeLines) {
  Load(R"(<scroll name="Log" height="90"><text name="Text" line-height="1.5"/></scroll>)");
  Canvas().text("Log/Text").Set(Repeat("一行\n", 20));
  Canvas().scroll("Log").ScrollToEnd();
  const QRectF log = RectOf("Log");
  int shown = 0;
  BoxOf("Log/Text").ForEachLine([&](const auto&, const QRectF& glyphs) {
    // A line counts as cut when it begins more than one unit above the view and ends more than one
    // unit inside it. Lines wholly above the view are scrolled away and pass.
    EXPECT_FALSE(glyphs.top() < log.top() - 1 && glyphs.bottom() > log.top() + 1) << "cut at " << glyphs.top();
    // Adds 1 for a line whose glyphs lie wholly inside the view, and 0 for any other.
    shown += glyphs.top() >= log.top() && glyphs.bottom() <= log.bottom();
  });
  // The exact count keeps the test from passing on a view that avoids cut lines by showing none.
  EXPECT_EQ(shown, 2);
}

// What each layout keeps from the one before must not show: a line moved up to be whole, a scale that places what
// it holds, a tab that follows its page, a canvas made narrower.
TEST_F(Drawing, LayingOutOnlyWhatChangedComesOutAsAWholeLayout) {
  Load(R"(<button name="Tab" style="tab" label="页" tab="Cover"/>
          <panel name="Scaled"><text name="Text" value="一"/></panel>
          <scroll name="Log" height="90"><text name="Text" line-height="1.5"/><text name="Last" value="二"/></scroll>
          <panel name="Cover" hidden="true"/>)");
  // The order matters: each change starts from what the ones before it left. The text in "Scaled"
  // is replaced while the scale is 0.5, for example, and the scale goes back to 1 only afterwards.
  const std::function<void()> changes[] = {
      [] {
        Canvas().text("Log/Text").Set(Repeat("一行\n", 20));
        Canvas().scroll("Log").ScrollToEnd();
      },
      [] { Canvas().text("Log/Last").Set("三"); },  // as wide as before
      [] { Canvas()["Scaled"].SetScale(0.5f); },
      [] { Canvas().text("Scaled/Text").Set("二\n行"); },  // what is below moves down
      [] { Canvas()["Scaled"].SetScale(1); },
      [] { Canvas()["Cover"].Show(); },
      [this] { engine.SetCanvasWidth(650); },
  };
  // One object goes through all the changes. Made anew inside the loop, it would have no earlier
  // layout to keep anything from.
  KeptLayout window;
  EXPECT_EQ(window.Difference(), "");
  for (size_t change = 0; change < std::size(changes); ++change) {
    changes[change]();
    EXPECT_EQ(window.Difference(), "") << "after change " << change;
  }
}

// At size 22 a Chinese character is 22 wide, so a line of 88 holds four of them, and six
// characters break into four and two.
TEST_F(Drawing, BreaksLinesWhereAReaderExpects) {
  // A full stop may not begin a line, so 四 goes down with it, and an opening bracket may not end
  // one. A figure stays with its unit, and a word stays whole and loses the spaces at the break.
  // Five characters break 3 and 2, not 4 and 1, which would leave 五 alone. An empty line in the
  // middle is kept, but a newline at the very end adds none. The size of 900 is held down, since 二
  // still fits beside 一.
  const std::pair<const char*, const char*> cases[] = {
      {"一二三四五六", "一二三四|五六"},      {"一二三四。五", "一二三|四。五"},
      {"一二三（四）", "一二三|（四）"},      {"一二三6.71万", "一二三|6.71万"},
      {"一二 sword 三", "一二|sword|三"},     {"<color=red>一\n\n二</color>\n", "一||二"},
      {"一<size=900>二三</size>", "一二|三"}, {"一二三四五", "一二三|四五"},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<std::string> lines;
    for (const auto& line : materials.typesetter.Set(text, {.size = 22, .width = 88})->lines) {
      std::u32string characters;
      // Only the glyphs are gathered, so the tags in the source do not appear in the result.
      for (const Glyph& glyph : line->glyphs) characters += glyph.character;
      lines.push_back(QString::fromStdU32String(characters).toStdString());
    }
    // With the bar as separator, an empty line shows as two bars side by side, as in "一||二".
    EXPECT_EQ(Join(lines, "|"), expected);
  }
}

// Bold and regular are checked apart, as a character may be in one face and not in the other.
TEST_F(Drawing, TheTypeDrawsEveryCharacterThatARuleCountsOn) {
  for (const bool bold : {false, true}) {
    QFont font = GameFont();
    font.setBold(bold);
    const QRawFont type = QRawFont::fromFont(font);
    // Checked first, since a font that failed to load would make the list below report every
    // character instead of the real cause.
    ASSERT_TRUE(type.isValid());
    std::vector<uint32_t> missing;
    // Goes through every Unicode code point, up to the last one, 0x10FFFF, so a character newly
    // claimed by DrawnByGameType is checked without a change here.
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
      if (DrawnByGameType(character) && !type.supportsCharacter(character)) missing.push_back(character);
    }
    EXPECT_THAT(missing, IsEmpty()) << (bold ? "bold" : "regular");
  }
}

// What the game's type lacks falls back to the colour emoji font: a box would come out in the pen's own white.
TEST_F(Drawing, AnEmojiThatAPlayerTypesIsDrawnInItsOwnColours) {
  // The picture is 192 by 96. A pixel counts as colourful when its strongest and weakest channels
  // differ by more than 60, and more than 200 such pixels are asked for.
  constexpr int kSide = 96, kEnoughPixels = 200, kColourfulness = 60;
  for (const char* emoji : {"🌙", "🔥", "🐉", "🎉", "🌸", "🤣", "🥰"}) {
    const auto block = materials.typesetter.Set(Cat("云", emoji), {.size = 40, .literal = true});
    ASSERT_EQ(block->lines.size(), 1u);
    // 云 alone takes about 40 at this size, so a width above 60 shows that the emoji was given room
    // of its own.
    EXPECT_GT(block->width, 60) << emoji;
    QImage image(kSide * 2, kSide, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    materials.typesetter.Draw(painter, block->lines[0], {4, 70}, 1, Color{255, 255, 255, 255});
    // Ends the painting before the pixels are read from the image.
    painter.end();
    int colourful = 0;
    for (int y = 0; y < image.height(); ++y) {
      // Starts at column 48, past 云, which is drawn from 4 to about 44, so that mainly the emoji
      // is looked at.
      for (int x = kSide / 2; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // White, black and the greys between them have equal channels and add 0. An emoji or a box
        // drawn in the white pen would therefore leave the count at nothing.
        colourful += std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                         std::min({pixel.red(), pixel.green(), pixel.blue()}) >
                     kColourfulness;
      }
    }
    EXPECT_GT(colourful, kEnoughPixels) << emoji;
  }
}

// The lines are anchored to the centre, where the dialog's card stands too, so the layout has to
// move them out of its way.
TEST_F(Drawing, FloatingLinesStayClearOfWhatADialogSays) {
  Load(R"(<dialog name="Ask"><text name="Says" value="一段很长的话" min-height="300"/></dialog>
          <dialog name="Tall" hidden="true"><panel height="1100"/></dialog>
          <panel name="Lines" layer="toast" anchor="center" gap="4">
            <repeat count="3"><panel style="toast"><text value="飘过的一行字"/></panel></repeat>
          </panel>)");
  // The dialog's first child is the card that is seen; the dialog's own box is not what the lines
  // must avoid.
  const QRectF card = BoxOf("Ask").children.front().rect;
  EXPECT_LE(BoxOf("Lines").rect.bottom(), card.top());
  EXPECT_THAT(FindLayoutProblems(), IsEmpty());

  // With no room above or below they wait.
  Canvas()["Tall"].Show();
  // A panel of 1100 leaves at most 180 of the canvas's 1280, and that is split above and below the
  // card. The lines are then left out of the layout, which BoxOf reports by throwing.
  EXPECT_THROW(BoxOf("Lines"), std::runtime_error);
  Canvas()["Tall"].Hide();
  // Hiding the tall dialog is enough to bring the lines back; nothing has to show them again.
  EXPECT_NO_THROW(BoxOf("Lines"));
}

// Both the tab's row and the floating button are anchored to the bottom, so at first the button
// lies on the tab.
TEST_F(Drawing, AFloatingButtonMustLeaveThePageControlsFree) {
  Load(R"(<row anchor="bottom"><button name="Tab" label="洞府"/></row>
          <button name="Float" layer="floating" anchor="bottom" x="0" width="72" label="捷"/>)");
  EXPECT_THAT(FindLayoutProblems(), ElementsAre(HasSubstr("\"Float\" covers \"Tab\"")));
  // Anchored to the bottom, a y of 300 lifts the button well above the row.
  Canvas()["Float"].SetPosition({0, 300});
  EXPECT_THAT(FindLayoutProblems(), IsEmpty());
}

// Each of the first four parts of the screen has one fault of its own: a text wider than its box,
// two texts in the same place, a button higher than its panel, and a button pushed 50 to the right
// past the edge.
TEST_F(Drawing, FindsWhatLooksWrongUnlessItIsCovered) {
  Load(R"(<text name="Wide" value="这些字放不进去" width="80" wrap="false"/>
          <stack><text name="Under" value="下面"/><text name="Over" value="上面"/></stack>
          <panel height="40"><button name="Tall"/></panel>
          <button name="Lost" anchor="right" x="50"/>
          <dialog name="Cover" hidden="true"/>)");
  // ElementsAre asks for exactly these four in this order, so an extra report fails as well as a
  // missing one.
  EXPECT_THAT(FindLayoutProblems(), ElementsAre(HasSubstr("too wide"), HasSubstr("overlaps \"Under\""),
                                                HasSubstr("\"Tall\" overflows"), HasSubstr("\"Lost\" is off")));
  // The faults are all still there under the dialog. They must go unreported, because a player
  // cannot see them.
  Canvas()["Cover"].Show();
  EXPECT_THAT(FindLayoutProblems(), IsEmpty());
}

// A text must show whole: not cut at the edge of the view that holds it, nor broken inside a figure or a name because
// its box is too narrow, nor run into a picture beside it; and a view laid over others must hide them, at its corners
// as well.
TEST_F(Drawing, FindsCutTextsAndViewsThatLetWhatIsUnderThemShow) {
  // Each case pairs a faulty screen with a mended one close to it, so that a check which is too
  // eager fails as surely as one that finds nothing.
  const struct {
    const char* screen;
    const char* problem;  // none once the view is mended
    const char* mended;
  } cases[] = {
      {R"(<scroll height="60" width="120"><text value="强化+2600强化+2600" wrap="false" width="300"/>
            <text value="一\n二\n三"/></scroll>)",
       "runs past the edge",
       R"(<scroll height="60" width="320"><text value="强化+2600" width="300"/><text value="一\n二\n三"/></scroll>)"},
      {R"(<text value="经验：100100100100100100万" width="120"/>)", "breaks a word or a figure",
       R"(<text value="经验：1001万" width="200"/>)"},
      // A line may end between Chinese characters, but not inside a name; after its "の" a name reads on.
      {R"(<text value="10倍界王拳" width="80"/>)", "breaks a name",
       R"(<text value="10倍界王拳" width="80" wrap="false" shrink-to="14"/>)"},
      {R"(<column width="100"><image picture="ps/icon" width="46" height="46" self="center"/>
            <text value="912" anchor="top-left"/></column>)",
       "runs into",
       R"(<column width="100"><image picture="ps/icon" width="46" height="46" self="center"/>
            <text value="912" self="end"/></column>)"},
      {R"(<stack height="300"><grid columns="2" anchor="fill"><panel style="card" radius="0"/>
            <panel style="card" radius="0"/></grid>
          <panel name="Over" anchor="fill" style="card" background="ground"/></stack>)",
       "\"Over\" lets what lies under it show at its rounded corners",
       R"(<stack height="300"><grid columns="2" anchor="fill"><panel style="card" radius="0"/></grid>
          <panel name="Over" anchor="fill" background="ground"/></stack>)"},
      {R"(<stack height="300"><text value="下面"/><panel name="Over" anchor="fill" background="#0d131880"/></stack>)",
       "\"Over\" lets what lies under it show through its background",
       R"(<stack height="300"><text value="下面"/><panel anchor="fill" background="ground"/></stack>)"},
  };
  for (const auto& [screen, problem, mended] : cases) {
    Load(screen);
    // The faulty screen may raise other problems beside the one looked for, but the mended one
    // below must raise none.
    EXPECT_THAT(FindLayoutProblems(), testing::Contains(HasSubstr(problem))) << screen;
    Load(mended);
    EXPECT_THAT(FindLayoutProblems(), IsEmpty()) << mended;
  }
  // A badge over a picture is meant to leave the rest of it seen.
  Load(
      R"(<stack width="136" height="136"><panel style="card" anchor="fill"/><text value="败" style="seal" anchor="center"
            background="cinnabar"/></stack>)");
  EXPECT_THAT(FindLayoutProblems(), IsEmpty());
  Load(R"(<stack width="96"><image picture="ps/icon" width="84" height="84"/><text value="封" size="34"/></stack>)");
  EXPECT_THAT(FindLayoutProblems(), IsEmpty());
  Load(R"(<text name="Piece" value="+20霸王の长剑" width="120"/>)");
  // Here the text does take two lines and that is no fault, unlike 10倍界王拳 above: what counts is
  // where a line breaks, not that it does.
  EXPECT_EQ(BoxOf("Piece").text->lines.size(), 2u);
  EXPECT_THAT(FindLayoutProblems(), IsEmpty());
}

// A figure with its unit stays on one line where the line can break before it.
TEST_F(Drawing, AFigureKeepsItsUnitsAndItsDivisionTogether) {
  Load(R"(<text name="Exp" value="经验：1001万/2002万" width="200"/>)");
  const auto& lines = BoxOf("Exp").text->lines;
  ASSERT_EQ(lines.size(), 2u);
  // The second line starting with 1 means that the break came after the colon, before the whole of
  // 1001万/2002万, and not at the slash or inside a figure.
  EXPECT_EQ(lines[1]->glyphs.front().character, U'1');
}

// A disabled control dims all that it holds, unless it lends no dimness to the controls inside it, which then show
// their own state.
TEST_F(Drawing, ADisabledControlDimsTheControlsInsideItUnlessTheLayoutSaysNot) {
  // The label is no control, so it is dimmed in both rounds. Only the two inner buttons depend on
  // dims-controls.
  for (const bool dimsControls : {true, false}) {
    Load(Cat(R"(<button name="Site" disabled="true" dims-controls=")", dimsControls ? "true" : "false",
             R"("><text name="Label" value="矿山"/><button name="Go" label="收获"/>
                <button name="Off" label="取消" disabled="true"/></button>)"));
    // Gives the opacity of the first line of text whose middle lies inside the box at that path,
    // or -1 when there is none.
    const auto opacityOfText = [&](std::string_view path) {
      const QRectF place = RectOf(path);
      for (const Mark& mark : ListMarks(player.layout()).marks) {
        if (std::holds_alternative<LineMark>(mark.shape) && place.contains(mark.rect.center())) return mark.opacity;
      }
      return -1.f;
    };
    const float dimmed = opacityOfText("Site/Label");
    EXPECT_LT(dimmed, 1) << dimsControls;
    EXPECT_EQ(opacityOfText("Site/Go"), dimsControls ? dimmed : 1) << dimsControls;
    // "Off" is disabled itself, so its own dimness multiplies with what the site lends. Were the
    // factor 0.5, it would be 0.25 with the site's and 0.5 without.
    EXPECT_EQ(opacityOfText("Site/Off"), dimsControls ? dimmed * dimmed : dimmed) << dimsControls;
  }
}

// The window keeps its display list as it keeps its layout, and paints only where the list changed.
TEST_F(Drawing, PaintingOnlyTheDifferencesGivesTheWholePicture) {
  Load(R"(<button name="Tab" style="tab" label="页" tab="Cover"/><bar name="Bar"/>
          <panel><panel name="Faded"><text name="Text" value="淡"/><button name="Go" label="前往"/></panel></panel>
          <stack height="300">
            <scroll name="Log" style="well"><text name="Text" value="开始"/></scroll>
            <panel name="Cover" style="cover" hidden="true"/>
          </stack>)");
  // The first picture is painted whole once and then only patched, so anything a patch misses
  // stays in it. The second is painted whole after every change, to compare with. Both show the
  // 720 by 1280 canvas at 0.75.
  QImage patched(540, 960, QImage::Format_RGB32), whole = patched.copy();
  const Viewport viewport(player.layout().canvas.size(), patched.size());
  auto marks = ListMarks(player.layout());
  Paint(patched, patched.rect(), marks.marks, viewport, materials);
  const auto repaintAfter = [&](const Action& change) {
    change();
    // ListMarks gets the address of the earlier list to work from. Arguments are evaluated before
    // std::exchange runs, so that list is still in place while the new one is made, and only then
    // moves to `before`.
    const auto before = std::exchange(marks, ListMarks(player.layout(), player.highlights(), &marks));
    // Compares with a list made from a fresh layout and no earlier list. This tells an error in
    // the list itself from one in choosing the parts to paint.
    EXPECT_TRUE(marks.marks == ListMarks(LayOut(materials), player.highlights()).marks) << "not as listed anew";
    const auto parts = ChangedParts(before, marks, viewport);
    Paint(patched, parts, marks.marks, viewport, materials);
    Paint(whole, whole.rect(), marks.marks, viewport, materials);
    EXPECT_TRUE(patched == whole);
    // The number of parts lets a caller check that little was painted, which equal pictures alone
    // would not show.
    return parts.size();
  };
  EXPECT_EQ(repaintAfter([] { Canvas().image("Bar").SetFill(0.3f); }), 1u);
  // Taken before the changes, as the press and the release must both land on the button's place.
  const QPointF go = RectOf("Faded/Go").center();
  // The changes build on one another: the text and the bar change while "Faded" has opacity 0, and
  // making it visible again must bring out its new text.
  const Action changes[] = {
      [] { Canvas().text("Log").Append(Repeat("\n<color=red>伤害</color>jy", 30)); },
      [] { Canvas().scroll("Log").ScrollToEnd(); },
      [this, go] { player.Press(go); },  // lit while it is held
      [this, go] { player.Release(go); },
      [] { Canvas()["Faded"].SetOpacity(0); },
      [] { Canvas().text("Faded/Text").Set("又淡"); },
      [] { Canvas().image("Bar").SetFill(0.4f); },
      [] { Canvas()["Faded"].SetOpacity(1); },  // with what changed while it was not drawn
      [] { Canvas()["Cover"].Show(); },         // what it hides is not listed
      [] { Canvas().image("Bar").SetFill(0.6f); },
  };
  for (const Action& change : changes) repaintAfter(change);
  // The log lies under "Cover" by now, so a new text in it must cause no painting at all.
  EXPECT_EQ(repaintAfter([] { Canvas().text("Log").Set("看不见"); }), 0u);
  // Uncovering must show the text that was set while it was hidden, although that change itself
  // painted nothing.
  repaintAfter([] { Canvas()["Cover"].Hide(); });
  repaintAfter([] { Canvas().image("Bar").SetFill(0.9f); });
}

// The glyphs that painting blends itself must be the pixels that Qt draws: at every fraction of a pixel, in each face
// and size, in an opaque, a translucent and a faded colour, over what is already there, and cut by the part painted.
TEST_F(Drawing, GlyphsBlendedAsQtBlendsThem) {
  struct Case {
    const char* text;
    float size;
    double scale;
    Color color;
    double opacity;
  };
  const Color gold{200, 160, 90, 255}, veil{240, 240, 250, 128};
  // Size times scale gives the size in pixels: 24 at 0.75 is 18, 30 at 1.3333 is about 40, and the
  // 44 inside the last text at 0.5 is 22.
  const Case cases[] = {
      {"<b>第三十七层</b> 击败了妖兽, 获得 1,024 灵石", 24, 0.75, gold, 1},
      {"Lv.699 <color=red>暴击</color> -3.2万 jy,g", 21, 1, veil, 1},
      {"修为 +12% 大乘期·圆满", 30, 1.3333, gold, 0.45},
      {"<size=44>天</size>劫将至", 40, 0.5, Color{255, 255, 255, 255}, 1},
  };
  constexpr int kWidth = 560, kHeight = 80;
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    // A ground that differs in every pixel, translucent where the format allows.
    QImage ground(kWidth, kHeight, format);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The alpha runs from 96 to 255 in the format that has one, and stays 255 in the other.
        const int alpha = format == QImage::Format_RGB32 ? 255 : 96 + (x + y) % 160;
        ground.setPixelColor(x, y, QColor((x * 7) % 256, (y * 13) % 256, (x + y) % 256, alpha));
      }
    }
    for (const auto& [text, size, scale, color, opacity] : cases) {
      const auto block = materials.typesetter.Set(text, {.size = size});
      ASSERT_EQ(block->lines.size(), 1u) << text;
      // Steps of three from 0 to 63 give 22 positions within one pixel.
      for (int sixtyFourths = 0; sixtyFourths < 64; sixtyFourths += 3) {
        // The small addition keeps each position just past an exact 64th, and the last, about
        // 0.988, still below a whole pixel.
        const double fraction = sixtyFourths / 64.0 + 0.004;
        // The second clip covers rows 20 to 46 while the baseline is at 55, so it cuts through the
        // glyphs as well as through the line's length.
        for (const QRect& clip : {QRect(0, 0, kWidth, kHeight), QRect(37, 20, 201, 27)}) {
          const QPointF baseline(3 + fraction, 55);
          QImage expected = ground.copy(), painted = ground.copy();
          for (QImage* image : {&expected, &painted}) {
            QPainter painter(image);
            painter.setClipRect(clip);
            // The two pictures differ only in the last argument: with the clip passed, the glyphs
            // are blended by the typesetter's own code, and with null they are drawn by Qt. The
            // painter has the same clip in both.
            materials.typesetter.Draw(painter, block->lines[0], baseline, scale, color, opacity,
                                      image == &painted ? &clip : nullptr);
          }
          int differing = 0, most = 0;
          for (int y = 0; y < kHeight; ++y) {
            // Both formats hold 32 bits a pixel, so a row can be read as QRgb. The rows are
            // compared raw, without converting colours, for each of the many pictures.
            const auto* a = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < kWidth; ++x) {
              if (a[x] == b[x]) continue;
              ++differing;
              // The largest difference in any channel only serves the message; a single differing
              // pixel fails the test.
              most = std::max({most, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                               std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            }
          }
          EXPECT_EQ(differing, 0) << text << " at " << fraction << " in " << clip.width() << " format " << format
                                  << ": by " << most << " at most";
        }
      }
    }
  }
}

// Round corners are drawn from pieces made once: they must look as the whole shape drawn round does, wherever they
// lie, whether they meet in the middle or not, and however much the part that is painted holds of them.
TEST_F(Drawing, RoundCornersLookAsTheWholeShapeDrawnRound) {
  struct Case {
    QRect rect;
    float radius;
    Color fill, border;
    float borderWidth;
  };
  const Color blue{58, 120, 180, 255}, veil{240, 240, 250, 128}, gold{200, 160, 90, 255};
  const Case cases[] = {
      {{30, 40, 237, 24}, kUnbounded, blue, gold, 1},  // a bar, its ends meeting at its middle row
      {{30, 90, 200, 29}, kUnbounded, veil, gold, 2},  // a floating line, of an odd height, that lets the page through
      {{300, 40, 36, 36}, 7.5f, blue, gold, 1},        // a badge
      {{300, 90, 23, 24}, kUnbounded, blue, {}, 0},    // a bar's fill cut short, of an odd width
      {{300, 140, 45, 30}, 4, veil, {}, 0},
      {{360, 200, 108, 108}, kUnbounded, blue, gold, 2},  // a portrait's ring
      {{30, 200, 81, 81}, kUnbounded, veil, gold, 1},
  };
  // Canvas and picture have the same size here, so the rectangles of the cases are also pixels.
  const Viewport viewport(QSizeF(540, 960), QSizeF(540, 960));
  const QColor ground = ToQt(ThemeColor("ground"));
  for (const auto& [rect, radius, fill, border, borderWidth] : cases) {
    const std::vector<Mark> marks{{rect, rect, 1, SurfaceMark{fill, fill, radius, border, borderWidth}}};
    QImage expected(540, 960, QImage::Format_RGB32);
    expected.fill(ground);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    const double round = std::min<double>(radius, std::min(rect.width(), rect.height()) / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQt(fill));
    painter.drawRoundedRect(QRectF(rect), round, round);
    if (borderWidth > 0) {
      const double half = borderWidth / 2;
      // A pen paints half its width on each side of its path, so the path is moved in by that half
      // and its radius made smaller by as much. For the ring of 108 with a border of 2, the path
      // lies 1 inside with radius 53, and the outer edge keeps 54.
      painter.setPen(QPen(ToQt(border), borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(QRectF(rect).adjusted(half, half, -half, -half), round - half, round - half);
    }
    painter.end();
    // The parts are the whole shape with a margin of 2, its top left quarter, all from its middle
    // on, and a strip 3 wide. The third reaches half the shape's size past its right and bottom
    // edges, so a new case needs that room inside the picture; the ring's ends at column 520 of
    // 540.
    for (const QRect& part : {rect.adjusted(-2, -2, 2, 2), QRect(rect.topLeft(), rect.size() / 2),
                              QRect(rect.center(), rect.size()), QRect(rect.left() + 5, rect.top() - 3, 3, 40)}) {
      QImage painted(540, 960, QImage::Format_RGB32);
      // Uses the same ground as the expected picture, since translucent fills and smoothed edges
      // mix with what lies below.
      painted.fill(ground);
      Paint(painted, part, marks, viewport, materials);
      int most = 0;
      // QRect's bottom() and right() are the last row and column inside it, hence the comparison
      // with <=.
      for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
          const QColor a = painted.pixelColor(x, y), b = expected.pixelColor(x, y);
          most = std::max(
              {most, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        }
      }
      // Up to 8 of 255 in a channel is allowed, as the pieces and the whole shape may be smoothed
      // slightly differently at the edges.
      EXPECT_LE(most, 8) << "at " << rect.x() << "," << rect.y() << " in the part at " << part.x() << "," << part.y();
    }
  }
}

}  // namespace
}  // namespace biluo
