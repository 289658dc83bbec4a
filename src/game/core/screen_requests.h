// What a rule asks of the screen it runs under: a save, a redraw, the blocking overlay. The main screen answers while
// it lives; without one, nothing is written or drawn.
#pragma once

#include <string>

namespace biluo {

// What a save is for. Every save writes the file; the reason says what follows the write.
enum class SaveReason {
  kProgress,     // a change of saved state: the file only
  kCloudCopy,    // a change worth a copy in the cloud as well: it also uploads, from level 50
  kPlayerAsked,  // the player's own "save to cloud": it uploads, and the player is told once the copy is accepted
};

class ScreenRequests {
 public:
  // Ends every change of saved state. False when nothing was written: saving is off or held by a QuietBatch, or the
  // write failed, which the player has then been told.
  virtual bool SaveGame(SaveReason reason) = 0;
  // Redraws the top bar from the player's numbers; `rolePage` also redraws the role page.
  virtual void RedrawTopBar(bool rolePage) = 0;
  // Shows a page of the main screen: "Fight", "Role", "Article", "Shop" or "Other"; anything else is "Fight".
  virtual void ShowPage(const std::string& page) = 0;
  // Saves, then raises or lowers the blocking overlay. Around a batch, use BusyOverlay of core/quiet_batch.h.
  virtual void PanelState(bool blocked) = 0;

 protected:
  ~ScreenRequests() = default;
};

// Makes a screen the one that answers while the guard lives, or until another takes its place; the main screen keeps
// one.
class [[nodiscard]] ScopedScreenRequests {
 public:
  explicit ScopedScreenRequests(ScreenRequests& screen);
  ScopedScreenRequests(const ScopedScreenRequests&) = delete;
  ScopedScreenRequests& operator=(const ScopedScreenRequests&) = delete;
  ~ScopedScreenRequests();

 private:
  ScreenRequests* screen_;
};

// Null without a screen.
ScreenRequests* ActiveScreen();

// The requests, which do nothing without a screen.
bool SaveGame(SaveReason reason = SaveReason::kProgress);
void RedrawTopBar(bool rolePage = false);
void ShowPage(const std::string& page);

}  // namespace biluo
