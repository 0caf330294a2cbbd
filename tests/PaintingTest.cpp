// PaintingTest.cpp: window device contexts and their clipping, the painting protocol (update
// regions, BeginPaint, WM_ERASEBKGND, UpdateWindow), the pattern anchored on a window, and
// icons, read back from the screen.
#include "desktop/gdi/UserModule.h"
#include "desktop/messages/Messaging.h"
#include "platform/Windows.h"
#include "resources/ModuleResources.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/PaintCheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Draws into windows of an emulated desktop and reads single pixels back from its screen, so
// clipping and painting are judged by what arrives there. The fixture registers PaintProc as a
// window class, and Make creates windows of it. Tests then either draw directly through Fill or
// mark areas with InvalidateRect and let UpdateWindow send the messages. PaintProc records those
// messages in the PaintLog behind g_log and fills with the brushes the test has put there, so a
// brush must be set before the call that should use it.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF grey = RGB(128, 128, 128);
constexpr COLORREF light_grey = RGB(192, 192, 192);

// What the test windows were sent, and what they do when painting.
struct PaintLog {
    // In order of arrival. "paint" is recorded before BeginPaint runs, so the "ncpaint" and
    // "erase" that BeginPaint sends come after it.
    std::vector<std::string> messages;
    // Filled by the latest BeginPaint and kept after EndPaint, so a test can still read fErase and
    // rcPaint once UpdateWindow has returned.
    PAINTSTRUCT paint{};
    HBRUSH erase_brush = 0; // set: WM_ERASEBKGND fills the client area and answers 1
    HBRUSH paint_brush = 0; // set: WM_PAINT fills the whole client area
};
// A window procedure gets no pointer to the test, so the running fixture publishes its log here.
// It is valid only from the fixture's constructor to its destructor.
PaintLog* g_log = nullptr;

