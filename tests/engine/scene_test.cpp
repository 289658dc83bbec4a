/*
 * Plays small screens through a whole engine, one frame at a time, and checks nodes, components,
 * coroutines, lazily made panels and rich text by what they leave behind. The Scene fixture owns
 * the engine and its devices, loads a screen before the test body runs, and collects reported
 * errors, which must be gone by its destructor. Hooks, listeners and coroutines append words to
 * one global string, so a single comparison checks both what ran and in which order. Time comes
 * from the frame count, so waits and time-outs end on the same frame in each run. The rich text
 * tests need no engine.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/guard.h"
#include "engine/node_data.h"
#include "engine/reach.h"
#include "engine/rich_text.h"
#include "engine/strings.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Shared by all the tests, and the teardown of one scene may still write to it, so the fixtures
// clear it once their own screen is loaded.
std::string trace;

class Probe : public Component, public Singleton<Probe> {
  void OnCreate() override { trace += "create "; }
  void OnEnable() override { trace += "enable "; }
  void OnStart() override { trace += "start "; }
  void OnDisable() override { trace += "disable "; }
  void OnDestroy() override { trace += "destroy "; }
};
// Registration is what lets a screen file name the component, as component="Probe" does; an
// unregistered name such as "Nobody" is an error.
REGISTER_COMPONENT(Probe);

// Takes what the last scene handed on, as it is made.
class Taker : public Component {
 public:
  // Static, so that a test can read it without finding the component; each new Taker overwrites
  // it, with null when no int was handed on.
  static inline std::shared_ptr<int> taken;
  Taker() { taken = TakeFromLastScene<int>(); }
};
REGISTER_COMPONENT(Taker);

// Answers only when a test has it answer.
struct SilentHttp : Http {
  // Keeps only the callback of the latest request. A test either calls it to deliver the reply or
  // leaves it alone to let the request time out.
  void Send(const HttpRequest&, std::function<void(HttpReply)> done) override { answer = std::move(done); }
  std::function<void(HttpReply)> answer;
};

class Scene : public testing::Test {
 protected:
  Scene() {
    SetErrorListener([this](const std::string& error) { errors.push_back(error); });
    Load(R"xml(
      <panel name="Canvas">
        <row><repeat count="2"><button name="Button{(i)}" label="钮{i}" shows="Cover"/></repeat></row>
        <panel name="Cover" style="cover" hidden="true" component="Probe">
          <button name="Return" hides="Cover"/>
        </panel>
        <repeat each="A, B"><dialog name="{key}" hidden="true"><button name="Sure"/></dialog></repeat>
      </panel>)xml");
    // Cover is hidden, so its Probe has run no hook yet: "create" and "enable" come when it is
    // first shown.
    trace.clear();
  }
  // A test that provokes an error must take it out with std::exchange, or this check fails. The
  // listener captures this fixture, so it is removed before the members go.
  ~Scene() override {
    EXPECT_THAT(errors, ElementsAre());
    SetErrorListener({});
  }

  // LoadScene only asks for the scene; the frame after it makes it. Defining "test" again also
  // changes what a later LoadScene("test") brings up.
  void Load(const std::string& xml) {
    engine.screens().Define("test", xml);
    LoadScene("test");
    engine.RunFrame();
  }
  void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) engine.RunFrame();
  }
  // Clears the words of creating and enabling, so that a trace begins with the "start" that the
  // next frame writes.
  static Probe& ShownProbe() {
    Canvas()["Cover"].Show();
    trace.clear();
    return *Probe::instance;
  }
  static std::vector<std::string> Reachable() {
    std::vector<std::string> paths;
    for (const Node& control : ReachableControls(Canvas())) paths.push_back(control.Path());
    return paths;
  }

  std::vector<std::string> errors;
  TemporaryFolder folder;
  SilentHttp http;
  Audio audio;
  Device device;
  Host host;
  // Declared last, so that it is built after the devices it uses and destroyed before them. Its
  // clock counts 60 frames to a second, whatever the machine's speed.
  Engine engine{{folder.path(), ProgramFolder() / "assets"},
                {http, audio, device, host, [this] { return engine.frame() / 60.0; }}};
};

TEST_F(Scene, PathsSkipUnnamedNodesAndHandlesOutliveTheirNodes) {
  EXPECT_EQ(Canvas().text("Button (1)").value(), "钮1");
  // The unnamed row does not count, its buttons do: child 0 is "Button", 1 is "Button (1)" and 2
  // is "Cover".
  EXPECT_EQ(Canvas().child(2).name(), "Cover");
  EXPECT_THAT([] { Canvas()["Cover/Nothing"]; }, ThrowsMessage<std::exception>(HasSubstr("Cover/Nothing")));
  const Text label = Canvas().text("Button");
  Canvas()["Button"].Destroy();
  label.Set("safe");
  EXPECT_FALSE(label);
  EXPECT_FALSE(Canvas().TryFind("Button"));
}

// A is declared before B, so A on top shows that the order of showing decides, not the order in
// the file.
TEST_F(Scene, ModalsCoverWhatIsBeneathAndTheLastShownDialogIsOnTop) {
  Tap(Canvas()["Button"]);
  EXPECT_THAT(Reachable(), ElementsAre("Cover/Return"));
  Canvas()["B"].Show();
  Canvas()["A"].Show();
  EXPECT_THAT(Reachable(), ElementsAre("A/Sure"));
  EXPECT_EQ(WhyOutOfReach(Canvas()["B/Sure"]), "covered by \"A\"");
  Canvas()["B"].BringToFront();
  EXPECT_THAT(Reachable(), ElementsAre("B/Sure"));
  Canvas()["A"].Hide();
  Canvas()["A"].Show();
  EXPECT_THAT(Reachable(), ElementsAre("A/Sure")) << "what is shown later covers it again";
}

// The first click runs the three listeners it began with, though the first of them replaces them
// all: "last". The second click finds only the replacement: "new".
TEST_F(Scene, ListenersRunOverACopyAndAnErrorEndsOnlyOne) {
  const Button button = Canvas().button("A/Sure");
  button.AddListener([=] { button.OnClick([] { trace += "new "; }); });
  button.AddListener([] { throw std::runtime_error("boom"); });
  button.AddListener([] { trace += "last "; });
  button.Click();
  button.Click();
  EXPECT_EQ(trace, "last new ");
  EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("boom")));
}

// Showing the node a second time enables it again but does not start it again.
TEST_F(Scene, ComponentsLiveThroughTheirStages) {
  const Node cover = Canvas()["Cover"];
  cover.Show();
  RunFrames(2);
  cover.Hide();
  cover.Show();
  Load("<panel name='Canvas'/>");
  EXPECT_EQ(trace, "create enable start disable enable disable destroy ");
  EXPECT_EQ(Probe::instance, nullptr);
}

TEST_F(Scene, EachVisitMakesTheSceneAfreshAndTakesOnlyWhatTheSceneBeforeHandedOn) {
  const std::string taking = "<panel name='Canvas' component='Taker'><text name='Label' value='原样'/></panel>";
  HandToNextScene(std::make_shared<int>(7));
  Load(taking);
  ASSERT_TRUE(Taker::taken);
  EXPECT_EQ(*Taker::taken, 7);
  Canvas().text("Label").Set("改过");
  HandToNextScene(std::make_shared<std::string>("another kind"));
  LoadScene("test");
  engine.RunFrame();
  EXPECT_EQ(Canvas().text("Label").value(), "原样");
  // The string handed on is not the int that Taker asks for, so it gets null instead of the 7 of
  // the earlier visit.
  EXPECT_FALSE(Taker::taken);
  EXPECT_FALSE(TakeFromLastScene<std::string>());  // dropped once the scene was made
}

Task<int> Answer() {
  co_await Seconds(1);
  co_return 42;
}

// The name is taken by value because a coroutine outlives the call that made it. The guard writes
// when the coroutine's frame is destroyed, so it shows a stopped sequence as well as a finished
// one; only a finished one writes the 42.
Sequence Guarded(std::string name) {
  const Finally guard([name] { trace += name + "-guard "; });
  const int answer = co_await Answer();
  trace += Cat(name, answer, " ");
}

// Stopping itself takes effect at the next wait: "ran-on" is still written, then Guarded("self")
// is entered and unwound at its first wait, leaving its guard's word but no 42. "next" was started
// after the stop and is spared.
Sequence Restarting(Probe* owner) {
  co_await NextFrame();
  owner->StopAllSequences();
  owner->Start(Guarded("next"));
  trace += "ran-on ";
  co_await Guarded("self");
}

// At ten times the speed, one second lasts 6 frames: after 5 "a" still waits, and the sixth ends
// it. Hiding unwinds "b" before OnDisable runs, while the timer set by After survives the hiding.
TEST_F(Scene, SequencesWaitInScaledTimeAndUnwindWhenHidden) {
  Probe& probe = ShownProbe();
  SetTimeScale(10);
  probe.Start(Guarded("a"));
  RunFrames(5);
  EXPECT_EQ(trace, "start ");
  RunFrames(1);
  probe.Start(Guarded("b"));
  probe.After(1, [] { trace += "timer "; });
  probe.node().Hide();
  RunFrames(6);
  EXPECT_EQ(trace, "start a42 a-guard b-guard disable timer ");
}

TEST_F(Scene, ASequenceThatStopsItselfRunsOnAndWhatItStartsLives) {
  Probe& probe = ShownProbe();
  probe.Start(Restarting(&probe));
  RunFrames(120);
  EXPECT_EQ(trace, "start ran-on self-guard next42 next-guard ");
}

Sequence WaitForever() {
  while (true) co_await NextFrame();
}

Sequence Ask() {
  const HttpRequest request{"GET", "http://localhost/"};
  trace += (co_await Fetch(request)).text + " ";
}

TEST_F(Scene, TheNextDueFrameIsTheOneInWhichTheFirstWaitEnds) {
  Probe& probe = ShownProbe();
  EXPECT_EQ(engine.NextDue().frames, 1);  // to start the probe
  RunFrames(1);
  trace.clear();
  EXPECT_EQ(engine.NextDue().frames, Due::kNever);
  // Half a second at double speed is a quarter of a real second, about 15 frames. The timer must
  // stay silent until the frame before the one foretold and fire in that one, so neither an early
  // nor a late forecast passes.
  for (const auto& [scale, seconds] : {std::pair{2.f, 0.5f}, {1.f, 1.f / 60}, {1.f, 0.3f}, {10.f, 7.f}}) {
    SetTimeScale(scale);
    probe.After(seconds, [] { trace += "timer "; });
    const int64_t due = engine.NextDue().frames;
    RunFrames(ToInt(due) - 1);
    EXPECT_EQ(trace, "") << seconds << " s at " << scale << "×, due in " << due;
    RunFrames(1);
    EXPECT_EQ(std::exchange(trace, {}), "timer ") << seconds << " s at " << scale << "×, due in " << due;
  }
  // A request is due when it times out, or once its answer has come.
  probe.Start(Ask());
  EXPECT_EQ(engine.NextDue().frames, Due::kNever);
  EXPECT_DOUBLE_EQ(engine.NextDue().realTime, RealTime() + kHttpTimeoutSeconds);
  http.answer({.text = "answered"});
  EXPECT_EQ(engine.NextDue().frames, 1);
  RunFrames(1);
  EXPECT_EQ(trace, "answered ");
  SetTimeScale(0);  // the game's time stands still
  probe.After(1, [] {});
  EXPECT_EQ(engine.NextDue().frames, Due::kNever);
  // Waiting for the next frame does not depend on the game's time, so it is due even at a time
  // scale of 0.
  probe.Start(WaitForever());
  EXPECT_EQ(engine.NextDue().frames, 1);
}

Sequence AskAndThrow() {
  const HttpRequest request{"GET", "http://localhost/"};
  const HttpReply reply = co_await Fetch(request);
  throw std::runtime_error(reply.error);
}

// The node is persistent, so the sequence outlasts the change of scene, and the frames then run
// one past the time limit.
TEST_F(Scene, ARequestTimesOutAndASequencesErrorIsReported) {
  Probe& probe = CreatePersistentNode("kept").AddComponent<Probe>();
  probe.Start(AskAndThrow());
  Load("<panel name='Canvas'/>");
  RunFrames(kHttpTimeoutSeconds * kFramesPerSecond + 1);
  EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr(kHttpTimedOut)));
}

// What a panel's children show and do, from its screen file.
std::string Describe(const Node& node) {
  const NodeData& data = node.data();
  std::string described = Cat(data.name, ":", static_cast<int>(data.kind), data.active ? "" : " hidden",
                              data.pressable ? " pressable" : "", data.text.empty() ? "" : " " + data.text, "(");
  // Asking for children makes a panel that is not made yet, and passes over unnamed nodes.
  for (const Node& child : node.children()) described += Describe(child);
  return described + ")";
}

class LazyPanels : public Scene {
 protected:
  // Lazy and Twin include the same body, but the component inside Twin has it made with the scene,
  // which gives the tests something to compare Lazy with. Small has too little in it to be put
  // off.
  LazyPanels() {
    engine.screens().Define("body.xml", R"xml(
      <group>
        <text name="Title" value="{title}"/>
        <grid columns="4"><repeat count="16"><button name="Cell{i}" label="格{i}"/></repeat></grid>
        <dialog name="Ask" title="问" hidden="true"><button name="Sure" hides="Ask"/></dialog>
        <scroll name="Log"/>
        <button name="Return" label="返回" hides="{panel}"/>
      </group>)xml");
    Load(R"xml(
      <panel name="Canvas">
        <panel name="Lazy" style="cover" hidden="true" component="Probe"><include file="body.xml" title="甲" panel="Lazy"/></panel>
        <panel name="Twin" style="cover" hidden="true"><include file="body.xml" title="甲" panel="Twin"/><text component="Taker"/></panel>
        <panel name="Small" hidden="true"><text name="Only"/></panel>
      </panel>)xml");
    trace.clear();
  }
  // Reads the data directly, since asking the node for its children would make the panel and spoil
  // the answer.
  static bool Made(const std::string& path) { return !Canvas()[path].data().children.empty(); }
};

TEST_F(LazyPanels, ALargeHiddenPanelIsMadeWhenFirstShownOrLookedIntoAsOneMadeWithTheScene) {
  // Its own component is there at once; one inside a panel keeps that panel made with the scene.
  ASSERT_NE(Probe::instance, nullptr);
  EXPECT_FALSE(Made("Lazy"));
  EXPECT_TRUE(Made("Twin"));
  EXPECT_TRUE(Made("Small"));
  int wired = 0;
  Canvas()["Lazy"].WhenMade([&] { ++wired, Canvas().button("Lazy/Cell3").OnClick([] { trace += "cell "; }); });
  Canvas()["Lazy"].SetStyle("");
  EXPECT_EQ(wired, 0);
  EXPECT_FALSE(Made("Lazy"));

  // A clone of it is made on its own, when it is needed.
  const Node clone = Canvas()["Lazy"].Clone(Canvas());
  // Looking into the clone makes the clone alone: the callback waiting on the original does not
  // run.
  EXPECT_EQ(Describe(clone["Return"]), Describe(Canvas()["Twin/Return"]));
  EXPECT_EQ(wired, 0);

  Canvas()["Lazy"].Show();
  EXPECT_EQ(wired, 1);
  EXPECT_EQ(trace, "create enable ");
  const auto children = [](const std::string& path) {
    std::string described;
    for (const Node& child : Canvas()[path].children()) described += Describe(child);
    return described;
  };
  // The children are compared, not the panels, whose names differ. Twin's extra text is unnamed
  // and so does not show up.
  EXPECT_EQ(children("Lazy"), children("Twin"));
  Tap(Canvas()["Lazy/Cell3"]);
  Tap(Canvas()["Lazy/Return"]);
  EXPECT_FALSE(Canvas()["Lazy"].shown());
  // There is no "start", because no frame has run since the panel was shown.
  EXPECT_EQ(trace, "create enable cell disable ");
  // On a panel that is already made, the callback runs at once.
  Canvas()["Lazy"].WhenMade([&] { ++wired; });
  EXPECT_EQ(wired, 2);
}

TEST_F(LazyPanels, EveryWayOfLookingIntoAHiddenPanelMakesItWithoutShowingIt) {
  // The 20 children are the title, 16 cells, the dialog, the scroll and the return button, the
  // unnamed grid being passed over; child 2 is therefore "Cell1", after "Title" and "Cell0".
  const std::vector<std::pair<std::function<std::string(const Node&)>, std::string>> looks = {
      {[](const Node& panel) { return panel.text().value(); }, "甲"},
      {[](const Node& panel) { return panel.text("Cell15").value(); }, "格15"},
      {[](const Node& panel) { return panel.child(2).name(); }, "Cell1"},
      {[](const Node& panel) { return Cat(panel.children().size()); }, "20"},
      {[](const Node& panel) { return panel.scroll().name(); }, "Log"},
      {[](const Node& panel) { return FindLinked(panel, "Lazy/Ask/Sure").name(); }, "Sure"},
  };
  // The scene is loaded again for each look, as the one before has already made the panel.
  for (const auto& [look, seen] : looks) {
    LoadScene("test");
    engine.RunFrame();
    trace.clear();
    ASSERT_FALSE(Made("Lazy")) << seen;
    EXPECT_EQ(look(Canvas()["Lazy"]), seen);
    EXPECT_TRUE(Made("Lazy")) << seen;
    EXPECT_FALSE(Canvas()["Lazy"].shown()) << seen;
    EXPECT_EQ(trace, "") << seen;
  }
}

TEST_F(Scene, ABadScreenFileNamesItselfAndTheThing) {
  for (const auto& [element, thing] : std::map<std::string, std::string>{{"<blink/>", "blink"},
                                                                         {"<row style='loud'/>", "loud"},
                                                                         {"<row colour='red'/>", "colour"},
                                                                         {"<image picture='gone'/>", "gone"},
                                                                         {"<row component='Nobody'/>", "Nobody"}}) {
    engine.screens().Define("bad.xml", "<panel>\n" + element + "</panel>");
    EXPECT_THAT([] { Instantiate("bad.xml", Canvas()); },
                ThrowsMessage<std::exception>(testing::AllOf(HasSubstr("bad.xml:2"), HasSubstr(thing))));
  }
}

TEST(RichText, KnowsThreeTagsAndShowsTheRest) {
  // The stray closing tag vanishes, and the bold that is never closed lasts beyond the end of the
  // colour into "c".
  EXPECT_THAT(ParseRichText("</b>a<color=red><b>b</color><size=30>c"),
              ElementsAre(TextRun{"a"}, TextRun{"b", "red", {}, true}, TextRun{"c", "", 30, true}));
  EXPECT_EQ(PlainText("1<2<b><img src=x></b>"), "1<2<img src=x>");
}

TEST(RichText, ALiteralTextShowsItsTagsAmidTheGamesOwn) {
  const std::string name = "<color=red><size=48>系统公告</size></color><b>";
  // The second literal is split in two because "\x1fb" would be read as one longer hexadecimal
  // escape. That character is not shown and does not let the tag through, and the literal joins
  // the unstyled text before it in one run.
  EXPECT_THAT(ParseRichText(Cat("<color=yellow>", Literal(name), "</color>说：",
                                Literal("<\x1f"
                                        "b>你好"))),
              ElementsAre(TextRun{name, "yellow"}, TextRun{"说：<b>你好"}));
}

}  // namespace
}  // namespace biluo
