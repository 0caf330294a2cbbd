// TextClippingTest.cpp: text whose cells, mnemonic underline or opaque background lie partly or
// wholly outside the clip region draws only inside it (a menu item half covered by its own
// submenu drew its underline beside the visible part and wrote past the screen's pixels).
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);

class TextClippingTest : public testsupport::DesktopTest {
  protected:
    TextClippingTest() {
        HDC screen = GetDC(0);
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(0, screen);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~TextClippingTest() override {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    void Clear() {
        SelectClipRgn(m_dc, 0);
        PatBlt(m_dc, 0, 0, width, height, WHITENESS);
    }
    // Pixels that are not white, inside and outside the box.
    std::pair<int, int> InkInAndOut(const RECT& box) const {
        int in = 0, out = 0;
        for (int16_t y = 0; y < height; ++y)
            for (int16_t x = 0; x < width; ++x)
                if (GetPixel(m_dc, x, y) != white) {
                    bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                    (inside ? in : out)++;
                }
        return {in, out};
    }

    static constexpr int16_t width = 120, height = 40;
    HDC m_dc = 0;
    HBITMAP m_bitmap = 0;
    HGDIOBJ m_old = 0;
};

TEST_F(TextClippingTest, UnderlineAndBackgroundStayInsideTheClip) {
    struct Case {
        RECT clip;        // the visible part
        int bk_mode;      // OPAQUE fills the cells with black, so every clipped cell would show
        bool expect_ink;  // something of the text lies inside the clip
        const char* what; // the case
    };
    const Case cases[] = {
        {{60, 0, 120, 40}, TRANSPARENT, false, "the whole text and its underline left of the clip"},
        {{0, 0, 4, 40}, TRANSPARENT, true, "only the start of the first letter visible"},
        {{60, 0, 120, 40}, OPAQUE, false, "opaque cells left of the clip"},
        {{3, 0, 120, 5}, OPAQUE, true, "a band above the underline"},
        {{0, 30, 120, 40}, OPAQUE, false, "a band below the text"},
    };
    for (const Case& c : cases) {
        Clear();
        IntersectClipRect(m_dc, static_cast<int16_t>(c.clip.left), static_cast<int16_t>(c.clip.top),
                          static_cast<int16_t>(c.clip.right), static_cast<int16_t>(c.clip.bottom));
        SetBkMode(m_dc, c.bk_mode);
        SetBkColor(m_dc, RGB(0, 0, 0));
        RECT rect{0, 0, 50, 20};
        DrawText(m_dc, "&Options", -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        SelectClipRgn(m_dc, 0);
        auto [in, out] = InkInAndOut(c.clip);
        EXPECT_EQ(out, 0) << c.what;
        EXPECT_EQ(in > 0, c.expect_ink) << c.what;
    }
}

} // namespace
