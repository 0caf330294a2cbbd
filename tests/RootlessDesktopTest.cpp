// RootlessDesktopTest.cpp: the rootless desktop, where each top-level window paints into a
// surface of its own: the surfaces show what the built-in screen shows of the same windows, a
// moved window keeps its pixels without repainting, a new size or a new showing repaints it
// whole, and an application outside the desktop taking the activation cancels the task list.
#include "desktop/windows/Activation.h"
#include "desktop/windows/WindowGeometry.h"
#include "platform/Windows.h"
#include "resources/ResourceIds.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::FreshDesktop;
using testsupport::InputScript;

constexpr const char* apps = "task edit module=NOTEPAD\n"
                             "window note task=edit title=\"Notes - Notepad\" at=20,30,300,200\n"
                             "task calc module=CALC\n"
                             "window calc task=calc title=\"Calculator\" at=260,120,200,220\n";

// What a top-level window showed: where it was and what of it could be seen on the screen, less
// what it never paints (a host shows what lies below there).
struct Shown {
    desktop::Box box;
    desktop::Region visible; // screen coordinates
    desktop::Framebuffer screen;
};

Shown ShownOf(HWND top) {
    desktop::Desktop& d = desktop::Desktop::The();
    Shown shown{desktop::WindowScreenBox(d, top), desktop::VisibleScreenRegion(d, top, false),
                d.Gdi().Screen()};
    desktop::Region see_through = d.Windows().Get(top).see_through;
    see_through.Offset(shown.box.left, shown.box.top);
    shown.visible.Subtract(see_through);
    return shown;
}

// The visible top-level windows of the current desktop, front to back, by position in that order.
std::vector<HWND> VisibleTops() {
    std::vector<HWND> tops;
    for (HWND top : testsupport::TopLevelOrder())
        if (IsWindowVisible(top))
            tops.push_back(top);
    return tops;
}

std::vector<Shown> ShownOnTheScreen() {
    std::vector<Shown> shown;
    for (HWND top : VisibleTops())
        shown.push_back(ShownOf(top));
    return shown;
}

// The pixels of a surface that differ from what the screen showed of the same window.
int DifferingPixels(const Shown& shown, const desktop::Surface& surface) {
    int differing = 0;
    for (const desktop::Box& part : shown.visible.Boxes())
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                if (surface.pixels.Raw(x - shown.box.left, y - shown.box.top) !=
                    shown.screen.Raw(x, y))
                    ++differing;
    return differing;
}

// Opens the program's state with these steps, runs a check there, and closes everything.
using Steps = std::function<void(InputScript&)>;
void RunTo(const Steps& reach, const std::function<void()>& check, int escapes) {
    InputScript script(desktop::Desktop::The());
    reach(script);
    script.Then(check);
    for (int i = 0; i < escapes; ++i)
        script.Key(VK_ESCAPE);
    EXPECT_EQ(testsupport::RunPlenwick(), 0);
}

TEST(RootlessDesktopTest, EachSurfaceShowsWhatTheScreenShowsOfItsWindow) {
    struct Case {
        const char* name;
        Steps reach;
        int escapes; // to close what the steps opened and the task list
    };
    const Case cases[] = {
        {"the task list", [](InputScript&) {}, 1},
        {"Options over it", [](InputScript& s) { s.ClickItem(IDC_OPTIONS); }, 2},
        {"About over it", [](InputScript& s) { s.ClickItem(IDC_ABOUT); }, 2},
        {"the popup menu",
         [](InputScript& s) {
             s.Click([] { return testsupport::LinePoint(testsupport::TaskListBox(), 0); },
                     desktop::MouseButton::Right);
         },
         2},
        {"the full form", [](InputScript& s) { s.ClickItem(IDC_FULLFORM); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Shown> expected;
        {
            FreshDesktop built_in;
            testsupport::BuildApps(apps);
            RunTo(
                c.reach, [&] { expected = ShownOnTheScreen(); }, c.escapes);
        }
        FreshDesktop rootless(480, desktop::Language::English, true);
        testsupport::BuildApps(apps);
        RunTo(
            c.reach,
            [&] {
                desktop::Desktop& d = desktop::Desktop::The();
                EXPECT_EQ(d.Gdi().Screen().Width(), 0) << "no screen is kept";
                std::vector<HWND> tops = VisibleTops();
                ASSERT_EQ(tops.size(), expected.size());
                for (size_t i = 0; i < tops.size(); ++i) {
                    char title[64] = "";
                    GetWindowText(tops[i], title, sizeof title);
                    desktop::Surface* surface = d.Gdi().Surfaces().Find(tops[i]);
                    ASSERT_NE(surface, nullptr) << title;
                    EXPECT_EQ(
                        surface->pixels.Bounds().Offset(expected[i].box.left, expected[i].box.top),
                        expected[i].box)
                        << title;
                    EXPECT_EQ(DifferingPixels(expected[i], *surface), 0) << title;
                }
            },
            c.escapes);
    }
}

// A window that fills its client area with one colour and counts its paints.
int g_paints = 0;
LRESULT FillingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    ++g_paints;
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hdc, &client, red);
    DeleteObject(red);
    EndPaint(hwnd, &paint);
    return 0;
}

