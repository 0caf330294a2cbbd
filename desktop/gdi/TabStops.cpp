// TabStops.cpp: tab stop positions.
#include "desktop/gdi/TabStops.h"

#include <algorithm>

namespace desktop {

TabStops TabStops::Every(int origin, int interval) {
    TabStops tabs;
    tabs.m_origin = origin;
    tabs.m_interval = std::max(interval, 1);
    return tabs;
}

TabStops TabStops::Listed(int origin, int count, const int16_t* stops, int average_char_width,
                          int space_width) {
    if (count <= 0 || !stops)
        return Every(origin, 8 * average_char_width);
    if (count == 1)
        return Every(origin, stops[0] > 0 ? stops[0] : 8 * average_char_width);
    TabStops tabs;
    tabs.m_origin = origin;
    tabs.m_stops.assign(stops, stops + count);
    tabs.m_space_width = std::max(space_width, 1);
    return tabs;
}

int TabStops::Next(int x) const {
    int relative = x - m_origin;
    if (m_interval > 0) {
        int steps = relative < 0 ? 0 : relative / m_interval + 1;
        return m_origin + steps * m_interval;
    }
    for (int stop : m_stops)
        if (stop > relative)
            return m_origin + stop;
    return x + m_space_width;
}

} // namespace desktop
