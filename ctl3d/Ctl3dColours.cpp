// Ctl3dColours.cpp: the brushes of the look and the colours subclassed dialogs answer.
#include "ctl3d/Ctl3dState.h"

Ctl3dBrushes Brushes;

void MakeBrushes() {
    Brushes.face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    Brushes.shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    Brushes.highlight = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    Brushes.frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    Brushes.window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    Brushes.text = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
}

void DeleteBrushes() {
    HBRUSH* all[] = {&Brushes.face,  &Brushes.shadow, &Brushes.highlight,
                     &Brushes.frame, &Brushes.window, &Brushes.text};
    for (HBRUSH* brush : all) {
        if (*brush != 0)
            DeleteObject(*brush);
        *brush = 0;
    }
}

HBRUSH Ctl3dCtlColor(HDC hdc, WORD kind) {
    switch (kind) {
    case CTLCOLOR_DLG:
    case CTLCOLOR_MSGBOX:
    case CTLCOLOR_STATIC:
    case CTLCOLOR_BTN:
        // The button face behind everything: message boxes lose their white too.
        SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        return Brushes.face;
    default:
        return 0;
    }
}