LRESULT PaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Handled without DefWindowProc, so the message is only recorded and no frame is drawn by it.
    case WM_NCPAINT:
        g_log->messages.push_back("ncpaint");
        return 0;
    case WM_ERASEBKGND: {
        g_log->messages.push_back("erase");
        // Answering 0 says that the background was not erased, which BeginPaint passes on as
        // fErase TRUE.
        if (!g_log->erase_brush)
            return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(static_cast<HDC>(wParam), &client, g_log->erase_brush);
        return 1;
    }
    case WM_PAINT: {
        g_log->messages.push_back("paint");
        HDC hdc = BeginPaint(hwnd, &g_log->paint);
        if (g_log->paint_brush) {
            RECT client;
            GetClientRect(hwnd, &client);
            // Asks for the whole client area on purpose: the clipping of the device context, not
            // this rectangle, has to keep the fill inside the update region.
            FillRect(hdc, &client, g_log->paint_brush);
        }
        EndPaint(hwnd, &g_log->paint);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class PaintingTest : public testsupport::DesktopTest {
  protected:
    PaintingTest() {
        // Set before any window of the class can exist, since PaintProc writes to the log from the
        // first message it handles.
        g_log = &m_log;
        WNDCLASS wc{};
        wc.lpfnWndProc = PaintProc;
        wc.lpszClassName = "PaintTest";
        RegisterClass(&wc);
        ClearScreen();
    }
    ~PaintingTest() override { g_log = nullptr; }

    // A window with nothing left to paint, so that a test sees only what it asks for.
    HWND Make(DWORD style, int16_t x, int16_t y, int16_t width, int16_t height, HWND parent = 0) {
        // Keeps the brushes of the log as they are: a brush set before this call would already
        // paint the new window, so tests that need a white start set theirs afterwards.
        HWND hwnd = CreateWindow("PaintTest", "", style | WS_VISIBLE, x, y, width, height, parent,
                                 0, 0, nullptr);
        UpdateWindow(hwnd); // the frame too: activation marks it
        ValidateRect(hwnd, nullptr);
        // Drops the messages of creation and first painting, so that a test can compare the log
        // with an exact list.
        m_log.messages.clear();
        return hwnd;
    }

    // Draws outside the painting protocol, with no update region and no WM_PAINT, so only the
    // clipping of the window's device context decides which pixels change.
    void Fill(HWND hwnd, COLORREF color) {
        HDC dc = GetDC(hwnd);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &client, brush);
        // FillRect takes the brush as an argument and does not leave it selected, so it can be
        // deleted while the device context is still held.
        DeleteObject(brush);
        ReleaseDC(hwnd, dc);
    }

    // Takes screen coordinates. Tests that pass client coordinates straight in rely on a
    // borderless window at (0, 0).
    COLORREF Screen(int x, int y) { return Desk().Gdi().Screen().Pixel(x, y); }

    // Also run at the top of each round in the looping tests, so that pixels of the round before
    // can't satisfy a check of this one.
    void ClearScreen() {
        RECT screen{0, 0, 640, 480};
        HDC dc = GetDC(0);
        FillRect(dc, &screen, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(0, dc);
    }

    PaintLog m_log;
};

// The Windows 3.x model: a child draws over its siblings and its parent over its children,
// unless WS_CLIPSIBLINGS or WS_CLIPCHILDREN says otherwise.
TEST_F(PaintingTest, ChildDcsOverlapSiblingsUnlessClipSiblingsIsSet) {
    for (bool clip_siblings : {false, true}) {
        ClearScreen();
        HWND parent = Make(WS_POPUP, 20, 20, 100, 100);
        HWND top = Make(WS_CHILD, 0, 0, 60, 60, parent); // first child: on top
        // On the screen the parent covers 20 to 119, the top child 20 to 79 and this one 50 to
        // 139, cut at 119 by the parent. The children share 50 to 79, so (60, 60) tests the
        // overlap and (85, 85) lies in this child alone.
        HWND below = Make(WS_CHILD | (clip_siblings ? WS_CLIPSIBLINGS : 0), 30, 30, 90, 90, parent);
        Fill(top, blue);
        // The lower child is filled last: only then does red over blue show that it drew across
        // its sibling, and blue that it was clipped.
        Fill(below, red);
        EXPECT_EQ(Screen(85, 85), red);   // where only the lower child lies
        EXPECT_EQ(Screen(119, 119), red); // still inside the parent
        EXPECT_EQ(Screen(120, 120), white) << "outside the parent's client area";
        EXPECT_EQ(Screen(60, 60), clip_siblings ? blue : red) << "where the top child lies";
        EXPECT_EQ(Screen(20, 20), blue);
        DestroyWindow(parent);
    }
}

TEST_F(PaintingTest, ParentDcCoversItsChildrenUnlessClipChildrenIsSet) {
    for (bool clip_children : {false, true}) {
        ClearScreen();
        HWND parent = Make(WS_POPUP | (clip_children ? WS_CLIPCHILDREN : 0), 20, 20, 100, 100);
        // Covers 30 to 49 on the screen, so (35, 35) lies in the child and (25, 25) in the parent
        // only.
        HWND child = Make(WS_CHILD, 10, 10, 20, 20, parent);
        Fill(child, blue);
        // After the child, so that a parent without WS_CLIPCHILDREN visibly paints over it.
        Fill(parent, red);
        EXPECT_EQ(Screen(35, 35), clip_children ? blue : red);
        EXPECT_EQ(Screen(25, 25), red);
        DestroyWindow(parent);
    }
}

TEST_F(PaintingTest, TopLevelWindowBehindAnotherIsClippedByIt) {
    HWND back = Make(WS_POPUP, 10, 10, 100, 100);
    // Covers 60 to 159 and the back window 10 to 109, so (80, 80) is shared and (50, 50) belongs
    // to the back window. Neither asks for WS_CLIPSIBLINGS, yet the back one is clipped.
    HWND front = Make(WS_POPUP, 60, 60, 100, 100);
    Fill(back, red);
    EXPECT_EQ(Screen(50, 50), red);
    // Nothing has been drawn in the front window yet, so the white of ClearScreen still shows
    // there.
    EXPECT_EQ(Screen(80, 80), white) << "covered by the front window";
    Fill(front, blue);
    EXPECT_EQ(Screen(80, 80), blue);
    ShowWindow(back, SW_HIDE);
    Fill(back, grey); // a hidden window draws nowhere
    // Red is what the earlier fill left on the screen; grey here would mean that the hidden window
    // still had somewhere to draw.
    EXPECT_EQ(Screen(50, 50), red);
}

// Top-level windows always clip each other. Activating Alpha's owned window brings Alpha along
// above Bravo: Bravo's frame, repainted inactive, stays behind Alpha, and the corner of Alpha
// that came into view is Alpha's again.
TEST_F(PaintingTest, AnOwnerBroughtForwardWithItsPopupRepaintsWhatCameIntoView) {
    desktop::BuiltDesktop built =
        Build("task a module=APPA\n"
              "task b module=APPB\n"
              "window wa task=a title=\"Alpha\" class=A at=10,10,300,200\n"
              "window wp task=a title=\"Find\" class=F owner=wa popup at=50,50,200,80\n"
              "window wb task=b title=\"Bravo\" class=B at=300,200,300,200\n");
    // Bravo must be in front and painted first, or nothing would come into view later. Alpha spans
    // 10 to 309 by 10 to 209 and Bravo starts at (300, 200), so the disputed corner is 300 to 309
    // by 200 to 209.
    SetActiveWindow(built.windows["wb"]);
    desktop::PaintEveryTask(Desk());
    SetActiveWindow(built.windows["wp"]);
    desktop::PaintEveryTask(Desk());
    // Only the popup was activated, yet its owner has to follow directly beneath it and both have
    // to pass Bravo.
    EXPECT_EQ(testsupport::TopLevelOrder(),
              (std::vector<HWND>{built.windows["wp"], built.windows["wa"], built.windows["wb"]}));
    EXPECT_EQ(testsupport::DifferingPixels(testsupport::PaintAfresh(Desk())), 0);
}

TEST_F(PaintingTest, WindowDcOriginsAreTheClientAndWindowCorners) {
    // The border is what separates the two corners: without it both device contexts would have the
    // same origin and the test could not tell them apart.
    HWND framed = Make(WS_POPUP | WS_BORDER, 30, 40, 50, 50);
    POINT origin{0, 0};
    ClientToScreen(framed, &origin);
    HDC client = GetDC(framed);
    SetPixel(client, 0, 0, red);
    ReleaseDC(framed, client);
    EXPECT_EQ(Screen(origin.x, origin.y), red);
    HDC whole = GetWindowDC(framed);
    SetPixel(whole, 0, 0, blue);
    ReleaseDC(framed, whole);
    EXPECT_EQ(Screen(30, 40), blue);
    EXPECT_GT(origin.x, 30); // the border lies between the two
}

TEST_F(PaintingTest, BeginPaintErasesThenLimitsPaintingToTheUpdateRegion) {
    // Placed at (0, 0) without a border, so client and screen coordinates are the same in the
    // checks below.
    HWND hwnd = Make(WS_POPUP, 0, 0, 40, 30);
    m_log.paint_brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Two rectangles with a gap from x = 10 to 19. Their bounding box is 2 to 30 by 3 to 8, which
    // is what GetUpdateRect and rcPaint report, while the region itself leaves the gap out.
    RECT first{2, 3, 10, 8}, second{20, 3, 30, 8};
    InvalidateRect(hwnd, &first, TRUE);
    // The FALSE does not take back the erase asked for by the first call: the request stays
    // pending for the next BeginPaint.
    InvalidateRect(hwnd, &second, FALSE);
    RECT update{};
    // With FALSE as the last argument this only looks: no erase message is sent and the region
    // stays as it is.
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(update.left, 2);
    EXPECT_EQ(update.right, 30);
    UpdateWindow(hwnd);
    EXPECT_EQ(m_log.messages, (std::vector<std::string>{"paint", "erase"}));
    EXPECT_EQ(m_log.paint.fErase, TRUE) << "the window did not erase";
    EXPECT_EQ(m_log.paint.rcPaint.left, 2);
    EXPECT_EQ(m_log.paint.rcPaint.top, 3);
    EXPECT_EQ(m_log.paint.rcPaint.right, 30);
    EXPECT_EQ(m_log.paint.rcPaint.bottom, 8);
    EXPECT_EQ(Screen(2, 3), black);
    // Right and bottom edges are exclusive: with right 30 and bottom 8, (29, 7) is the last pixel
    // painted and (2, 8) lies just below the region.
    EXPECT_EQ(Screen(29, 7), black);
    EXPECT_EQ(Screen(15, 5), white) << "between the two rectangles: not in the update region";
    EXPECT_EQ(Screen(2, 8), white);
    // BeginPaint has emptied the update region, and this is what ends the painting; a handler that
    // left it in place would be sent WM_PAINT again.
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    m_log.messages.clear();
    UpdateWindow(hwnd); // nothing left to paint
    EXPECT_TRUE(m_log.messages.empty());
}

TEST_F(PaintingTest, WindowThatErasesGetsFEraseFalseAndNoEraseWithoutTheFlag) {
    HWND hwnd = Make(WS_POPUP, 0, 0, 40, 30);
    m_log.erase_brush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RECT part{0, 0, 5, 5};
    InvalidateRect(hwnd, &part, TRUE);
    UpdateWindow(hwnd);
    // PaintProc answered 1 to WM_ERASEBKGND. No paint brush is set, so the grey below can only
    // come from that erasing.
    EXPECT_EQ(m_log.paint.fErase, FALSE);
    EXPECT_EQ(Screen(4, 4), grey);
    EXPECT_EQ(Screen(5, 5), white) << "erasing is clipped to the update region too";
    m_log.messages.clear();
    // The earlier erase request was used up by the first painting, so with FALSE none is pending
    // and BeginPaint sends no WM_ERASEBKGND.
    InvalidateRect(hwnd, &part, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(m_log.messages, std::vector<std::string>{"paint"});
    EXPECT_EQ(m_log.paint.fErase, FALSE);
}

TEST_F(PaintingTest, FrameIsPaintedFirstWhenItNeedsIt) {
    // Created without Make, whose UpdateWindow would already have used up the frame painting that
    // this test waits for.
    HWND hwnd = CreateWindow("PaintTest", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 40, 30, 0, 0,
                             0, nullptr);
    m_log.messages.clear();
    UpdateWindow(hwnd);
    // BeginPaint, called after "paint" is recorded, has the frame painted before it has the client
    // area erased.
    EXPECT_EQ(m_log.messages, (std::vector<std::string>{"paint", "ncpaint", "erase"}));
    HWND hidden = Make(WS_POPUP, 0, 0, 10, 10);
    ShowWindow(hidden, SW_HIDE);
    // Invalidated after hiding, so it is the missing visibility, not an empty request, that keeps
    // the messages away.
    InvalidateRect(hidden, nullptr, TRUE);
    m_log.messages.clear();
    UpdateWindow(hidden);
    EXPECT_TRUE(m_log.messages.empty()) << "hidden windows are not painted";
}

TEST_F(PaintingTest, ValidationTakesAreasOutOfTheUpdateRegion) {
    HWND hwnd = Make(WS_POPUP, 0, 0, 40, 30);
    InvalidateRect(hwnd, nullptr, TRUE);
    RECT update{};
    GetUpdateRect(hwnd, &update, FALSE);
    EXPECT_EQ(update.right, 40);
    EXPECT_EQ(update.bottom, 30);
    // Takes the left half out of the 40 by 30 client area. What remains, 20 to 40, is still a
    // single rectangle, hence SIMPLEREGION below.
    RECT left{0, 0, 20, 30};
    ValidateRect(hwnd, &left);
    GetUpdateRect(hwnd, &update, FALSE);
    EXPECT_EQ(update.left, 20);
    // GetUpdateRgn copies into a region that must already exist, so an empty one is made to
    // receive it.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(hwnd, region, FALSE), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(region, 25, 5));
    EXPECT_FALSE(PtInRegion(region, 5, 5));
    // The region holds exactly what was still invalid, so validating it leaves nothing.
    ValidateRgn(hwnd, region);
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    HRGN corner = CreateRectRgn(30, 20, 50, 50); // reaches past the client area
    InvalidateRgn(hwnd, corner, FALSE);
    // The region asked for ended at (50, 50), but only the part inside the client area is kept:
    // its box ends at (40, 30).
    EXPECT_EQ(GetUpdateRgn(hwnd, region, FALSE), SIMPLEREGION);
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(box.bottom, 30);
    ValidateRect(hwnd, nullptr);
    EXPECT_EQ(GetUpdateRgn(hwnd, region, FALSE), NULLREGION);
    DeleteObject(region);
    DeleteObject(corner);
}

TEST_F(PaintingTest, GetUpdateRectCanEraseFirst) {
    HWND hwnd = Make(WS_POPUP, 0, 0, 40, 30);
    m_log.erase_brush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RECT part{0, 0, 5, 5};
    InvalidateRect(hwnd, &part, TRUE);
    // TRUE erases at once, without a WM_PAINT. The area stays in the update region, so the window
    // is still due for painting.
    EXPECT_TRUE(GetUpdateRect(hwnd, nullptr, TRUE));
    EXPECT_EQ(m_log.messages, std::vector<std::string>{"erase"});
    EXPECT_EQ(Screen(0, 0), grey);
    UpdateWindow(hwnd);
    // The erase was already done by GetUpdateRect, so BeginPaint does not send it a second time.
    EXPECT_EQ(m_log.messages, (std::vector<std::string>{"erase", "paint"})) << "erased once";
}

// As the decorative elements of dialogs anchor it: the pattern's pixel (0,0) on each window's
// client origin, wherever the window lies.
LRESULT PatternProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Shared by all windows of the class and handed over through WM_USER. It only borrows the
    // brush: the test owns it and must keep it until the last of these windows is gone.
    static HBRUSH s_brush = 0;
    if (message == WM_USER) {
        s_brush = static_cast<HBRUSH>(wParam);
        return 0;
    }
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // Windows 3.x keeps a brush realized with its old origin, so it has to be unrealized before a
    // new origin can take effect. Without this, the second element would get the pattern aligned
    // for the first.
    UnrealizeObject(s_brush);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The brush origin is given in screen coordinates here, hence the conversion of the client
    // corner above.
    SetBrushOrg(hdc, origin.x, origin.y);
    FillRect(hdc, &ps.rcPaint, s_brush);
    EndPaint(hwnd, &ps);
    return 0;
}

TEST_F(PaintingTest, DialogPatternIsAnchoredOnEachWindowsClientOrigin) {
    HINSTANCE program = Desk().Handles().Allocate(desktop::HandleKind::Module);
    // Ties the resource data to the handle, which is how LoadBitmap finds the bitmap for this
    // program.
    Desk().Modules().Add(program, "PLENWICK",
                         std::span<const uint8_t>(PlenwickResourceData, PlenwickResourceSize));
    HBITMAP pattern = LoadBitmap(program, "DlgPattern"); // the resource is DLGPATTERN
    ASSERT_NE(pattern, 0);
    EXPECT_EQ(LoadBitmap(program, "NoSuchBitmap"), 0);
    EXPECT_EQ(LoadBitmap(program, MAKEINTRESOURCE(1000)), 0);
    HBRUSH brush = CreatePatternBrush(pattern);
    WNDCLASS wc{};
    wc.lpfnWndProc = PatternProc;
    wc.lpszClassName = "PatternTest";
    RegisterClass(&wc);
    // Called directly, without a window, so that the brush is in place before the first element
    // can be asked to paint.
    PatternProc(0, WM_USER, brush, 0);
    HWND dialog = Make(WS_POPUP, 13, 21, 200, 100);
    std::vector<HWND> elements;
    // With the dialog at (13, 21) the elements start at (13, 21), (20, 24) and (63, 82) on the
    // screen. No two of these agree modulo 8, so a pattern anchored on the screen would look
    // different in each and fail the shared checks.
    for (POINT at : {POINT{0, 0}, POINT{7, 3}, POINT{50, 61}})
        elements.push_back(CreateWindow("PatternTest", "", WS_CHILD | WS_VISIBLE, at.x, at.y, 20,
                                        20, dialog, 0, 0, nullptr));
    for (HWND element : elements) {
        InvalidateRect(element, nullptr, TRUE);
        UpdateWindow(element);
        POINT o{0, 0};
        ClientToScreen(element, &o);
        EXPECT_EQ(Screen(o.x, o.y), light_grey);
        EXPECT_EQ(Screen(o.x + 1, o.y + 1), white);
        EXPECT_EQ(Screen(o.x + 1, o.y), light_grey);
        EXPECT_EQ(Screen(o.x, o.y + 1), light_grey);
        EXPECT_EQ(Screen(o.x + 9, o.y + 3), white);
        EXPECT_EQ(Screen(o.x + 8, o.y + 3), light_grey);
    }
    // The elements go with their dialog, and only then is the brush deleted that PatternProc would
    // still paint with.
    DestroyWindow(dialog);
    DeleteObject(brush);
    DeleteObject(pattern);
}

TEST_F(PaintingTest, SystemIconsAreSharedAndDrawnWithTransparentCorners) {
    const int ids[] = {32512, 32513, 32514, 32515, 32516};
    // Parallel to ids: marks[i] is a colour that the icon ids[i] must contain. Add to both and to
    // the loop bound together.
    const COLORREF marks[] = {RGB(0, 0, 128), red, blue, RGB(255, 255, 0), blue};
    std::vector<HICON> icons;
    HDC dc = GetDC(0);
    for (int i = 0; i < 5; ++i) {
        HICON icon = LoadIcon(0, MAKEINTRESOURCE(ids[i]));
        ASSERT_NE(icon, 0) << ids[i];
        // Loading the same icon again must give the same handle, while different icons must have
        // different ones.
        EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(ids[i])), icon);
        for (HICON other : icons)
            EXPECT_NE(other, icon);
        icons.push_back(icon);
        // Steps of 40 keep the 32 pixel wide icons apart, so one cannot hide a neighbour's corner
        // or add to its count.
        int16_t x = static_cast<int16_t>(40 * i);
        EXPECT_TRUE(DrawIcon(dc, x, 0, icon));
        EXPECT_EQ(Screen(x, 0), white) << ids[i] << ": corners show what lies beneath";
        int marked = 0;
        for (int y = 0; y < 32; ++y)
            for (int dx = 0; dx < 32; ++dx)
                marked += Screen(x + dx, y) == marks[i];
        // A loose lower bound: it shows that the image was drawn in its colour without fixing the
        // exact drawing.
        EXPECT_GT(marked, 20) << ids[i];
    }
    EXPECT_TRUE(DestroyIcon(icons[0])); // shared: stays usable
    // Drawn in a free row below the others, to show that the handle still works although
    // DestroyIcon reported success.
    EXPECT_TRUE(DrawIcon(dc, 0, 40, icons[0]));
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(32000)), 0);
    ReleaseDC(0, dc);
}

