// The head-frame panel "Icon" of the outer city, whose two doors choose the page that it shows.
#pragma once

namespace biluo {

// 1 to 3; any other page shows the first.
void ChooseHeadFramePage(int page);

}  // namespace biluo
