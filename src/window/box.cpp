/*
 * Searches the tree of boxes by node or by point, returning pointers into the layout's own
 * vectors, which hold only while those stay unchanged.
 */
#include "window/box.h"

#include <ranges>

#include "engine/reach.h"

namespace biluo {
namespace {

const Box* FindAmong(const std::vector<Box>& boxes, const Node& node) {
  for (const Box& box : boxes) {
    if (box.node == node) return &box;
    if (const Box* found = FindAmong(box.children, node)) return found;
  }
  return nullptr;
}

bool StopsPointer(const Box& box) {
  return IsControl(box.node) || box.scrollRange > 0 || box.opaque() || box.look->modal;
}

bool CollectAt(const std::vector<Box>& boxes, QPointF point, std::vector<const Box*>& met) {
  for (const Box& box : boxes | std::views::reverse) {
    const bool inside = box.rect.contains(point) && box.clip.contains(point);
    // Children are tried first, even outside this box; once one is met, this box passes too,
    // wherever the point is.
    if (CollectAt(box.children, point, met) || (inside && StopsPointer(box))) {
      // A toast drifts over the controls and must not take their presses.
      if (box.look->layer == Layer::Toast && !box.look->modal &&
          std::ranges::none_of(met, [](const Box* inner) { return IsControl(inner->node); })) {
        // Only this toast's own boxes are in the list here, so the search goes on below it.
        met.clear();
        continue;
      }
      met.push_back(&box);
      return true;
    }
    // Boxes under a modal one stay out of reach even where the point misses it.
    if (box.look->modal) break;
  }
  return false;
}

}  // namespace

const Box* Layout::Find(const Node& node) const { return FindAmong(layers, node); }

std::vector<const Box*> Layout::BoxesAt(QPointF point) const {
  std::vector<const Box*> met;
  CollectAt(layers, point, met);
  return met;
}

}  // namespace biluo