TEST_F(PaintingTest, WindowIconOfTheUserModuleIsFoundThroughGetModuleHandle) {
    HINSTANCE user = desktop::EnsureUserModule(Desk());
    // Asking again must return the module already there, not add a second one under the same name.
    EXPECT_EQ(desktop::EnsureUserModule(Desk()), user);
    ASSERT_EQ(GetModuleHandle("USER"), user);
    HICON icon = LoadIcon(GetModuleHandle("USER"), MAKEINTRESOURCE(32647));
    ASSERT_NE(icon, 0);
    // Guards against a lookup that ignores the module and falls back on a system icon.
    EXPECT_NE(icon, LoadIcon(0, IDI_APPLICATION));
    HDC dc = GetDC(0);
    DrawIcon(dc, 100, 100, icon);
    ReleaseDC(0, dc);
    EXPECT_EQ(Screen(100, 100), white);
    EXPECT_EQ(Screen(110, 120), white);          // the client area of the pictured window
    // The icon is drawn at (100, 100), so this is its own pixel (10, 6), and the client area check
    // above is (10, 20).
    EXPECT_EQ(Screen(110, 106), RGB(0, 0, 128)); // its caption
}

TEST_F(PaintingTest, IconsMaskThenXorTheirImage) {
    size_t before = Desk().Gdi().LiveIconCount();
    // Left half opaque red; right half transparent, inverting its bottom rows.
    std::vector<uint8_t> mask(32 * 4), image(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        // The mask has one bit per pixel in rows of four bytes, so bytes 2 and 3 are the columns
        // 16 to 31. A set bit keeps the screen pixel, a clear one turns it black before the image
        // is combined with it.
        mask[y * 4 + 2] = mask[y * 4 + 3] = 0xFF;
        for (int x = 0; x < 32; ++x) {
            // Four bytes per pixel in the order blue, green, red, with the last one left at zero.
            uint8_t* p = &image[(y * 32 + x) * 4];
            if (x < 16)
                p[2] = 0xFF; // red
            else if (y >= 16)
                p[0] = p[1] = p[2] = 0xFF; // white: inverts
        }
    }
    HICON icon = CreateIcon(0, 32, 32, 1, 32, mask.data(), image.data());
    ASSERT_NE(icon, 0);
    EXPECT_EQ(Desk().Gdi().LiveIconCount(), before + 1);
    HDC dc = GetDC(0);
    RECT area{0, 0, 32, 32};
    // Grey rather than white, so that kept, replaced and inverted pixels all look different.
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    DrawIcon(dc, 0, 0, icon);
    ReleaseDC(0, dc);
    // The three results: black XOR red is red, grey XOR 0 stays grey, and grey XOR white is 255 -
    // 128 = 127 in each channel.
    EXPECT_EQ(Screen(3, 3), red);
    EXPECT_EQ(Screen(20, 3), grey);
    EXPECT_EQ(Screen(20, 20), RGB(127, 127, 127));
    EXPECT_TRUE(DestroyIcon(icon));
    // Unlike a system icon, a created one is really gone: a second DestroyIcon and drawing it both
    // fail, and the live count falls back.
    EXPECT_FALSE(DestroyIcon(icon));
    dc = GetDC(0);
    EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
    ReleaseDC(0, dc);
    EXPECT_EQ(Desk().Gdi().LiveIconCount(), before);
    // A width of zero is refused even though the data pointers are valid.
    EXPECT_EQ(CreateIcon(0, 0, 32, 1, 1, mask.data(), image.data()), 0);
}

TEST_F(PaintingTest, PaintingLeavesNoDeviceContextsBehind) {
    // Taken before the window exists. The brushes are stock objects, so the test creates no GDI
    // object itself and any rise comes from a device context that was not given back.
    size_t before = Desk().Gdi().LiveObjectCount();
    HWND hwnd = Make(WS_POPUP, 0, 0, 40, 30);
    m_log.paint_brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    m_log.erase_brush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        // The painting has already emptied the update region, so this asks for an erase with
        // nothing to erase; that path must not keep a device context either.
        GetUpdateRect(hwnd, nullptr, TRUE);
    }
    EXPECT_EQ(Desk().Gdi().LiveObjectCount(), before);
}

} // namespace
