// The technique page of the role window.
#pragma once

namespace biluo {

// Wires the technique and skill pages; `clear` also resets the current player's skills to the sect's first ones.
void InitTechniquePages(bool clear);

}  // namespace biluo
