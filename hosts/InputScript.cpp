// InputScript.cpp: reading input scripts.
#include "hosts/InputScript.h"

#include "desktop/kernel/Text.h"
#include "platform/Messages.h"

#include <charconv>
#include <map>

namespace hosts {

namespace {

struct KeyName {
    WORD vk;
    uint8_t character;
};

const std::map<std::string, KeyName>& KeyNames() {
    static const std::map<std::string, KeyName> names = {
        {"TAB", {VK_TAB, '\t'}},     {"ENTER", {VK_RETURN, '\r'}}, {"RETURN", {VK_RETURN, '\r'}},
        {"ESCAPE", {VK_ESCAPE, 27}}, {"ESC", {VK_ESCAPE, 27}},     {"SPACE", {VK_SPACE, ' '}},
        {"UP", {VK_UP, 0}},          {"DOWN", {VK_DOWN, 0}},       {"LEFT", {VK_LEFT, 0}},
        {"RIGHT", {VK_RIGHT, 0}},    {"HOME", {VK_HOME, 0}},       {"END", {VK_END, 0}},
        {"PAGEUP", {VK_PRIOR, 0}},   {"PAGEDOWN", {VK_NEXT, 0}},   {"DELETE", {VK_DELETE, 0}},
        {"BACKSPACE", {VK_BACK, 8}}, {"INSERT", {VK_INSERT, 0}},   {"F1", {VK_F1, 0}},
        {"F4", {VK_F4, 0}},          {"F10", {VK_F10, 0}},
    };
    return names;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size() || line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            word =
                std::string(line.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
            i = end == std::string_view::npos ? line.size() : end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word.push_back(line[i++]);
        }
        words.push_back(word);
    }
    return words;
}

bool Number(const std::string& word, int& value) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && p == word.data() + word.size();
}

bool Point(const std::vector<std::string>& w, size_t at, POINT& p) {
    int x = 0, y = 0;
    if (w.size() < at + 2 || !Number(w[at], x) || !Number(w[at + 1], y))
        return false;
    p = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    return true;
}

// Takes the modifiers off the front of a word ("Ctrl+Shift+" of "Ctrl+Shift+click") into the
// step; false when one of them is no modifier.
bool Modifiers(std::string& rest, ScriptStep& step) {
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 >= rest.size())
            return true;
        std::string modifier = desktop::UpperAscii(rest.substr(0, plus));
        if (modifier == "SHIFT")
            step.shift = true;
        else if (modifier == "CTRL")
            step.control = true;
        else if (modifier == "ALT")
            step.alt = true;
        else
            return false;
        rest = rest.substr(plus + 1);
    }
}

// "Shift+Tab", "Alt+X", "a": modifiers, then a key name or one character.
bool Key(const std::string& word, ScriptStep& step) {
    std::string rest = word;
    if (!Modifiers(rest, step))
        return false;
    auto it = KeyNames().find(desktop::UpperAscii(rest));
    if (it != KeyNames().end()) {
        step.virtual_key = it->second.vk;
        step.character = it->second.character;
        return true;
    }
    std::string single;
    if (!desktop::Utf8ToCp1252(rest, single) || single.size() != 1)
        return false;
    uint8_t c = static_cast<uint8_t>(single[0]);
    char upper = desktop::UpperAscii(single)[0];
    bool has_key = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
    step.virtual_key = has_key ? static_cast<WORD>(upper) : 0xFF; // 0xFF: no key of its own
    step.character = step.shift && c >= 'a' && c <= 'z' ? static_cast<uint8_t>(upper) : c;
    return true;
}

} // namespace

std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text, ScriptError& error) {
    std::vector<ScriptStep> steps;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        std::vector<std::string> w = Words(line);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& message) {
            error = {number, message};
            return std::nullopt;
        };
        ScriptStep step;
        step.line = number;
        std::string verb = w[0];
        using K = ScriptStep::Kind;
        // Clicks may be made with keys held: "Ctrl+click", "Shift+click".
        if (verb.find('+') != std::string::npos) {
            std::string bare = verb;
            if (Modifiers(bare, step) && !step.alt &&
                (bare == "click" || bare == "rclick" || bare == "dblclick"))
                verb = bare;
            else
                return fail("unknown step '" + verb + "'");
        }
        if (verb == "move" || verb == "click" || verb == "rclick" || verb == "dblclick") {
            step.kind = verb == "move"     ? K::Move
                        : verb == "click"  ? K::Click
                        : verb == "rclick" ? K::RightClick
                                           : K::DoubleClick;
            if (!Point(w, 1, step.point))
                return fail(verb + " needs x and y");
            steps.push_back(step);
        } else if (verb == "drag") {
            step.kind = K::Drag;
            if (!Point(w, 1, step.point) || !Point(w, 3, step.to))
                return fail("drag needs x1 y1 x2 y2");
            steps.push_back(step);
        } else if (verb == "key") {
            if (w.size() < 2)
                return fail("key needs at least one key");
            for (size_t i = 1; i < w.size(); ++i) {
                ScriptStep key = step;
                key.kind = K::Key;
                if (!Key(w[i], key))
                    return fail("unknown key '" + w[i] + "'");
                steps.push_back(key);
            }
        } else if (verb == "wait") {
            // Several titles: whichever appears (one script for editions in other languages).
            step.kind = K::Wait;
            if (w.size() < 2)
                return fail("wait needs at least one quoted title");
            for (size_t i = 1; i < w.size(); ++i) {
                std::string title;
                if (!desktop::Utf8ToCp1252(w[i], title))
                    return fail("the text has characters that code page 1252 cannot hold");
                step.titles.push_back(title);
            }
            steps.push_back(step);
        } else if (verb == "type" || verb == "screenshot") {
            step.kind = verb == "type" ? K::Type : K::Screenshot;
            if (w.size() != 2)
                return fail(verb + " needs one quoted text");
            if (step.kind == K::Screenshot)
                step.text = w[1];
            else if (!desktop::Utf8ToCp1252(w[1], step.text))
                return fail("the text has characters that code page 1252 cannot hold");
            steps.push_back(step);
        } else if (verb == "pause") {
            step.kind = K::Pause;
            if (w.size() != 2 || !Number(w[1], step.milliseconds) || step.milliseconds < 0)
                return fail("pause needs milliseconds");
            steps.push_back(step);
        } else {
            return fail("unknown step '" + verb + "'");
        }
    }
    return steps;
}

} // namespace hosts
