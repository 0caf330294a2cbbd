// NonClientPainter.cpp: painting the non-client area of a window.
#include "desktop/nonclient/NonClientPainter.h"

#include "desktop/Desktop.h"
#include "desktop/nonclient/CaptionPainter.h"
#include "desktop/nonclient/FramePainter.h"
#include "desktop/nonclient/IconPainter.h"
#include "desktop/nonclient/NonClient.h"
#include "desktop/nonclient/ScrollBarArea.h"
#include "platform/Painting.h"

namespace desktop {

// Paints what surrounds the client area, in window coordinates: frame, caption, then scroll bars.
// A minimised window takes another path and is drawn as an icon, and the desktop window is
// skipped. The scroll bars are placed against the client box computed from the same style and
// size, so they fill the strips it leaves free inside the frame.
static void PaintScrollBars(Desktop& desktop, HDC dc, const Window& w, int width, int height) {
    FrameMetrics m = FrameFor(w.style, w.ex_style);
    Box client = ClientBoxFor(w.style, w.ex_style, Box{0, 0, width, height});
    if (m.vscroll > 0)
        PaintScrollBarArea(desktop, dc, w.handle,
                           Box{client.right, client.top, client.right + m.vscroll, client.bottom},
                           true);
    if (m.hscroll > 0)
        PaintScrollBarArea(desktop, dc, w.handle,
                           Box{client.left, client.bottom, client.right, client.bottom + m.hscroll},
                           false);
    // Where both bars meet, a square belongs to neither. A 200 by 100 window with border 4 and no
    // caption has its client box end at 180, 80, and the square runs from there to 196, 96.
    if (m.vscroll > 0 && m.hscroll > 0)
        FillSystemColour(
            desktop, dc,
            Box{client.right, client.bottom, client.right + m.vscroll, client.bottom + m.hscroll},
            COLOR_BTNFACE);
}

void PaintNonClient(Desktop& desktop, HWND hwnd, bool active) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w || hwnd == desktop.Windows().DesktopWindow())
        return;
    if (w->style & WS_MINIMIZE) {
        PaintIconicWindow(desktop, hwnd);
        return;
    }
    // A window DC has its origin at the window's top-left corner, so the size is enough and the
    // position drops out.
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    HDC dc = GetWindowDC(hwnd);
    if (!dc)
        return;
    // Style and title are copied so that the frame and caption calls do not depend on w;
    // PaintCaption takes a view of the title, which needs a string that outlives the call.
    DWORD style = w->style, ex_style = w->ex_style;
    std::string title = w->title;
    PaintFrame(desktop, dc, style, ex_style, width, height, active);
    PaintCaption(desktop, dc, CaptionPartsFor(style, ex_style, width, height), style, title,
                 active);
    // The window is looked up again instead of reusing w, and without it the scroll bars are left
    // out. The DC is released either way.
    if (Window* still = desktop.Windows().Find(hwnd))
        PaintScrollBars(desktop, dc, *still, width, height);
    ReleaseDC(hwnd, dc);
}

} // namespace desktop
