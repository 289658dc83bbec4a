/*
 * Shows one page of a list in a fixed set of cells and works out page turns. TurnPage may lead
 * past either end; FillItemGrid brings the page back into range and returns it, so callers should
 * keep the returned value.
 */
#include "game/items/item_grid.h"

#include "engine/containers.h"

namespace biluo {

int FillItemGrid(const Node& panel, const std::vector<GridEntry>& entries, int page) {
  const std::vector<Node> cells = panel["Viewport/Content"].children();
  // Rounds up: 25 entries in 10 cells give (25 + 9) / 10 = 3 pages.
  const int pages = (SizeOf(entries) + SizeOf(cells) - 1) / SizeOf(cells);
  // An empty list has 0 pages, and the outer max still gives page 1.
  page = std::max(1, std::min(page, pages));

  int position = (page - 1) * SizeOf(cells);
  for (const Node& cell : cells) {
    cell.SetActive(HasIndex(entries, position));
    if (!cell.active()) continue;
    const GridEntry& entry = entries[position++];
    cell.text("Text").Set(entry.label);
    cell.text("Count").Set(entry.count);
    cell.button().OnClick(entry.open);
  }
  panel["Empty"].SetActive(entries.empty());
  panel["Up"].SetActive(page > 1);
  panel["Down"].SetActive(page < pages);
  panel.text("Page").Set(pages > 1 ? std::to_string(page) + " / " + std::to_string(pages) : "");
  panel.scroll("Viewport").ScrollToTop();
  return page;
}

int TurnPage(int page, int paging) {
  switch (paging) {
    case GridPage::kFirst:
      return 1;
    case GridPage::kPrevious:
      return page - 1;
    case GridPage::kNext:
      return page + 1;
    default:
      return page;
  }
}

}  // namespace biluo
