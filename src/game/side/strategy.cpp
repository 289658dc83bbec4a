/*
 * Fills the guide window from one text, cut at "^" into 47 sections with a button each, and steps
 * through seven pictures. The sections are read when the component starts and kept in s, which the
 * buttons index. OpenGuide is the way in from elsewhere: it shows the window and, after a short
 * delay, the opening section.
 */
#include "game/side/strategy.h"

#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"

namespace biluo {
namespace {

constexpr char kWindow[] = "DragPanel2/Introduction";
constexpr int kSections = 47, kPictureSection = 41, kOpeningSection = 44;
constexpr int kPictures = 7;
constexpr float kOpeningDelaySeconds = 0.2f;

// Those that the text lacks are empty.
std::vector<std::string> ReadSections() {
  std::vector<std::string> sections = Split(LoadText("Strategy"), "^");
  // Pads a short text and drops pieces past the 47th, so indices 0 to 46 are valid.
  sections.resize(kSections);
  return sections;
}

Button SectionButton(const Node& window, int section) {
  return window.button(Cat("Scroll View/GameObject/Button (", section + 1, ")"));
}

Button PictureButton(const Node& window, int picture) {
  // Numbering goes on after the sections: pictures 1 to 7 are buttons 48 to 54.
  return window.button(Cat("Int/Button (", kSections + picture, ")"));
}

}  // namespace

REGISTER_COMPONENT(Strategy);

void Strategy::OnStart() {
  s = ReadSections();
  for (int section = 0; section < kSections; ++section) {
    const Button button = SectionButton(node(), section);
    button.text().Set(PlainText(Split(s[section], "\n").front()));
    button.OnClick([this, section] { ShowSection(section); });
  }
  node().button("Scroll View/GameObject/Button (99)").OnClick([this] {
    ShowSection(0);
    node().Hide();
  });

  const auto showPicture = [this](int picture) {
    Cstate = picture;
    ShowPNG();
  };
  for (int picture = 1; picture <= kPictures; ++picture) {
    PictureButton(node(), picture).OnClick([showPicture, picture] { showPicture(picture); });
  }
  // May ask for picture 0, or 8 on the right; ShowPNG clamps these to 1 and 7.
  node().button("Int/Image/Left").OnClick([this, showPicture] { showPicture(Cstate - 1); });
  node().button("Int/Image/Right").OnClick([this, showPicture] { showPicture(Cstate + 1); });
  ShowSection(0);
}

void Strategy::ShowSection(int section) { ShowContent(s[section], section == kPictureSection); }

void Strategy::ShowContent(const std::string& content, bool pictures) {
  node()["Int"].SetActive(pictures);
  node()["Int/Image"].Hide();
  node().text("Scroll View/Viewport/Content/Text").Set(content);
  node().scroll("Scroll View/Viewport").ScrollToTop();
  // Compares texts, not indices, so sections with equal text are marked together, and OpenGuide
  // can pass a freshly read copy.
  for (int section = 0; section < SizeOf(s); ++section)
    SectionButton(node(), section).SetSelected(s[section] == content);
}

void Strategy::ShowPNG() {
  Cstate = std::clamp(Cstate, 1, kPictures);
  const Image picture = node().image("Int/Image");
  picture.SetPicture(Cat("Introduction/", Cstate));
  picture.Show();
}

void OpenGuide() {
  const Node window = Canvas()[kWindow];
  window["Int"].Hide();
  window.Show();
  // After a moment, the opening entry; the timer goes on if the guide is closed meanwhile.
  Strategy& guide = window.component<Strategy>();
  // OnStart ends by showing section 0, so the opening section has to come after it to stay in
  // view.
  guide.After(kOpeningDelaySeconds, [&guide] { guide.ShowContent(ReadSections()[kOpeningSection], false); });
}

}  // namespace biluo
