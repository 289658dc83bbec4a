// The ranking panel: five tabs of at most 100 rows, twelve to a page.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "protocol/records.h"

namespace biluo {

class Ranking : public Component, public Singleton<Ranking> {
 public:
  static constexpr int kTabs = 5;
  // What Page takes; anything else redraws the page.
  static constexpr int kPreviousPage = 1, kNextPage = 2, kFirstPage = 3, kLastPage = 4;

  // The top bar's button.
  void OpenRank();
  // Tab 1 to 5. Its list is downloaded unless it is kept, and then shown only with `open`.
  void SelectTab(int tab, bool open);
  // Takes a fresh download in place of the tab's list.
  void Keep(int tab, std::vector<GetRank> rows);
  // Shows the first page of the current tab.
  void Open();
  void Page(int pagetype);

 private:
  void OnCreate() override;
  void DropStaleLists();

  int currentPage = 0;
  bool rush = true;  // the kept lists are stale
  int abc = 1;       // the current tab
  std::array<std::optional<std::vector<GetRank>>, kTabs> lists_;
};

}  // namespace biluo
