// DialogUnits.h: dialog units, the dialog font and the base units that convert between them.
#pragma once

#include "platform/Types.h"

#include <string>

namespace desktop {

// The base units of a dialog font: its average character width (the width of "A...Za...z"
// divided by 52, rounded) and its height (tmHeight). A dialog unit is a quarter of the first
// horizontally and an eighth of the second vertically.
struct BaseUnits {
    int x = 0;
    int y = 0;
};

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDivRound(int a, int b, int c);

// The base units of a font; 0 stands for the system font.
BaseUnits BaseUnitsOf(HFONT font);

// The font a template names: the face at the point size on the screen's resolution. The caller
// owns it.
HFONT CreateDialogFont(const std::string& face, WORD points);

// Dialog units to pixels: x and widths through the horizontal base unit, y and heights through
// the vertical one, each value on its own.
int DialogUnitsToPixelsX(const BaseUnits& base, int units);
int DialogUnitsToPixelsY(const BaseUnits& base, int units);
// Pixels to the fewest dialog units that cover them.
int PixelsToDialogUnitsX(const BaseUnits& base, int pixels);
int PixelsToDialogUnitsY(const BaseUnits& base, int pixels);

} // namespace desktop
