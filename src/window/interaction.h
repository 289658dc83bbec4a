#pragma once

#include <optional>

#include "window/layout.h"
#include "window/marks.h"

namespace biluo {

// Turns what the pointer does on the canvas into presses, scrolling and choices. Any handler may destroy any node, so
// only handles are kept from one call to the next.
class Interaction {
 public:
  explicit Interaction(Materials& materials) : materials_(materials) {}
  Interaction(const Interaction&) = delete;
  Interaction& operator=(const Interaction&) = delete;
  ~Interaction() { menu_.Destroy(); }

  // Laid out anew only when something shown has changed. Valid until the next call of any operation.
  const Layout& layout();
  Highlights highlights() const { return {gesture_ && gesture_->inside ? gesture_->control : Node(), edited_}; }

  void Press(QPointF point);
  void Move(QPointF point);
  void Release(QPointF point);
  // The pointer was taken away, as when the window loses the focus: nothing is clicked.
  void Cancel();
  // A positive distance goes towards the end.
  void Wheel(QPointF point, float distance);

  void StopEditing() { edited_ = {}; }
  // Closes an open dropdown or ends typing; with neither, it is the game's back key.
  void Escape();

 private:
  struct Gesture {
    Node control, scroll;  // either may be empty
    QPointF start, last;
    bool inside = true;  // still on the control
    bool scrolling = false;
  };

  bool IsOperable(const Node& control) const;
  void TellPointer(const Node& control, std::function<void(Vec2)> PointerHandlers::*handler, QPointF point);
  void Slide(const Node& slider, QPointF point);
  void ScrollBy(const Node& scroll, float distance);
  void Activate(const Node& control);
  void OpenMenu(const Node& dropdown);

  Materials& materials_;
  Layout layout_;
  std::optional<uint64_t> revision_;  // of `layout_`
  std::optional<Gesture> gesture_;
  Node edited_;
  Node menu_, menuOwner_;
};

}  // namespace biluo
