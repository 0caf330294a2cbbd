// TabStops.h: where tab characters move the pen, for tabbed text and DrawText.
#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

class TabStops {
  public:
    // A stop every interval pixels from origin.
    static TabStops Every(int origin, int interval);
    // As TabbedTextOut takes them: no stops, every 8 average characters; one, a stop every that
    // many pixels; more, at those positions (from origin). Past the last listed stop a tab moves
    // the pen by the width of a space (Windows leaves this undocumented).
    static TabStops Listed(int origin, int count, const int16_t* stops, int average_char_width,
                           int space_width);

    // Where a tab at pen position x moves the pen: the first stop beyond x.
    int Next(int x) const;

  private:
    int m_origin = 0;
    int m_interval = 0;       // > 0: repeating stops
    std::vector<int> m_stops; // listed stops, relative to the origin
    int m_space_width = 0;
};

} // namespace desktop
