// WindowLookTest.cpp: frames, captions, icons, backgrounds and the system menu, in pixels.
#include "desktop/menus/SystemMenu.h"
#include "desktop/messages/Input.h"
#include "desktop/messages/Messaging.h"
#include "desktop/nonclient/IconTitle.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/Printing.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using desktop::Desktop;

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF grey = RGB(192, 192, 192);
constexpr COLORREF dark_grey = RGB(128, 128, 128);
constexpr COLORREF navy = RGB(0, 0, 128);

class WindowLookTest : public testsupport::DesktopTest {
  protected:
    COLORREF At(int x, int y) { return Desk().Gdi().Screen().Pixel(x, y); }
    // How many pixels of a screen box have the colour.
    int Count(const RECT& box, COLORREF colour) {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                n += At(x, y) == colour;
        return n;
    }
    void Paint() { desktop::RunOtherTasks(Desk()); }

    // A task of the test's own, whose windows paint when the test pumps its messages, and which
    // gets its input from a script taken one step whenever a loop waits.
    HINSTANCE StartOwnTask() {
        HINSTANCE instance = Desk().Handles().Allocate(desktop::HandleKind::Module);
        Desk().Modules().Add(instance, "LOOKTEST", {});
        Desk().Tasks().SetCurrent(Desk().Tasks().Create(Desk(), "LOOKTEST", instance));
        Desk().SetInputSource([this](Desktop& d) {
            if (m_script.empty())
                return false;
            auto step = std::move(m_script.front());
            m_script.pop_front();
            step(d);
            return true;
        });
        return instance;
    }
    HWND CreateOwn(HINSTANCE instance, DWORD ex_style, DWORD style, const char* title,
                   HBRUSH background = COLOR_WINDOW + 1) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = instance;
        wc.hbrBackground = background;
        std::string name = "Look" + std::to_string(++m_classes);
        wc.lpszClassName = name.c_str();
        RegisterClass(&wc);
        return CreateWindowEx(ex_style, name.c_str(), title, style, 100, 80, 300, 200, 0, 0,
                              instance, nullptr);
    }
    // Runs the task's message loop: what is queued now, or, with a condition, until it holds
    // (waiting for the script's input meanwhile).
    void Pump(std::function<bool()> until = {}) {
        MSG msg;
        if (!until) {
            while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            return;
        }
        while (!until() && GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    void Key(WORD vk, uint8_t character = 0) {
        m_script.push_back([=](Desktop& d) {
            desktop::InputKey(d, vk, true, character);
            desktop::InputKey(d, vk, false, character);
        });
    }

    std::deque<std::function<void(Desktop&)>> m_script;
    int m_classes = 0;
};

constexpr const char* two_apps = R"(
task editor module=NOTEPAD
task paint  module=PBRUSH
window back  task=editor title="Back"  at=20,20,300,200
window front task=paint  title="Front" at=200,150,300,200
)";

TEST_F(WindowLookTest, ActiveAndInactiveCaptions) {
    auto built = Build(two_apps);
    Paint();
    // front (200,150): sizing frame of 4, caption rows 154..171, its separator at 172.
    EXPECT_EQ(At(200 + 4 + 19 + 3, 154 + 2), navy);
    EXPECT_EQ(At(200 + 150, 172), black);
    EXPECT_GT(Count(RECT{230, 154, 470, 172}, white), 20); // the title in COLOR_CAPTIONTEXT
    // back (20,20) is inactive: a white caption with a black title; where front covers it,
    // front's pixels stay.
    EXPECT_EQ(At(20 + 4 + 19 + 3, 24 + 2), white);
    EXPECT_GT(Count(RECT{50, 24, 250, 42}, black), 20);
    EXPECT_EQ(At(20 + 150, 42), black);
    SetActiveWindow(built.windows["back"]);
    Paint();
    EXPECT_EQ(At(20 + 4 + 19 + 3, 24 + 2), navy);
    EXPECT_EQ(At(200 + 4 + 19 + 3, 154 + 2), white);
}

