// SystemIcons.cpp: our own pictures for the system icons, drawn from shapes and pixel text:
// a window with a blue caption (application), a red stop sign with a white X (hand), white
// balloons with a blue "?" (question) and a blue "i" (asterisk), a yellow triangle with a black
// "!" (exclamation), and a framed window with its caption buttons (a window with no icon).
#include "desktop/gdi/SystemIcons.h"

#include "desktop/gdi/IconCanvas.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace desktop {

namespace {

constexpr uint32_t black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, yellow = 0xFFFF00;
constexpr uint32_t navy = 0x000080, blue = 0x0000FF, grey = 0x808080, light_grey = 0xC0C0C0;

using IconPainter = IconCanvas;

void Window(IconPainter& p, int left, int top, int right, int bottom, int caption) {
    p.Box(left, top, right, bottom, black);
    p.Box(left + 1, top + 1, right - 1, top + 1 + caption, navy);
    p.Box(left + 1, top + 2 + caption, right - 1, bottom - 1, white);
}

IconObject Application() {
    IconPainter p;
    Window(p, 2, 4, 30, 28, 5);
    p.Box(3, 5, 8, 10, light_grey); // the system menu box
    p.Box(4, 7, 7, 8, black);
    return p.Done();
}

IconObject Hand() {
    IconPainter p;
    p.Shape(
        [](double x, double y) {
            double dx = std::abs(x - 16), dy = std::abs(y - 16);
            return dx <= 15 && dy <= 15 && dx + dy <= 21.5;
        },
        red);
    p.Shape(
        [](double x, double y) {
            double dx = x - 16, dy = y - 16;
            bool near = std::abs(dx) <= 7.5 && std::abs(dy) <= 7.5;
            return near && (std::abs(dx - dy) <= 2.2 || std::abs(dx + dy) <= 2.2);
        },
        white);
    return p.Done();
}

bool InBalloon(double x, double y) {
    double ex = (x - 16) / 15, ey = (y - 13) / 12;
    if (ex * ex + ey * ey <= 1)
        return true;
    // The tail, a triangle below the left of the balloon.
    return y >= 20 && y <= 31 && x >= 6 && x - 6 <= (31 - y) * 0.9 && x >= 6 + (y - 20) * 0.1;
}

IconObject Question() {
    IconPainter p;
    p.Shape(InBalloon, white);
    p.Stamp({"..####..", ".######.", "###..###", "##....##", "......##", ".....###", "....###.",
             "...###..", "...##...", "...##...", "........", "...##...", "...##..."},
            12, 6, blue);
    return p.Done();
}

IconObject Asterisk() {
    IconPainter p;
    p.Shape(InBalloon, white);
    p.Stamp(
        {".###.", ".###.", ".....", "####.", ".###.", ".###.", ".###.", ".###.", ".###.", "#####"},
        14, 8, blue);
    return p.Done();
}

IconObject Exclamation() {
    IconPainter p;
    p.Shape(
        [](double x, double y) {
            return y >= 1 && y <= 30 && std::abs(x - 16) <= (y - 1) * 15.0 / 29.0 + 0.5;
        },
        yellow);
    p.Stamp({".##.", "####", "####", "####", "####", ".##.", ".##.", ".##.", ".##.", "....", ".##.",
             "####", ".##."},
            14, 11, black);
    return p.Done();
}

IconObject GenericWindow() {
    IconPainter p;
    p.Box(1, 2, 31, 30, black);
    p.Box(2, 3, 30, 29, light_grey); // the sizing border
    p.Box(3, 4, 29, 28, black);
    p.Box(4, 5, 28, 9, navy);
    p.Box(4, 5, 8, 9, light_grey); // system menu box, minimise and maximise buttons
    p.Box(5, 6, 7, 7, black);
    p.Box(20, 5, 24, 9, light_grey);
    p.Box(24, 5, 28, 9, light_grey);
    p.Stamp({"###", ".#."}, 21, 6, black);
    p.Stamp({".#.", "###"}, 25, 6, black);
    p.Box(4, 10, 28, 27, white);
    for (int y : {12, 15, 18, 21})
        p.Box(6, y, y == 21 ? 17 : 25, y + 1, grey);
    return p.Done();
}

} // namespace

std::optional<IconObject> SystemIconPicture(int id) {
    switch (id) {
    case 32512:
        return Application();
    case 32513:
        return Hand();
    case 32514:
        return Question();
    case 32515:
        return Exclamation();
    case 32516:
        return Asterisk();
    case OEM_WINDOW_ICON:
        return GenericWindow();
    default:
        return std::nullopt;
    }
}

} // namespace desktop
