// TextLayout.cpp: line breaking and placement of DrawText.
#include "desktop/gdi/TextLayout.h"

#include "desktop/gdi/TabStops.h"
#include "desktop/gdi/TextPainter.h"
#include "platform/Painting.h"

#include <algorithm>
#include <optional>

namespace desktop {

namespace {

struct Settings {
    const Font& font;
    UINT format;
    std::optional<TabStops> tabs; // measuring from 0
};

int WidthOf(const Settings& settings, std::string_view text) {
    return TextAdvance(settings.font, text, 0, settings.tabs ? &*settings.tabs : nullptr);
}

// Takes out the '&' of mnemonics: "&x" draws x underlined, "&&" draws one '&', and a '&' at the
// end draws nothing.
LaidOutLine StripPrefixes(std::string_view text, bool prefixes) {
    LaidOutLine line;
    if (!prefixes) {
        line.text = std::string(text);
        return line;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            line.text.push_back(text[i]);
            continue;
        }
        if (++i == text.size())
            break;
        if (text[i] != '&')
            line.underlined.push_back(line.text.size());
        line.text.push_back(text[i]);
    }
    return line;
}

// The piece [begin, end) of a line, with its mnemonics.
LaidOutLine Piece(const LaidOutLine& line, size_t begin, size_t end) {
    LaidOutLine piece;
    piece.text = line.text.substr(begin, end - begin);
    for (size_t at : line.underlined)
        if (at >= begin && at < end)
            piece.underlined.push_back(at - begin);
    return piece;
}

// Breaks a line between words so that each piece fits the width; a word wider than the width
// stays whole on a line of its own, and the spaces at a break are dropped.
void WrapLine(const Settings& settings, const LaidOutLine& line, int width,
              std::vector<LaidOutLine>& out) {
    const std::string& s = line.text;
    size_t start = 0;
    do {
        size_t end = std::string::npos, i = start;
        while (i < s.size()) {
            size_t word_end = s.find(' ', i);
            word_end = word_end == std::string::npos ? s.size() : word_end;
            if (end != std::string::npos &&
                WidthOf(settings, std::string_view(s).substr(start, word_end - start)) > width)
                break;
            end = word_end;
            i = s.find_first_not_of(' ', word_end);
            i = i == std::string::npos ? s.size() : i;
        }
        if (i >= s.size())
            end = s.size();
        out.push_back(Piece(line, start, end));
        start = i;
    } while (start < s.size());
}

std::vector<std::string_view> HardLines(std::string_view text, bool single_line) {
    std::vector<std::string_view> lines;
    if (single_line) {
        lines.push_back(text);
        return lines;
    }
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

UINT DrawTextFlags(UINT format) {
    return (format & DT_TABSTOP) ? (format & 0xFF) : format;
}

TextLayout LayOutText(const Font& font, std::string_view text, UINT format, const Box& rect) {
    const FontMetrics& metrics = font.Metrics();
    UINT flags = DrawTextFlags(format);
    TextLayout layout;
    Settings settings{font, flags, std::nullopt};
    if (flags & DT_EXPANDTABS) {
        int characters = (format & DT_TABSTOP) ? (format >> 8) & 0xFF : 8;
        layout.tab_interval = std::max(characters * metrics.ave_char_width, 1);
        settings.tabs = TabStops::Every(0, layout.tab_interval);
    }
    bool single = (flags & DT_SINGLELINE) != 0;
    for (std::string_view hard : HardLines(text, single)) {
        LaidOutLine line = StripPrefixes(hard, !(flags & DT_NOPREFIX));
        if ((flags & DT_WORDBREAK) && !single)
            WrapLine(settings, line, rect.right - rect.left, layout.lines);
        else
            layout.lines.push_back(std::move(line));
    }
    layout.line_height =
        metrics.height + ((flags & DT_EXTERNALLEADING) ? metrics.external_leading : 0);
    layout.height = layout.line_height * static_cast<int>(layout.lines.size());
    int top = rect.top;
    // Vertical placement applies to single lines only, as in Windows.
    if (single && (flags & DT_VCENTER))
        top = (rect.top + rect.bottom - layout.line_height) / 2;
    else if (single && (flags & DT_BOTTOM))
        top = rect.bottom - layout.line_height;
    for (LaidOutLine& line : layout.lines) {
        line.width = WidthOf(settings, line.text);
        layout.width = std::max(layout.width, line.width);
        line.top = top;
        top += layout.line_height;
        if (flags & DT_CENTER)
            line.x = (rect.left + rect.right - line.width) / 2;
        else if (flags & DT_RIGHT)
            line.x = rect.right - line.width;
        else
            line.x = rect.left;
    }
    return layout;
}

} // namespace desktop
