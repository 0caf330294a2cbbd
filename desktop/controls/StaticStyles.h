// StaticStyles.h: what each static style draws, decided apart from painting.
#pragma once

#include "platform/Types.h"

#include <optional>

namespace desktop {

enum class StaticKind { Text, Icon, Rect, Frame };

StaticKind StaticKindOf(DWORD style);
// The DrawText format of a text static: aligned as its style says, words wrapped unless it is
// SS_LEFTNOWORDWRAP or SS_SIMPLE, mnemonics shown unless SS_NOPREFIX.
UINT StaticTextFormat(DWORD style);
// The system colour (COLOR_ index) of a rectangle or frame: black ones take the window frame
// colour, grey ones the desktop's, white ones the window background's.
std::optional<int> StaticShapeColour(DWORD style);

} // namespace desktop
