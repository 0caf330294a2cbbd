// DlgElement.h: the program's decorative window class: dialog pattern, frames and bitmaps.
#pragma once

#include "platform/Windows.h"

// Style flags: the low word of an element's window style.
constexpr WORD DES_FRAMEMASK = 0x0003;       // the frame field: none, sunken, raised or double
constexpr WORD DES_SUNKENFRAME = 0x0001;     // grey top and left line, white bottom and right line
constexpr WORD DES_RAISEDFRAME = 0x0002;     // white top and left line, grey bottom and right line
constexpr WORD DES_DOUBLEFRAME = 0x0003;     // a raised outer line and a sunken line inset by 2
constexpr WORD DES_PATTERN = 0x0004;         // paints the background with the dialog pattern
constexpr WORD DES_EXCLUDESIBLINGS = 0x0008; // with DES_PATTERN: leaves visible siblings out
constexpr WORD DES_BITMAP = 0x0010;          // draws the bitmap whose resource id is the control id
constexpr WORD DES_CENTERBITMAP = 0x0020;    // with DES_BITMAP: unscaled and centred, not stretched

// The element's window words (byte offsets); each holds a handle the element owns, 0 for none.
constexpr int ElementBitmap = 0; // the DES_BITMAP bitmap
constexpr int PatternBitmap = 2; // the pattern bitmap loaded from PatternName
constexpr int PatternBrush = 4;  // the pattern brush made from PatternBitmap
constexpr int DlgElementWindowBytes = 6;

// The name of the bitmap resource from which new elements take the dialog pattern:
// "DlgPattern", or empty for no pattern. An element reads it once, when it is created.
constexpr int PatternNameSize = 256;
extern char PatternName[PatternNameSize];

// Fetches the white and grey stock brushes of the frames. Once at start, before
// RegisterDlgElementClass.
void LoadFrameBrushes();

// Registers the "DlgElement" class unless a previous instance did (HPrevInst), then sets
// PatternName to "DlgPattern" and ColouringEnabled to true.
void RegisterDlgElementClass();

// The class's window procedure.
LRESULT DlgElementWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Paints an element into the context of paint, as its style asks: background pattern, frame,
// bitmap, in that order.
void PaintDlgElement(const PAINTSTRUCT* paint, HWND element);
