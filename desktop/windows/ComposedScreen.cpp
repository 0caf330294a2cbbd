// ComposedScreen.cpp: putting the surfaces of a rootless desktop together into one screen.
#include "desktop/windows/ComposedScreen.h"

#include "desktop/Desktop.h"
#include "desktop/gdi/PngFile.h"
#include "desktop/windows/WindowGeometry.h"

namespace desktop {

Framebuffer ComposedScreen(Desktop& desktop) {
    if (!desktop.Config().rootless)
        return desktop.Gdi().Screen();
    const DesktopConfig& config = desktop.Config();
    Framebuffer screen(config.screen_width, config.screen_height, false,
                       PixelOf(desktop.Colours().Get(COLOR_BACKGROUND)));
    WindowManager& wm = desktop.Windows();
    const std::vector<HWND>& tops = wm.Get(wm.DesktopWindow()).children;
    for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
        Surface* surface = desktop.Gdi().Surfaces().Find(*top);
        if (!surface || !IsShownOnScreen(desktop, *top))
            continue;
        Box box = WindowScreenBox(desktop, *top);
        Region shown(box);
        Region see_through = wm.Get(*top).see_through;
        see_through.Offset(box.left, box.top);
        shown.Subtract(see_through);
        shown.Intersect(screen.Bounds());
        for (const Box& part : shown.Boxes())
            for (int y = part.top; y < part.bottom; ++y)
                for (int x = part.left; x < part.right; ++x)
                    if (x - box.left < surface->pixels.Width() &&
                        y - box.top < surface->pixels.Height())
                        screen.SetRaw(x, y, surface->pixels.Raw(x - box.left, y - box.top));
    }
    return screen;
}

bool SaveScreenPng(Desktop& desktop, const std::filesystem::path& path) {
    if (!desktop.Config().rootless)
        return desktop.Gdi().SaveScreenPng(path);
    return WritePng(ComposedScreen(desktop), path);
}

} // namespace desktop
