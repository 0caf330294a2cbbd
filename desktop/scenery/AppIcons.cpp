// AppIcons.cpp: pictures for the icons of simulated applications, drawn from boxes, discs and
// pixel text so that each is told apart at a glance: a ruled pad, a clock face, a filing
// cabinet, a palette with a brush, two cards, a calculator, a written page, a DOS prompt and a
// plain window.
#include "desktop/scenery/AppIcons.h"

#include "desktop/gdi/IconCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace desktop {

namespace {

constexpr int side = 32;
constexpr uint32_t black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, green = 0x008000;
constexpr uint32_t navy = 0x000080, blue = 0x0000FF, grey = 0x808080, silver = 0xC0C0C0;
constexpr uint32_t yellow = 0xFFFF00, olive = 0x808000, tan = 0xE0C080;
constexpr uint32_t lime = 0x00FF00, maroon = 0x800000;

using Canvas = IconCanvas;

IconObject Notepad() {
    Canvas c;
    c.Framed(5, 4, 27, 31, white);
    for (int y = 10; y < 29; y += 3)
        c.Box(7, y, 25, y + 1, blue); // the ruling
    c.Box(9, 6, 10, 30, red);         // the margin
    for (int x = 7; x < 26; x += 3)
        c.Box(x, 1, x + 2, 6, black); // the spiral binding
    return c.Done();
}

IconObject Clock() {
    Canvas c;
    c.Disc(16, 16, 15, white);
    for (int hour = 0; hour < 12; ++hour) {
        double a = hour * 3.14159265 / 6;
        int x = static_cast<int>(std::lround(16 + 11.5 * std::sin(a) - 0.5));
        int y = static_cast<int>(std::lround(16 - 11.5 * std::cos(a) - 0.5));
        c.Box(x, y, x + (hour % 3 == 0 ? 2 : 1), y + (hour % 3 == 0 ? 2 : 1), navy);
    }
    c.Line(16, 16, 16, 7, black);  // minute hand at twelve
    c.Line(16, 16, 22, 19, black); // hour hand past four
    c.Disc(16.5, 16.5, 1.8, red);
    return c.Done();
}

IconObject Cabinet() {
    Canvas c;
    c.Framed(6, 1, 26, 31, olive);
    for (int top : {3, 12, 21}) {
        c.Framed(8, top, 24, top + 8, yellow);
        c.Box(13, top + 3, 19, top + 5, black); // the handle
    }
    return c.Done();
}

IconObject Paint() {
    Canvas c;
    for (int y = 0; y < side; ++y) // the palette: an oval board
        for (int x = 0; x < side; ++x) {
            double ex = (x + 0.5 - 15) / 14, ey = (y + 0.5 - 18) / 11;
            double e = ex * ex + ey * ey;
            if (e <= 1)
                c.Set(x, y, e > 0.86 ? black : tan);
        }
    c.Disc(10, 22, 3, white); // the thumb hole
    const std::array<std::pair<std::pair<int, int>, uint32_t>, 5> blobs = {
        {{{8, 14}, red}, {{13, 11}, blue}, {{19, 11}, lime}, {{24, 15}, yellow}, {{21, 22}, navy}}};
    for (const auto& [at, color] : blobs)
        c.Box(at.first - 1, at.second - 1, at.first + 2, at.second + 2, color);
    c.Line(30, 1, 17, 18, maroon); // the brush
    c.Line(31, 2, 18, 19, maroon);
    c.Box(15, 18, 19, 22, black);
    return c.Done();
}

IconObject Cards() {
    Canvas c;
    c.Framed(2, 2, 20, 28, navy); // the back of a card
    c.Box(4, 4, 18, 26, blue);
    c.Framed(11, 5, 30, 31, white); // the ace of hearts over it
    c.Stamp({".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."}, 17, 14, red);
    c.Stamp({".#.", "#.#", "###", "#.#", "#.#"}, 13, 7, red); // its corner's A
    return c.Done();
}

IconObject Calculator() {
    Canvas c;
    c.Framed(5, 1, 27, 31, silver);
    c.Framed(8, 3, 24, 10, green); // the display
    c.Stamp({"###", "..#", ".##", "..#", "###"}, 19, 4, lime);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            int x = 8 + col * 4, y = 12 + row * 4 + (row > 0 ? 1 : 0);
            c.Box(x, y, x + 3, y + 3, col == 3 ? red : black);
        }
    return c.Done();
}

IconObject Write() {
    Canvas c;
    c.Framed(4, 2, 24, 31, white);
    c.Stamp({"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}, 7, 5, navy); // a big W
    for (int y = 13; y < 29; y += 3)
        c.Box(7, y, y == 28 ? 15 : 21, y + 1, black);
    c.Line(29, 8, 19, 26, black); // the pen
    c.Line(30, 9, 20, 27, olive);
    c.Line(31, 10, 21, 28, black);
    c.Set(19, 28, black);
    return c.Done();
}

IconObject Dos() {
    Canvas c;
    c.Framed(1, 3, 31, 27, silver); // the monitor
    c.Box(3, 5, 29, 23, black);
    c.Stamp({"###...#...#..", "#...#.#....#.", "#......#....#", "#...#...#..#.", "###.....#.#.."},
            6, 8, silver);          // C:\>
    c.Box(5, 16, 9, 17, silver);    // the cursor
    c.Framed(10, 27, 22, 31, grey); // the stand
    return c.Done();
}

IconObject Generic() {
    Canvas c;
    c.Framed(2, 4, 30, 28, white);
    c.Box(3, 5, 29, 10, navy);
    c.Box(3, 5, 8, 10, silver); // the system menu box
    c.Box(4, 7, 7, 8, black);
    return c.Done();
}

} // namespace

std::optional<IconObject> AppIconPicture(std::string_view name) {
    using Painter = IconObject (*)();
    static constexpr std::array<std::pair<std::string_view, Painter>, 9> pictures = {{
        {"notepad", Notepad},
        {"clock", Clock},
        {"cabinet", Cabinet},
        {"paint", Paint},
        {"cards", Cards},
        {"calculator", Calculator},
        {"write", Write},
        {"dos", Dos},
        {"generic", Generic},
    }};
    for (const auto& [known, paint] : pictures)
        if (known == name)
            return paint();
    return std::nullopt;
}

} // namespace desktop
