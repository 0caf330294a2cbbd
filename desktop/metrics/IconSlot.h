// IconSlot.h: where a minimised window's icon sits: slots of a VGA screen, from the bottom left.
#pragma once

namespace desktop {

constexpr int icon_slot_size = 75;  // a slot is square: SM_CXICONSPACING and SM_CYICONSPACING
constexpr int icon_size = 32;       // the icon's picture, SM_CXICON and SM_CYICON
constexpr int icon_top_in_slot = 6; // the picture's top below the slot's top

} // namespace desktop
