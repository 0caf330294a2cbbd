// ProgramRun.cpp: running the whole program on a test desktop and reading its task list.
#include "tests/support/ProgramRun.h"

#include "appearance/DlgElement.h"
#include "appearance/ProgramInstance.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/kernel/Programs.h"
#include "desktop/menus/PopupWindow.h"
#include "model/TaskList.h"
#include "platform/Windows.h"
#include "resources/ModuleResources.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

desktop::DesktopConfig ConfigWithScreen(const TempFolder& folder, int16_t screen_height,
                                        desktop::Language language, bool rootless) {
    desktop::DesktopConfig config = TestDesktopConfig(folder, language);
    config.screen_height = screen_height;
    config.rootless = rootless;
    return config;
}

std::filesystem::path CurrentWinIni() {
    return desktop::Desktop::The().Config().win_ini;
}

} // namespace

FreshDesktop::FreshDesktop(int16_t screen_height, desktop::Language language, bool rootless)
    : m_scope(ConfigWithScreen(m_folder, screen_height, language, rootless)) {}

desktop::BuiltDesktop BuildApps(std::string_view text) {
    return BuildFromText(desktop::Desktop::The(), text);
}

int RunPlenwick() {
    std::span<const uint8_t> resources{PlenwickResourceData, PlenwickResourceSize};
    return desktop::RunProgram(desktop::Desktop::The(), "PLENWICK", resources, WinMain);
}

void EnterPlenwick() {
    desktop::Desktop& desk = desktop::Desktop::The();
    HInstance =
        desk.Modules().Add(desk.Handles().Allocate(desktop::HandleKind::Module), "PLENWICK",
                           std::span<const uint8_t>(PlenwickResourceData, PlenwickResourceSize));
    HPrevInst = 0;
    desk.Tasks().SetCurrent(desk.Tasks().Create(desk, "PLENWICK", HInstance));
    LoadFrameBrushes();
    RegisterDlgElementClass();
}

void WriteIni(const std::string& text) {
    std::ofstream(CurrentWinIni(), std::ios::binary) << text;
}

std::string ReadIni() {
    std::ifstream in(CurrentWinIni(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::optional<std::string> IniValue(const std::string& key) {
    std::istringstream lines(ReadIni());
    std::string line;
    bool in_section = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            in_section = line == "[Plenwick]";
            continue;
        }
        if (in_section && line.starts_with(key + "="))
            return line.substr(key.size() + 1);
    }
    return std::nullopt;
}

HWND OpenTaskList() {
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        std::string caption = CaptionOf(w);
        if (caption == "Task list" || caption == "Task-Liste")
            return w;
    }
    return 0;
}

HWND TaskListBox() {
    return GetDlgItem(OpenTaskList(), 100);
}

std::vector<std::string> ListTexts(HWND box) {
    std::vector<std::string> texts;
    auto count = static_cast<int16_t>(SendMessage(box, LB_GETCOUNT, 0, 0));
    for (int16_t i = 0; i < count; ++i) {
        auto length = static_cast<int16_t>(SendMessage(box, LB_GETTEXTLEN, i, 0));
        std::string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
        SendMessage(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::strlen(text.c_str()));
        texts.push_back(text);
    }
    return texts;
}

std::vector<int> SelectedLines(HWND box) {
    std::vector<int> lines;
    auto count = static_cast<int16_t>(SendMessage(box, LB_GETCOUNT, 0, 0));
    for (int16_t i = 0; i < count; ++i)
        if (SendMessage(box, LB_GETSEL, i, 0) > 0)
            lines.push_back(i);
    return lines;
}

POINT LinePoint(HWND box, int line) {
    RECT item{};
    SendMessage(box, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    POINT p{static_cast<int16_t>((item.left + item.right) / 2),
            static_cast<int16_t>((item.top + item.bottom) / 2)};
    ClientToScreen(box, &p);
    return p;
}

int VisibleLines(HWND box) {
    RECT client{};
    GetClientRect(box, &client);
    auto height = static_cast<int>(SendMessage(box, LB_GETITEMHEIGHT, 0, 0));
    return height > 0 ? (client.bottom - client.top) / height : 0;
}

HWND LineWindow(HWND box, int line) {
    auto* entry = reinterpret_cast<const TaskEntry*>(
        SendMessage(box, LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
    return entry && reinterpret_cast<LRESULT>(entry) != LB_ERR ? entry->window : 0;
}

COLORREF LinePixel(HWND box, int line, int x, int y) {
    RECT item{};
    SendMessage(box, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    POINT p{static_cast<int16_t>(item.left + x), static_cast<int16_t>(item.top + y)};
    ClientToScreen(box, &p);
    desktop::GdiState& gdi = desktop::Desktop::The().Gdi();
    if (!desktop::Desktop::The().Config().rootless)
        return gdi.Screen().Pixel(p.x, p.y);
    HWND top = OpenTaskList();
    RECT window{};
    GetWindowRect(top, &window);
    desktop::Surface* surface = gdi.Surfaces().Find(top);
    return surface ? surface->pixels.Pixel(p.x - window.left, p.y - window.top)
                   : desktop::CLR_INVALID;
}

IconPixels SystemIconPixels() {
    desktop::IconObject* icon =
        desktop::Desktop::The().Gdi().Icons().Find(LoadIcon(0, MAKEINTRESOURCE(32647)));
    IconPixels pixels(32 * 32, 0);
    for (int y = 0; icon && y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (icon->and_mask.Raw(x, y) == desktop::BLACK_PIXEL)
                pixels[static_cast<size_t>(y) * 32 + x] = 0xFF000000u | icon->image.Raw(x, y);
    return pixels;
}

std::string LineIconDifference(HWND box, int line, const IconPixels& expected) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t want = expected[static_cast<size_t>(y) * 32 + x];
            if ((want >> 24) == 0)
                continue;
            COLORREF seen = LinePixel(box, line, 3 + x, 1 + y);
            COLORREF colour = RGB((want >> 16) & 0xFF, (want >> 8) & 0xFF, want & 0xFF);
            if (seen != colour) {
                std::ostringstream out;
                out << "at " << x << "," << y << ": " << std::hex << seen << " instead of "
                    << colour;
                return out.str();
            }
        }
    return "";
}

std::vector<HWND> OpenMenuWindows() {
    std::vector<HWND> popups;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char name[32];
        if (IsWindowVisible(w) && GetClassName(w, name, sizeof name) &&
            std::string(name) == desktop::popup_menu_class)
            popups.push_back(w);
    }
    return popups;
}

HMENU MenuOfWindow(HWND popup) {
    return desktop::PopupWindowMenu(popup);
}

std::string CaptionOf(HWND window) {
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

std::string MessageTextOf(HWND box) {
    char text[256] = {};
    GetDlgItemText(box, 0xFFFF, text, sizeof text);
    return text;
}

} // namespace testsupport
