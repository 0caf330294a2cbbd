// TaskListBoxTest.cpp: the whole program with scripted input: what the task list's lines read,
// selecting by a title's first letter, and the popup menu with its check marks and sort orders.
#include "resources/ResourceIds.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

// Lines in Z order: Notepad, Clock, Notes (the last created is in front).
constexpr const char* n_c_n = R"(
task t3 module=NOTES
task t2 module=CLOCK
task t1 module=NOTEPAD
window w3 task=t3 title="Notes"
window w2 task=t2 title="Clock"
window w1 task=t1 title="Notepad"
)";

void RightClickLine(InputScript& script, int line) {
    script.Click([line] { return LinePoint(TaskListBox(), line); }, desktop::MouseButton::Right);
}

// Typing a letter selects, alone, the next line after the current one whose title begins with
// it, else the first from the top; a letter that begins no title changes nothing, silently.
TEST(TaskListBoxTest, TypingSelectsTheNextTitleWithThatLetter) {
    struct Case {
        const char* name;
        bool icons;
        int current;  // the line clicked first
        char typed;   // what the key types
        int expected; // the line selected afterwards, alone
    };
    const Case cases[] = {
        {"n after 0", false, 0, 'n', 2},
        {"N after 2 wraps", false, 2, 'N', 0},
        {"c from 2", false, 2, 'c', 1},
        {"n after 1", false, 1, 'n', 2},
        {"no match", false, 1, 'x', 1},
        {"digit, no match", false, 2, '7', 2},
        {"icon form, n after 0", true, 0, 'n', 2},
        {"icon form, N after 2", true, 2, 'N', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDesktop fresh;
        BuildApps(n_c_n);
        WriteIni(std::string("[Plenwick]\nShowIcons=") + (c.icons ? "1\n" : "0\n"));
        InputScript script(fresh.Desk());
        script.Click([&] { return LinePoint(TaskListBox(), c.current); });
        script.Then([&] {
            EXPECT_EQ(SelectedLines(TaskListBox()), std::vector<int>{c.current});
            fresh.Desk().Beeps().clear();
        });
        WORD key = c.typed >= 'a' ? static_cast<WORD>(c.typed - 32) : static_cast<WORD>(c.typed);
        if (c.typed >= 'A' && c.typed <= 'Z')
            script.Shift(key, static_cast<uint8_t>(c.typed));
        else
            script.Key(key, static_cast<uint8_t>(c.typed));
        script.Then([&] {
            EXPECT_EQ(SelectedLines(TaskListBox()), std::vector<int>{c.expected});
            EXPECT_EQ(SendMessage(TaskListBox(), LB_GETCURSEL, 0, 0), c.expected);
            EXPECT_TRUE(fresh.Desk().Beeps().empty());
        });
        script.Key(VK_ESCAPE);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

// Letters are compared with the titles, not the lines: the mark and tab of the text form with
// invisible windows play no part, hidden lines count, and accented letters match only
// themselves.
TEST(TaskListBoxTest, TypingComparesTitlesWithTheirMarksAndAccents) {
    struct Case {
        uint8_t typed;
        int expected; // from the line clicked, 0
    };
    // Lines: " \tOmega", "¤\t\xC4rger" (hidden, Ä), " \t\xE4hnlich" (ä), " \tOtto"
    const Case cases[] = {{'o', 3}, {0xC4, 1}, {0xE4, 2}, {' ', 0}, {0xA4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        FreshDesktop fresh;
        BuildApps(R"(
task t4 module=OTTO
task t3 module=AEHNLICH
task t2 module=AERGER
task t1 module=OMEGA
window w4 task=t4 title="Otto"
window w3 task=t3 title="ähnlich"
window w2 task=t2 title="Ärger" hidden
window w1 task=t1 title="Omega"
)");
        WriteIni("[Plenwick]\nShowIcons=0\nShowInvisible=1\n");
        InputScript script(fresh.Desk());
        script.Then([] {
            EXPECT_EQ(ListTexts(TaskListBox()),
                      (std::vector<std::string>{" \tOmega", "\xA4\t\xC4rger", " \t\xE4hnlich",
                                                " \tOtto"}));
        });
        script.Key(0xDF, c.typed); // a key of the OEM range, for any character
        script.Then([&] { EXPECT_EQ(SelectedLines(TaskListBox()), std::vector<int>{c.expected}); });
        script.Key(VK_ESCAPE);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

// The text form's lines: titles alone, or with invisible windows shown a mark (space or ¤), a
// tab and the title; the check box switches between the two and keeps the profile as it was.
TEST(TaskListBoxTest, TextFormLinesAndTheirMarks) {
    FreshDesktop fresh;
    BuildApps(R"(
task th module=HIDDEN
task ta module=ALPHA
window h task=th title="Hidden Tool" hidden
window a task=ta title="Alpha"
)");
    WriteIni("[Plenwick]\nShowIcons=0\n");
    InputScript script(fresh.Desk());
    script.Then([] { EXPECT_EQ(ListTexts(TaskListBox()), std::vector<std::string>{"Alpha"}); });
    script.ClickItem(IDC_SHOWINVISIBLE);
    script.Then([] {
        EXPECT_EQ(ListTexts(TaskListBox()),
                  (std::vector<std::string>{" \tAlpha", "\xA4\tHidden Tool"}));
        EXPECT_EQ(SelectedLines(TaskListBox()), std::vector<int>{0});
    });
    script.ClickItem(IDC_SHOWINVISIBLE);
    script.Then([] { EXPECT_EQ(ListTexts(TaskListBox()), std::vector<std::string>{"Alpha"}); });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(IniValue("ShowInvisible"), std::nullopt);
}

// Whether the 32 x 32 pixels at (x, y) of a DC are the icon drawn over the background.
bool ShowsIcon(HDC dc, int16_t x, int16_t y, HICON icon, COLORREF background) {
    HDC screen = GetDC(0);
    HDC reference = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(0, screen);
    HGDIOBJ old = SelectObject(reference, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, 32, 32};
    FillRect(reference, &all, brush);
    DeleteObject(brush);
    DrawIcon(reference, 0, 0, icon);
    bool same = true;
    for (int16_t dy = 0; dy < 32 && same; ++dy)
        for (int16_t dx = 0; dx < 32 && same; ++dx)
            same = GetPixel(dc, static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy)) ==
                   GetPixel(reference, dx, dy);
    SelectObject(reference, old);
    DeleteObject(bitmap);
    DeleteDC(reference);
    return same;
}

// Whether any pixel of a box differs from the background.
bool HasInk(HDC dc, RECT box, COLORREF background) {
    for (int16_t y = box.top; y < box.bottom; ++y)
        for (int16_t x = box.left; x < box.right; ++x)
            if (GetPixel(dc, x, y) != background)
                return true;
    return false;
}

// The icon form draws each window's icon: its class's, else the one it answers for dragging,
// else the system's icon 32647; with invisible windows shown, every line is indented by the
// width of the mark, which hidden windows' lines show.
TEST(TaskListBoxTest, IconFormLinesShowTheWindowsIconsAndTheMark) {
    FreshDesktop fresh;
    auto built = BuildApps(R"(
task th module=HIDDEN
task tn module=PLAIN
task tt module=TEA
task tc module=CALC
window h task=th title="Hidden" hidden icon=calculator
window n task=tn title="Plain"
window t task=tt title="Tea" drag-icon=clock
window c task=tc title="Calc" icon=calculator
)");
    WriteIni("[Plenwick]\nShowInvisible=1\n");
    InputScript script(fresh.Desk());
    script.Then([&] {
        HWND box = TaskListBox();
        ASSERT_EQ(SendMessage(box, LB_GETCOUNT, 0, 0), 4); // Calc, Tea, Plain, Hidden
        HDC dc = GetDC(box);
        HGDIOBJ old_font =
            SelectObject(dc, static_cast<HGDIOBJ>(SendMessage(box, WM_GETFONT, 0, 0)));
        int16_t indent = static_cast<int16_t>(LOWORD(GetTextExtent(dc, "\xA4", 1)) + 4);
        WNDCLASS calc{};
        GetClassInfo(static_cast<HINSTANCE>(GetWindowTask(built.windows["c"])), "SimulatedApp",
                     &calc);
        HICON tea = static_cast<HICON>(SendMessage(built.windows["t"], WM_QUERYDRAGICON, 0, 0));
        HICON system = LoadIcon(GetModuleHandle("USER"), MAKEINTRESOURCE(32647));
        ASSERT_NE(calc.hIcon, 0);
        ASSERT_NE(tea, 0);
        struct Line {
            HICON icon;
            COLORREF background;
            bool mark;
        };
        COLORREF window = GetSysColor(COLOR_WINDOW), highlight = GetSysColor(COLOR_HIGHLIGHT);
        const Line lines[] = {{calc.hIcon, highlight, false},
                              {tea, window, false},
                              {system, window, false},
                              {calc.hIcon, window, true}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            RECT item{};
            SendMessage(box, LB_GETITEMRECT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(&item));
            EXPECT_TRUE(ShowsIcon(dc, static_cast<int16_t>(indent + 1),
                                  static_cast<int16_t>(item.top + 1), lines[i].icon,
                                  lines[i].background));
            RECT mark_box{item.left, item.top, static_cast<int16_t>(indent), item.bottom};
            EXPECT_EQ(HasInk(dc, mark_box, lines[i].background), lines[i].mark);
        }
        EXPECT_FALSE(ShowsIcon(dc, static_cast<int16_t>(indent + 1), 1, system, highlight));
        SelectObject(dc, old_font);
        ReleaseDC(box, dc);
    });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
}

// The popup menu's check marks: the defaults (181, 185) and the current states (120, 121) each
// show their own value; SortTasks and PlaceInvisible mark the item 190 or 193 plus their value,
// whichever item that is. The right click leaves the selection as it was.
TEST(TaskListBoxTest, MenuCheckMarksShowDefaultsAndCurrentStates) {
    struct Case {
        const char* name;
        const char* ini;
        bool tick_120; // click check box 120 before opening the menu
        std::vector<UINT> checked;
    };
    const Case cases[] = {
        {"defaults", "", false, {180, 189, 190, 193}},
        {"current differs from default",
         "ShowInvisible=1\nArrangeOnlySelected=1\n",
         true,
         {121, 181, 185, 180, 189, 190, 193}},
        {"current only", "ShowIcons=0\nUsePatternInDialogs=0\n", true, {120, 190, 193}},
        {"the other toggles",
         "ShowFullDialog=1\nMinimizeOthers=1\nCloseOnlyIfSwitchingTasks=1\nSavePosition=1\n",
         false,
         {182, 183, 186, 184, 180, 189, 190, 193}},
        {"sort and place in range", "SortTasks=2\nPlaceInvisible=1\n", false, {180, 189, 192, 194}},
        {"sort 3 marks place 193", "SortTasks=3\nPlaceInvisible=2\n", false, {180, 189, 193, 195}},
        {"sort -1 marks the pattern item",
         "SortTasks=-1\nUsePatternInDialogs=0\n",
         false,
         {180, 189, 193}},
        {"out of every range", "SortTasks=40\nPlaceInvisible=-90\n", false, {180, 189}},
    };
    const UINT every_checkable[] = {120, 121, 180, 181, 182, 183, 184, 185,
                                    186, 189, 190, 191, 192, 193, 194, 195};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDesktop fresh;
        BuildApps(n_c_n);
        WriteIni(std::string("[Plenwick]\n") + c.ini);
        InputScript script(fresh.Desk());
        script.Click([] { return LinePoint(TaskListBox(), 1); });
        if (c.tick_120)
            script.ClickItem(IDC_SHOWINVISIBLE).Click([] { return LinePoint(TaskListBox(), 1); });
        RightClickLine(script, 2);
        script.Then([&] {
            std::vector<HWND> menus = OpenMenuWindows();
            ASSERT_EQ(menus.size(), 1u);
            HMENU menu = MenuOfWindow(menus[0]);
            for (UINT id : every_checkable) {
                bool expected =
                    std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
                EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED,
                          expected ? MF_CHECKED : 0u)
                    << id;
            }
            EXPECT_EQ(SelectedLines(TaskListBox()), std::vector<int>{1});
        });
        script.Key(VK_ESCAPE).Key(VK_ESCAPE);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

// The menu opens where the right button was pressed, and a command chosen from it acts on the
// selection that the right click left alone.
TEST(TaskListBoxTest, MenuCommandActsOnTheSelectionAsItWas) {
    FreshDesktop fresh;
    auto built = BuildApps(n_c_n);
    InputScript script(fresh.Desk());
    POINT clicked{};
    script.Click([] { return LinePoint(TaskListBox(), 2); }); // Notes
    script.Click(
        [&] {
            clicked = LinePoint(TaskListBox(), 0);
            return clicked;
        },
        desktop::MouseButton::Right);
    script.Then([&] {
        // The menu hangs from the cursor, centred on it.
        std::vector<HWND> menus = OpenMenuWindows();
        ASSERT_EQ(menus.size(), 1u);
        RECT r{};
        GetWindowRect(menus[0], &r);
        EXPECT_EQ(r.left + (r.right - r.left) / 2, clicked.x);
        EXPECT_EQ(r.top, clicked.y);
        EXPECT_EQ(SelectedLines(TaskListBox()), std::vector<int>{2});
    });
    script.Key('M', 'm'); // &Minimize task(s)
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(IsIconic(built.windows["w3"]));
    EXPECT_FALSE(IsIconic(built.windows["w1"]));
    EXPECT_FALSE(IsIconic(built.windows["w2"]));
}

// A sort order or placement chosen from the menu rebuilds the list at once, saves the setting,
// and selects the first line.
TEST(TaskListBoxTest, SortFromTheMenuRebuildsTheListWithTheFirstLineSelected) {
    struct Case {
        char submenu; // in Options: Sort &tasks..., P&lace invisible tasks...
        char item;
        const char* key;
        const char* value;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {'t', 'a', "SortTasks", "1", {"Clock", "Notepad", "Notes"}},
        {'t', 'r', "SortTasks", "2", {"Notes", "Notepad", "Clock"}},
        {'l', 'e', "PlaceInvisible", "2", {"Notepad", "Notes", "Clock"}},
        {'l', 'b', "PlaceInvisible", "1", {"Clock", "Notepad", "Notes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        FreshDesktop fresh;
        auto built = BuildApps(n_c_n);
        ShowWindow(built.windows["w2"], SW_HIDE); // Clock is invisible
        WriteIni("[Plenwick]\nShowIcons=0\nShowInvisible=1\n");
        InputScript script(fresh.Desk());
        script.Then([] {
            EXPECT_EQ(ListTexts(TaskListBox()),
                      (std::vector<std::string>{" \tNotepad", "\xA4\tClock", " \tNotes"}));
        });
        script.Click([] { return LinePoint(TaskListBox(), 2); });
        RightClickLine(script, 1);
        script.Key('P', 'p')
            .Key(static_cast<WORD>(std::toupper(c.submenu)), static_cast<uint8_t>(c.submenu))
            .Key(static_cast<WORD>(std::toupper(c.item)), static_cast<uint8_t>(c.item));
        script.Then([&] {
            std::vector<std::string> titles;
            for (const std::string& line : ListTexts(TaskListBox()))
                titles.push_back(line.substr(2)); // past the mark and the tab
            EXPECT_EQ(titles, c.lines);
            EXPECT_EQ(SelectedLines(TaskListBox()), std::vector<int>{0});
            EXPECT_EQ(IniValue(c.key), c.value);
        });
        script.Key(VK_ESCAPE);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

} // namespace