TEST_F(WindowLookTest, SizingFrameHasItsBandAndCornerLines) {
    Build(two_apps);
    Paint();
    int left = 200, top = 150, middle = 150 + 100;
    EXPECT_EQ(At(left, middle), black);
    EXPECT_EQ(At(left + 1, middle), grey); // COLOR_ACTIVEBORDER
    EXPECT_EQ(At(left + 2, middle), grey);
    EXPECT_EQ(At(left + 3, middle), black);
    // The lines that mark where the corners' sizing zones end.
    EXPECT_EQ(At(left + 1, top + 23), black);
    EXPECT_EQ(At(left + 23, top + 1), black);
    EXPECT_EQ(At(left + 1, top + 24), grey);
}

TEST_F(WindowLookTest, DialogModalFrameIsTheDoubleFrameInTheCaptionColour) {
    HINSTANCE instance = StartOwnTask();
    HWND dialog =
        CreateOwn(instance, WS_EX_DLGMODALFRAME, WS_POPUP | WS_CAPTION | WS_SYSMENU, "Dialog");
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    RECT r;
    GetWindowRect(dialog, &r);
    int middle = (r.top + r.bottom) / 2;
    std::vector<COLORREF> across{At(r.left, middle), At(r.left + 1, middle), At(r.left + 2, middle),
                                 At(r.left + 3, middle)};
    EXPECT_EQ(across, (std::vector<COLORREF>{black, navy, navy, black}));
    EXPECT_EQ(At(r.right - 1, middle), black);
    EXPECT_EQ(At(r.right - 2, middle), navy);
    EXPECT_EQ(At((r.left + r.right) / 2, r.bottom - 2), navy);
    // Inactive, the band takes the inactive caption colour.
    HWND other = CreateOwn(instance, 0, WS_OVERLAPPEDWINDOW, "Other");
    SetWindowPos(other, HWND_BOTTOM, 0, 0, 10, 10, SWP_SHOWWINDOW);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(At(r.left + 1, middle), white);
    EXPECT_EQ(At(r.left + 3, middle), black);
}

