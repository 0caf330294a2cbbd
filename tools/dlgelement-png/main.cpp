// main.cpp: plenwick-dlgelement-png: a test dialog of DlgElement controls, written as a PNG.
#include "appearance/DlgElement.h"
#include "appearance/ProgramInstance.h"
#include "desktop/Desktop.h"
#include "desktop/gdi/PngFile.h"
#include "platform/Windows.h"
#include "resources/ModuleResources.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace {

constexpr int16_t dialog_width = 348, dialog_height = 200; // client area

// The dialog paints its own background light grey, as the program's colouring does; inside
// the panels that is what shows.
LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    FillRect(ps.hdc, &ps.rcPaint, GetStockObject(LTGRAY_BRUSH));
    EndPaint(hwnd, &ps);
    return 0;
}

// A stand-in control: a white box with a black border, so the cut-outs of the background show.
LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    SelectObject(ps.hdc, GetStockObject(BLACK_PEN));
    SelectObject(ps.hdc, GetStockObject(WHITE_BRUSH));
    Rectangle(ps.hdc, r.left, r.top, r.right, r.bottom);
    EndPaint(hwnd, &ps);
    return 0;
}

void RegisterClasses() {
    WNDCLASS wc{};
    wc.hInstance = HInstance;
    wc.lpfnWndProc = DialogProc;
    wc.lpszClassName = "TestDialog";
    RegisterClass(&wc);
    wc.lpfnWndProc = ControlProc;
    wc.lpszClassName = "TestControl";
    RegisterClass(&wc);
}

HWND Child(HWND dialog, LPCSTR class_name, DWORD style, RECT r, WORD id) {
    return CreateWindow(class_name, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                        static_cast<int16_t>(r.right - r.left),
                        static_cast<int16_t>(r.bottom - r.top), dialog, id, HInstance, nullptr);
}

// The background over everything, three panels with a control in each, a separating line of
// one pixel and a control outside any panel.
HWND MakeDialog() {
    HWND dialog = CreateWindow("TestDialog", "DlgElement", WS_POPUP | WS_VISIBLE, 40, 40,
                               dialog_width, dialog_height, 0, 0, HInstance, nullptr);
    constexpr DWORD element = WS_DISABLED;
    Child(dialog, "DlgElement", element | DES_PATTERN | DES_EXCLUDESIBLINGS,
          {0, 0, dialog_width, dialog_height}, 1000);
    Child(dialog, "DlgElement", element | DES_SUNKENFRAME, {10, 10, 110, 110}, 1001);
    Child(dialog, "DlgElement", element | DES_RAISEDFRAME, {124, 10, 224, 110}, 1002);
    Child(dialog, "DlgElement", element | DES_DOUBLEFRAME, {238, 10, 338, 110}, 1003);
    Child(dialog, "DlgElement", element | DES_SUNKENFRAME, {10, 124, 338, 126}, 1004);
    Child(dialog, "TestControl", 0, {30, 40, 90, 64}, 1);
    Child(dialog, "TestControl", 0, {144, 40, 204, 64}, 2);
    Child(dialog, "TestControl", 0, {258, 40, 318, 64}, 3);
    Child(dialog, "TestControl", 0, {30, 146, 318, 176}, 4);
    return dialog;
}

void PaintEverything() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// The dialog's pixels, each made a square of scale × scale.
desktop::Framebuffer Capture(HWND dialog, int scale) {
    RECT r;
    GetWindowRect(dialog, &r);
    const desktop::Framebuffer& screen = desktop::Desktop::The().Gdi().Screen();
    int width = r.right - r.left, height = r.bottom - r.top;
    desktop::Framebuffer image(width * scale, height * scale, false);
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            image.SetRaw(x, y, screen.Raw(r.left + x / scale, r.top + y / scale));
    return image;
}

std::optional<int> ParseScale(std::string_view argument) {
    constexpr std::string_view prefix = "--scale=";
    if (!argument.starts_with(prefix))
        return std::nullopt;
    argument.remove_prefix(prefix.size());
    int scale = 0;
    auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), scale);
    if (error != std::errc() || end != argument.data() + argument.size() || scale < 1 || scale > 16)
        return std::nullopt;
    return scale;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<int> scale = 1;
    if (argc == 3)
        scale = ParseScale(argv[2]);
    if ((argc != 2 && argc != 3) || !scale) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [--scale=N]   (N from 1 to 16)\n", argv[0]);
        return 2;
    }
    desktop::DesktopConfig config;
    // The tool reads no settings; a profile of its own keeps the user's WIN.INI out of reach.
    config.win_ini = std::filesystem::temp_directory_path() / "plenwick-dlgelement-png-WIN.INI";
    desktop::DesktopScope scope(config);
    desktop::Desktop& desk = scope.GetDesktop();
    HInstance =
        desk.Modules().Add(desk.Handles().Allocate(desktop::HandleKind::Module), "PLENWICK",
                           std::span<const uint8_t>(PlenwickResourceData, PlenwickResourceSize));
    desk.Tasks().SetCurrent(desk.Tasks().Create(desk, "PLENWICK", HInstance));
    LoadFrameBrushes();
    RegisterDlgElementClass();
    RegisterClasses();
    HWND dialog = MakeDialog();
    PaintEverything();
    if (!desktop::WritePng(Capture(dialog, *scale), argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    DestroyWindow(dialog);
    return 0;
}
