/*
 * Passes redraws and chat lines to the window held in `active`; each guard remembers the window
 * before its own and puts it back, unless another window has become active since.
 */
#include "game/partner/partner_screen.h"

namespace biluo {
namespace {

PartnerScreen* active = nullptr;

}  // namespace

ScopedPartnerScreen::ScopedPartnerScreen(PartnerScreen& screen) : screen_(&screen), before_(active) {
  active = screen_;
}

ScopedPartnerScreen::~ScopedPartnerScreen() {
  if (active == screen_) active = before_;
}

void RedrawPartner() {
  if (active) active->Redraw();
}

void AddPartnerChat(const std::string& line, bool stamped) {
  if (active) active->AddChat(line, stamped);
}

}  // namespace biluo