HWND MakeFillingWindow(RECT at) {
    WNDCLASS wc{};
    wc.lpfnWndProc = FillingProc;
    wc.lpszClassName = "Filling";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("Filling", "Filling", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, at.left,
                             at.top, static_cast<int16_t>(at.right - at.left),
                             static_cast<int16_t>(at.bottom - at.top), 0, 0, 0, nullptr);
    UpdateWindow(hwnd);
    return hwnd;
}

TEST(RootlessDesktopTest, ASurfaceKeepsItsPixelsWhereverItsWindowGoes) {
    FreshDesktop fresh(480, desktop::Language::English, true);
    desktop::Desktop& d = fresh.Desk();
    EXPECT_EQ(GetDeviceCaps(GetDC(0), HORZRES), 640) << "the screen's size all the same";
    g_paints = 0;
    HWND hwnd = MakeFillingWindow({100, 100, 300, 200});
    HWND front = MakeFillingWindow({150, 120, 350, 220});
    ASSERT_EQ(g_paints, 2);
    desktop::Surface* surface = d.Gdi().Surfaces().Find(hwnd);
    ASSERT_NE(surface, nullptr);
    RECT client;
    GetClientRect(hwnd, &client);
    POINT inside{static_cast<int16_t>(client.right - 2), static_cast<int16_t>(client.bottom - 2)};
    ClientToScreen(hwnd, &inside);
    auto SurfacePixel = [&](POINT screen) {
        RECT window;
        GetWindowRect(hwnd, &window);
        return d.Gdi().Surfaces().Find(hwnd)->pixels.Pixel(screen.x - window.left,
                                                           screen.y - window.top);
    };
    EXPECT_EQ(SurfacePixel(inside), RGB(255, 0, 0)) << "the window in front does not clip it";

    // Moved, restacked, moved off the screen's edge and hidden: nothing to repaint anywhere.
    SetWindowPos(hwnd, HWND_TOP, -50, 300, 0, 0, SWP_NOSIZE);
    SetWindowPos(front, 0, 500, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(front, SW_HIDE);
    UpdateWindow(hwnd);
    UpdateWindow(front);
    EXPECT_EQ(g_paints, 2);
    EXPECT_EQ(d.Gdi().Surfaces().Find(hwnd), surface) << "the same surface";

    // Shown again: painted whole. A new size: a new surface, painted whole, also off the edge.
    ShowWindow(front, SW_SHOWNA);
    UpdateWindow(front);
    EXPECT_EQ(g_paints, 3);
    SetWindowPos(hwnd, 0, -50, 300, 240, 150, SWP_NOZORDER);
    UpdateWindow(hwnd);
    EXPECT_EQ(g_paints, 4);
    surface = d.Gdi().Surfaces().Find(hwnd);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->pixels.Width(), 240);
    GetClientRect(hwnd, &client);
    POINT left_edge{0, static_cast<int16_t>(client.bottom - 1)};
    ClientToScreen(hwnd, &left_edge);
    EXPECT_LT(left_edge.x, 0);
    EXPECT_EQ(SurfacePixel(left_edge), RGB(255, 0, 0));

    DestroyWindow(hwnd);
    EXPECT_EQ(d.Gdi().Surfaces().Find(hwnd), nullptr) << "gone with its window";
}

TEST(RootlessDesktopTest, AHostHearsOfATopLevelWindowShownBeforeItIsPainted) {
    FreshDesktop fresh(480, desktop::Language::English, true);
    desktop::Desktop& d = fresh.Desk();
    std::vector<std::pair<HWND, int>> heard; // the window, and the paints done by then
    d.SetShownListener([&](HWND hwnd) { heard.push_back({hwnd, g_paints}); });
    g_paints = 0;
    HWND hwnd = MakeFillingWindow({100, 100, 300, 200});
    ASSERT_EQ(g_paints, 1);
    EXPECT_EQ(heard, (std::vector<std::pair<HWND, int>>{{hwnd, 0}})) << "made visible";

    ShowWindow(hwnd, SW_SHOWNA);
    HWND child =
        CreateWindow("BUTTON", "OK", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, hwnd, 0, 0, nullptr);
    ShowWindow(child, SW_HIDE);
    ShowWindow(child, SW_SHOW);
    EXPECT_EQ(heard.size(), 1u) << "shown already, and a child";

    ShowWindow(hwnd, SW_HIDE);
    ShowWindow(hwnd, SW_SHOWNA);
    ASSERT_EQ(heard.size(), 1u + 1u);
    EXPECT_EQ(heard.back(), (std::pair<HWND, int>{hwnd, 1})) << "shown again, not painted yet";
    UpdateWindow(hwnd);
    EXPECT_EQ(g_paints, 2);
    d.SetShownListener({});
}

TEST(RootlessDesktopTest, AnApplicationOutsideTakingTheActivationCancelsTheTaskList) {
    FreshDesktop fresh(480, desktop::Language::English, true);
    testsupport::BuildApps(apps);
    InputScript script(fresh.Desk());
    script.Then([&] {
        ASSERT_NE(testsupport::OpenTaskList(), 0);
        desktop::DeactivateForOutside(fresh.Desk());
    });
    EXPECT_EQ(testsupport::RunPlenwick(), 0) << "ends without another step";
    EXPECT_EQ(testsupport::OpenTaskList(), 0);
    EXPECT_EQ(GetActiveWindow(), 0);
}

} // namespace
