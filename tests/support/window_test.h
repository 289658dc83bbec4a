/*
 * Runs an engine on markup given by a test and tells where the layout puts each part. Load takes
 * the markup; BoxOf and RectOf then look a part up by its path in the player's layout.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/files.h"
#include "window/interaction.h"
#include "window/offscreen.h"

// Lets a failure show a rectangle.
inline void PrintTo(const QRectF& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace biluo {

// An engine with the real theme, and a screen of the test's own.
class WindowTest : public testing::Test {
 protected:
  void Load(const std::string& content) {
    engine.screens().Define("Test", R"(<panel name="Canvas" style="canvas">)" + content + "</panel>");
    engine.LoadScene("Test");
    engine.RunFrame();
  }

  const Box& BoxOf(std::string_view path) {
    const Box* box = player.layout().Find(Canvas()[path]);
    if (!box) throw std::runtime_error(std::string(path) + " is not shown");
    return *box;
  }
  QRectF RectOf(std::string_view path) { return BoxOf(path).rect.toRect(); }

  TemporaryFolder folder;
  Http http;
  Audio audio;
  Device device;
  Host host;
  // Must stay below the folder and the four services it is given, since members are built in the
  // order they are declared. Its clock stands at 0.
  Engine engine{{folder.path(), ProgramFolder() / "assets"}, {http, audio, device, host, [] { return 0.0; }}};
  Materials& materials = OffscreenMaterials();
  Interaction player{materials};
};

}  // namespace biluo