TEST_F(WindowLookTest, SystemMenuBoxAndSizeButtons) {
    HINSTANCE instance = StartOwnTask();
    HWND hwnd = CreateOwn(instance, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Buttons");
    UpdateWindow(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    int top = r.top + 4, bottom = top + 18; // the caption bar's rows
    // The system-menu box: grey, a black line at its right, the bar in the middle.
    RECT box{static_cast<int16_t>(r.left + 4), static_cast<int16_t>(top),
             static_cast<int16_t>(r.left + 4 + 18), static_cast<int16_t>(bottom)};
    EXPECT_EQ(At(box.left, box.top), grey);
    EXPECT_EQ(At(box.right, (top + bottom) / 2), black);
    EXPECT_GT(Count(box, white), 15);     // the bar
    EXPECT_GT(Count(box, black), 20);     // its outline
    EXPECT_GT(Count(box, dark_grey), 10); // its shadow
    // Maximise at the right (▲), minimise left of it (▼): grey raised boxes, black triangles.
    int maximize_left = r.right - 4 - 19, minimize_left = maximize_left - 19;
    EXPECT_EQ(At(maximize_left, top + 5), black); // the line at the box's left
    EXPECT_EQ(At(maximize_left + 1, top), white); // raised: the light edge
    EXPECT_EQ(At(maximize_left + 3, top + 3), grey);
    RECT maximize{static_cast<int16_t>(maximize_left + 1), static_cast<int16_t>(top),
                  static_cast<int16_t>(maximize_left + 19), static_cast<int16_t>(bottom)};
    RECT minimize{static_cast<int16_t>(minimize_left + 1), static_cast<int16_t>(top),
                  static_cast<int16_t>(minimize_left + 19), static_cast<int16_t>(bottom)};
    EXPECT_EQ(Count(maximize, black), 1 + 3 + 5 + 7);
    EXPECT_EQ(Count(minimize, black), 1 + 3 + 5 + 7);
    // The narrow end of ▲ is at the top, that of ▼ at the bottom.
    auto first_row = [&](const RECT& b) {
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                if (At(x, y) == black)
                    return Count(
                        RECT{b.left, static_cast<int16_t>(y), b.right, static_cast<int16_t>(y + 1)},
                        black);
        return 0;
    };
    EXPECT_EQ(first_row(maximize), 1);
    EXPECT_EQ(first_row(minimize), 7);
    // Maximised, the right box restores: ▲ over ▼.
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    UpdateWindow(hwnd);
    RECT restore{static_cast<int16_t>(640 - 19 + 1), 0, 640, 18};
    EXPECT_EQ(Count(restore, black), 2 * (1 + 3 + 5 + 7));
}

TEST_F(WindowLookTest, SetWindowTextRedrawsTheCaptionAtOnce) {
    HINSTANCE instance = StartOwnTask();
    HWND hwnd = CreateOwn(instance, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "");
    UpdateWindow(hwnd);
    RECT caption{130, 84, 355, 102}; // between the system-menu box and the buttons
    EXPECT_EQ(Count(caption, white), 0);
    SetWindowText(hwnd, "A title");
    EXPECT_GT(Count(caption, white), 20);
}

// The icon of a window whose class has none and which answers nothing to WM_QUERYDRAGICON is
// IDI_APPLICATION, drawn over the desktop's background; its title goes below it.
TEST_F(WindowLookTest, AMinimisedWindowIsItsIconWithItsTitleBelow) {
    auto built = Build(two_apps);
    HWND back = built.windows["back"];
    ShowWindow(back, SW_MINIMIZE);
    Paint();
    RECT icon;
    GetWindowRect(back, &icon);
    ASSERT_EQ(icon.right - icon.left, 32);
    // The expected picture: the icon drawn on the desktop colour in a bitmap of its own.
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
    RECT all{0, 0, 32, 32};
    FillRect(memory, &all, background);
    DrawIcon(memory, 0, 0, LoadIcon(0, IDI_APPLICATION));
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            differing += GetPixel(memory, static_cast<int16_t>(x), static_cast<int16_t>(y)) !=
                         At(icon.left + x, icon.top + y);
    EXPECT_EQ(differing, 0);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteObject(background);
    DeleteDC(memory);
    ReleaseDC(0, screen);
    // The title, in black on the desktop below the icon, inside the icon's slot.
    desktop::Box title = desktop::IconTitleBox(desktop::Box::From(icon));
    EXPECT_LE(title.right - title.left, GetSystemMetrics(SM_CXICONSPACING));
    EXPECT_LE(title.bottom, 480);
    EXPECT_GT(Count(title.ToRect(), black), 10);
    // Restored, the icon and its title are gone: the desktop shows there again.
    ShowWindow(back, SW_RESTORE);
    Paint();
    EXPECT_EQ(Count(title.ToRect(), black), 0);
    EXPECT_EQ(Count(icon, GetSysColor(COLOR_BACKGROUND)), 32 * 32);
}

TEST_F(WindowLookTest, TheActiveIconsTitleIsHighlighted) {
    auto built = Build(two_apps);
    HWND front = built.windows["front"];
    ShowWindow(front, SW_SHOWMINIMIZED); // minimised and active
    Paint();
    ASSERT_EQ(GetActiveWindow(), front);
    RECT icon;
    GetWindowRect(front, &icon);
    RECT title = desktop::IconTitleBox(desktop::Box::From(icon)).ToRect();
    EXPECT_GT(Count(title, navy), 20);
    EXPECT_GT(Count(title, white), 10);
    SetActiveWindow(built.windows["back"]);
    Paint();
    EXPECT_EQ(Count(title, navy), 0);
    EXPECT_GT(Count(title, black), 10);
}

TEST_F(WindowLookTest, EraseBackgroundUsesASystemColourClassBrush) {
    HINSTANCE instance = StartOwnTask();
    HWND hwnd = CreateOwn(instance, 0, WS_POPUP, "", COLOR_HIGHLIGHT + 1);
    SetWindowPos(hwnd, 0, 10, 10, 50, 40, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    size_t objects = Desk().Gdi().LiveObjectCount();
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(SendMessage(hwnd, WM_ERASEBKGND, dc, 0), 1);
    EXPECT_EQ(Count(RECT{10, 10, 60, 50}, navy), 50 * 40);
    // The brush follows the colour.
    int index = COLOR_HIGHLIGHT;
    COLORREF red = RGB(255, 0, 0);
    SetSysColors(1, &index, &red);
    EXPECT_EQ(SendMessage(hwnd, WM_ERASEBKGND, dc, 0), 1);
    EXPECT_EQ(Count(RECT{10, 10, 60, 50}, red), 50 * 40);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(Desk().Gdi().LiveObjectCount(), objects); // the system's brushes are its own
    // No class brush: the window is left to erase.
    HWND bare = CreateOwn(instance, 0, WS_POPUP | WS_VISIBLE, "", 0);
    HDC bare_dc = GetDC(bare);
    EXPECT_EQ(SendMessage(bare, WM_ERASEBKGND, bare_dc, 0), 0);
    ReleaseDC(bare, bare_dc);
}

TEST_F(WindowLookTest, DefaultControlColoursAreWindowTextOnWindow) {
    HINSTANCE instance = StartOwnTask();
    HWND hwnd = CreateOwn(instance, 0, WS_POPUP | WS_VISIBLE, "");
    HDC dc = GetDC(hwnd);
    struct Case {
        WORD kind;
        COLORREF brush;
    };
    for (Case c : {Case{CTLCOLOR_EDIT, white}, Case{CTLCOLOR_BTN, white},
                   Case{CTLCOLOR_STATIC, white}, Case{CTLCOLOR_SCROLLBAR, grey}}) {
        SetTextColor(dc, RGB(1, 2, 3));
        auto brush = static_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLOR, dc, MAKELPARAM(0, c.kind)));
        ASSERT_NE(brush, 0) << c.kind;
        LOGBRUSH lb{};
        GetObject(brush, sizeof lb, &lb);
        EXPECT_EQ(lb.lbColor, c.brush) << c.kind;
        EXPECT_EQ(GetTextColor(dc), black);
        EXPECT_EQ(GetBkColor(dc), white);
    }
    ReleaseDC(hwnd, dc);
}

TEST_F(WindowLookTest, AWindowShownOverAnotherAndHiddenLeavesItRepainted) {
    auto built = Build(R"(
task editor module=NOTEPAD
window below task=editor title="Below" at=20,20,400,300
)");
    Paint();
    HINSTANCE instance = StartOwnTask();
    HWND over = CreateOwn(instance, 0, WS_POPUP | WS_BORDER, "", COLOR_HIGHLIGHT + 1);
    SetWindowPos(over, HWND_TOP, 100, 100, 120, 80, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateWindow(over);
    RECT inside{110, 110, 210, 170};
    EXPECT_EQ(Count(inside, navy), 100 * 60);
    ShowWindow(over, SW_HIDE);
    Paint(); // the application below repaints what was uncovered
    EXPECT_EQ(Count(inside, white), 100 * 60);
    // Moved over the desktop's edge of the window, and hidden: the desktop repaints too.
    SetWindowPos(over, HWND_TOP, 380, 250, 120, 80, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateWindow(over);
    ShowWindow(over, SW_HIDE);
    Paint();
    EXPECT_EQ(At(450, 300), GetSysColor(COLOR_BACKGROUND));
    EXPECT_EQ(At(400, 300), white);
    EXPECT_TRUE(IsWindow(built.windows["below"]));
}

TEST_F(WindowLookTest, AClickOnTheSystemMenuBoxOpensTheSystemMenu) {
    HINSTANCE instance = StartOwnTask();
    HWND hwnd = CreateOwn(instance, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Window");
    UpdateWindow(hwnd);
    POINT box{100 + 4 + 8, 80 + 4 + 8};
    HMENU shown_menu = 0;
    m_script.push_back([&](Desktop& d) {
        desktop::InputMouseButton(d, desktop::MouseButton::Left, true, box);
        desktop::InputMouseButton(d, desktop::MouseButton::Left, false, box);
    });
    m_script.push_back([&](Desktop&) {
        // Below the box; Restore and Maximize are greyed for a window in its normal state.
        char name[32];
        HWND popup = GetTopWindow(0);
        GetClassName(popup, name, sizeof name);
        EXPECT_EQ(std::string(name), "#32768");
        RECT r;
        GetWindowRect(popup, &r);
        EXPECT_EQ(r.left, 104);
        EXPECT_EQ(r.top, 80 + 4 + 19);
        shown_menu = GetWindowWord(popup, 0);
        EXPECT_EQ(GetMenuState(shown_menu, SC_RESTORE, MF_BYCOMMAND), MF_GRAYED);
        EXPECT_EQ(GetMenuState(shown_menu, SC_MINIMIZE, MF_BYCOMMAND), MF_ENABLED);
    });
    Key('N', 'n');                                 // Mi&nimize
    Pump([&] { return IsIconic(hwnd) != FALSE; }); // DefWindowProc tracks the menu on the click
    EXPECT_TRUE(m_script.empty());
    EXPECT_EQ(GetMenuItemCount(shown_menu), -1); // the menu was destroyed after use
}

TEST_F(WindowLookTest, AltSpaceOpensTheSystemMenuWithItsFirstItemHighlighted) {
    HINSTANCE instance = StartOwnTask();
    HWND hwnd = CreateOwn(instance, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Window");
    ASSERT_EQ(GetFocus(), hwnd);
    m_script.push_back([](Desktop& d) {
        desktop::InputKey(d, VK_MENU, true, 0);
        desktop::InputKey(d, VK_SPACE, true, ' ');
        desktop::InputKey(d, VK_SPACE, false, ' ');
        desktop::InputKey(d, VK_MENU, false, 0);
    });
    Key(VK_DOWN); // from Restore (greyed, but highlighted first) to Move
    Key(VK_DOWN); // Size
    Key(VK_DOWN); // Minimize
    Key(VK_DOWN); // Maximize
    Key(VK_RETURN);
    Pump([&] { return IsZoomed(hwnd) != FALSE; });
    EXPECT_TRUE(m_script.empty());
    // Alt+F4 closes it, even when the key reaches a child window.
    HWND child =
        CreateWindow("Look1", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hwnd, 0, instance, nullptr);
    SetFocus(child);
    desktop::InputKey(Desk(), VK_MENU, true, 0);
    desktop::InputKey(Desk(), VK_F4, true, 0);
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowLookTest, SystemMenusFollowTheWindowsStyleAndState) {
    auto built = Build(two_apps);
    HWND back = built.windows["back"];
    auto items = [](HMENU menu) {
        std::vector<std::pair<UINT, UINT>> found; // id, state
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            found.emplace_back(GetMenuItemID(menu, i), GetMenuState(menu, i, MF_BYPOSITION));
        return found;
    };
    ShowWindow(back, SW_MINIMIZE);
    HMENU menu = desktop::MakeSystemMenu(Desk(), back);
    EXPECT_EQ(items(menu), (std::vector<std::pair<UINT, UINT>>{{SC_RESTORE, MF_ENABLED},
                                                               {SC_MOVE, MF_ENABLED},
                                                               {SC_SIZE, MF_GRAYED},
                                                               {SC_MINIMIZE, MF_GRAYED},
                                                               {SC_MAXIMIZE, MF_ENABLED},
                                                               {0, MF_SEPARATOR},
                                                               {SC_CLOSE, MF_ENABLED}}));
    DestroyMenu(menu);
    HINSTANCE instance = StartOwnTask();
    HWND dialog = CreateOwn(instance, WS_EX_DLGMODALFRAME, WS_POPUP | WS_CAPTION | WS_SYSMENU, "");
    menu = desktop::MakeSystemMenu(Desk(), dialog);
    EXPECT_EQ(items(menu), (std::vector<std::pair<UINT, UINT>>{
                               {SC_MOVE, MF_ENABLED}, {0, MF_SEPARATOR}, {SC_CLOSE, MF_ENABLED}}));
    char text[32];
    GetMenuString(menu, SC_CLOSE, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), "&Close\tAlt+F4");
    DestroyMenu(menu);
}

} // namespace
