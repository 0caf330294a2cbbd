// DesktopDescription.cpp: reading the desktop description format.
#include "desktop/scenery/DesktopDescription.h"

#include "desktop/kernel/Text.h"

#include <charconv>

namespace desktop {

namespace {

// One line of the description, filled by SplitWords and then read by position: words[0] is the
// line kind, words[1] the id, and the rest are options for ParseTask or ParseWindowOption.
struct Line {
    std::vector<std::string> words; // a quoted value stays one word, without its quotes
};

// Quotes may open and close inside a word, and they keep blanks and '#' as plain characters:
// title="My #1 file" becomes the single word title=My #1 file. A quote cannot be escaped inside
// quotes. Words are appended, so the caller passes an empty Line.
bool SplitWords(std::string_view text, Line& line, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // A '#' starts a comment only where a word would begin; in a#b it is an ordinary
        // character.
        if (i >= text.size() || text[i] == '#')
            break;
        std::string word;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            if (text[i] == '"') {
                size_t end = text.find('"', i + 1);
                if (end == std::string_view::npos) {
                    error = "unterminated quote";
                    return false;
                }
                // The word goes on after the closing quote, so bare and quoted pieces join, and
                // title="" still yields the word title= with an empty value.
                word.append(text.substr(i + 1, end - i - 1));
                i = end + 1;
            } else {
                word.push_back(text[i++]);
            }
        }
        line.words.push_back(std::move(word));
    }
    return true;
}

// Succeeds only with exactly count numbers: "40,30,400,300" passes for 4, "40,30" does not. A
// minus sign is accepted, but a plus sign, a blank, an empty part or a number too large for int
// fails. After a failure, out may hold the numbers read so far.
bool ParseInts(std::string_view text, std::vector<int>& out, size_t count) {
    out.clear();
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        int value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The pointer test catches trailing characters: "40px" converts to 40 but stops at the
        // 'p', short of the end.
        if (ec != std::errc() || ptr != part.data() + part.size())
            return false;
        out.push_back(value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return out.size() == count;
}

// The caller must have checked that the line has at least two words. The module name is derived
// from the id unless module= replaces it; options may come in any order.
bool ParseTask(const Line& line, TaskDescription& task, std::string& error) {
    task.id = line.words.at(1);
    task.module = UpperAscii(task.id);
    for (size_t i = 2; i < line.words.size(); ++i) {
        const std::string& w = line.words[i];
        if (w.starts_with("module="))
            task.module = UpperAscii(w.substr(7));
        else if (w == "dos")
            task.dos_program = true;
        else if (w == "refuses-end-session")
            task.refuses_end_session = true;
        else {
            error = "unknown task option '" + w + "'";
            return false;
        }
    }
    return true;
}

// The word is cut at its first '=', so title="a=b" has the value a=b. Options with a value are
// matched by key but plain flags by the whole word, which makes hidden=1 an unknown option. A
// repeated option overwrites the earlier one.
bool ParseWindowOption(const std::string& w, WindowDescription& window, std::string& error) {
    size_t eq = w.find('=');
    std::string key = w.substr(0, eq);
    std::string value = eq == std::string::npos ? "" : w.substr(eq + 1);
    if (key == "title") {
        if (!Utf8ToCp1252(value, window.title)) {
            error = "the title has characters that code page 1252 cannot hold";
            return false;
        }
    } else if (key == "class")
        window.class_name = value;
    else if (key == "task")
        window.task = value;
    else if (key == "owner")
        window.owner = value;
    else if (key == "parent")
        window.parent = value;
    else if (key == "icon")
        window.icon = value;
    else if (key == "drag-icon")
        window.drag_icon = value == "none" ? "" : value;
    else if (key == "at") {
        std::vector<int> v;
        if (!ParseInts(value, v, 4)) {
            error = "at= needs x,y,width,height";
            return false;
        }
        window.x = v[0], window.y = v[1], window.width = v[2], window.height = v[3];
        // Zeros are legal coordinates, so this flag, not the numbers, tells CreateAppWindow
        // whether at= was given.
        window.has_position = true;
    } else if (key == "close") {
        if (value == "accept")
            window.close = CloseBehaviour::Accept;
        else if (value == "refuse")
            window.close = CloseBehaviour::Refuse;
        else {
            error = "close= takes accept or refuse";
            return false;
        }
    } else if (w == "hidden")
        window.hidden = true;
    else if (w == "minimized")
        window.minimized = true;
    else if (w == "maximized")
        window.maximized = true;
    else if (w == "topmost")
        window.topmost = true;
    else if (w == "popup")
        window.popup = true;
    else {
        error = "unknown window option '" + w + "'";
        return false;
    }
    return true;
}

} // namespace

// Stops at the first mistake and drops what was parsed before it; an empty text gives an empty
// description. Only the form of each line is checked here. Whether the tasks, windows and icons it
// names exist is left to BuildDesktop.
std::optional<DesktopDescription> ParseDesktopDescription(std::string_view text,
                                                          DescriptionError& error) {
    DesktopDescription result;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so error numbers match the lines of
        // the file, starting at 1.
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        Line line;
        std::string message;
        auto fail = [&](std::string m) {
            error = {number, std::move(m)};
            return std::nullopt;
        };
        if (!SplitWords(raw, line, message))
            return fail(message);
        if (line.words.empty())
            continue;
        // Tested before the kind is looked at, because both branches below read words[1].
        if (line.words.size() < 2)
            return fail("'" + line.words[0] + "' needs a name");
        if (line.words[0] == "task") {
            TaskDescription task;
            if (!ParseTask(line, task, message))
                return fail(message);
            result.tasks.push_back(std::move(task));
        } else if (line.words[0] == "window") {
            WindowDescription window;
            window.id = line.words[1];
            window.line = number;
            for (size_t i = 2; i < line.words.size(); ++i)
                if (!ParseWindowOption(line.words[i], window, message))
                    return fail(message);
            // Checked after the loop, since task= may stand anywhere among the options.
            if (window.task.empty())
                return fail("window '" + window.id + "' needs task=");
            result.windows.push_back(std::move(window));
        } else {
            return fail("unknown line kind '" + line.words[0] + "'");
        }
    }
    return result;
}

} // namespace desktop
