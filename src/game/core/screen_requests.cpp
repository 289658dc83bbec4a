#include "game/core/screen_requests.h"

namespace biluo {
namespace {

ScreenRequests* active = nullptr;

}  // namespace

ScopedScreenRequests::ScopedScreenRequests(ScreenRequests& screen) : screen_(&screen) { active = screen_; }

// A screen that another replaced before it ended leaves that one in place.
ScopedScreenRequests::~ScopedScreenRequests() {
  if (active == screen_) active = nullptr;
}

ScreenRequests* ActiveScreen() { return active; }

bool SaveGame(SaveReason reason) { return active && active->SaveGame(reason); }

void RedrawTopBar(bool rolePage) {
  if (active) active->RedrawTopBar(rolePage);
}

void ShowPage(const std::string& page) {
  if (active) active->ShowPage(page);
}

}  // namespace biluo
