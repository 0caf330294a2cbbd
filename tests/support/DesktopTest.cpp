// DesktopTest.cpp: the configuration of a test desktop.
#include "tests/support/DesktopTest.h"

namespace testsupport {

// Prepares a test's desktop and reads its windows back. The configuration keeps WIN.INI inside the
// test's own folder, and description text is parsed first and built second, with either failure
// reported against its line. The window helpers query the current desktop through the Windows API.
desktop::DesktopConfig TestDesktopConfig(const TempFolder& folder, desktop::Language language) {
    desktop::DesktopConfig config;
    config.win_ini = folder / "WIN.INI";
    config.language = language;
    return config;
}

desktop::BuiltDesktop BuildFromText(desktop::Desktop& desktop, std::string_view text) {
    desktop::DescriptionError error{};
    auto description = desktop::ParseDesktopDescription(text, error);
    if (!description) {
        ADD_FAILURE() << "description line " << error.line << ": " << error.message;
        // ADD_FAILURE does not end the test, so the caller goes on with an empty result.
        return {};
    }
    auto built = desktop::BuildDesktop(desktop, *description, error);
    if (!built) {
        ADD_FAILURE() << "description line " << error.line << ": " << error.message;
        return {};
    }
    return *built;
}

std::vector<HWND> TopLevelOrder() {
    std::vector<HWND> order;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        order.push_back(w);
    return order;
}

RECT ControlRect(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    POINT top_left{rect.left, rect.top};
    // Only the corner is converted; the size carries over. Screen (110, 220)-(160, 240) with a
    // client origin of (100, 200) becomes (10, 20)-(60, 40).
    ScreenToClient(GetParent(control), &top_left);
    return RECT{top_left.x, top_left.y, static_cast<int16_t>(top_left.x + rect.right - rect.left),
                static_cast<int16_t>(top_left.y + rect.bottom - rect.top)};
}

} // namespace testsupport
