// What the partner's rules ask of its window: a redraw and chat lines. Without the window, nothing is drawn.
#pragma once

#include <string>

namespace biluo {

class PartnerScreen {
 public:
  // Recomputes the attributes and redraws the top bar, the role page and the slots.
  virtual void Redraw() = 0;
  // A line in the partner's chat, after the device's time when `stamped`.
  virtual void AddChat(const std::string& line, bool stamped) = 0;

 protected:
  ~PartnerScreen() = default;
};

// Makes the window the one that answers while the guard lives.
class [[nodiscard]] ScopedPartnerScreen {
 public:
  explicit ScopedPartnerScreen(PartnerScreen& screen);
  ScopedPartnerScreen(const ScopedPartnerScreen&) = delete;
  ScopedPartnerScreen& operator=(const ScopedPartnerScreen&) = delete;
  ~ScopedPartnerScreen();

 private:
  PartnerScreen* screen_;
  PartnerScreen* before_;
};

void RedrawPartner();
void AddPartnerChat(const std::string& line, bool stamped);

}  // namespace biluo
