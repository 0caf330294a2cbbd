// MirrorPlan.cpp: reading the window tree and comparing it with what the X windows show.
#include "hosts/x11/MirrorPlan.h"

#include "desktop/Desktop.h"
#include "desktop/menus/PopupWindow.h"

#include <algorithm>
#include <unordered_map>

namespace hosts::x11 {

MirrorKind KindOfClass(std::string_view class_name) {
    // The open menu and the combo box's list: both close on a click elsewhere, which only a grab
    // can see, and neither may be framed, moved or focused by the window manager.
    return class_name == desktop::popup_menu_class || class_name == "ComboLBox"
               ? MirrorKind::OverrideRedirect
               : MirrorKind::Managed;
}

std::vector<WantedMirror> WantedMirrors(desktop::Desktop& desktop) {
    desktop::WindowManager& wm = desktop.Windows();
    const desktop::Window* root = wm.Find(wm.DesktopWindow());
    std::vector<WantedMirror> wanted;
    if (!root)
        return wanted;
    wanted.reserve(root->children.size());
    // The children are kept topmost first.
    for (auto it = root->children.rbegin(); it != root->children.rend(); ++it) {
        const desktop::Window* w = wm.Find(*it);
        // Other clients' windows stand in the tree too: the display shows them already.
        if (!w || w->destroying || desktop.Outside().IsOutside(w->handle))
            continue;
        WantedMirror m;
        m.hwnd = w->handle;
        m.kind = KindOfClass(w->window_class ? w->window_class->name : std::string());
        m.rect = {w->rect.left, w->rect.top, w->rect.right, w->rect.bottom};
        m.shown = w->VisibleFlag() && !m.rect.Empty();
        m.topmost = w->Topmost();
        m.owner = w->owner;
        m.title = w->title;
        wanted.push_back(std::move(m));
    }
    return wanted;
}

MirrorPlan PlanMirrors(const std::vector<WantedMirror>& done,
                       const std::vector<WantedMirror>& wanted) {
    std::unordered_map<HWND, const WantedMirror*> before, now;
    for (const WantedMirror& m : done)
        before[m.hwnd] = &m;
    for (const WantedMirror& m : wanted)
        now[m.hwnd] = &m;
    MirrorPlan plan;
    for (const WantedMirror& m : done)
        if (!now.contains(m.hwnd))
            plan.destroy.push_back(m.hwnd);
    // The stacking the X server will have once the plan is done without a restack: the windows
    // still shown keep their order, those mapped now come on top in the order they are mapped,
    // override-redirect ones above the managed ones.
    std::vector<HWND> kept_order, mapped_managed, mapped_override;
    for (const WantedMirror& m : done)
        if (m.shown && now.contains(m.hwnd) && now[m.hwnd]->shown)
            kept_order.push_back(m.hwnd);
    std::vector<HWND> wanted_order;
    for (const WantedMirror& m : wanted) {
        auto found = before.find(m.hwnd);
        if (found == before.end()) {
            if (!m.shown)
                continue; // no X window until it is first shown
            plan.create.push_back(m.hwnd);
        } else {
            const WantedMirror& old = *found->second;
            if (old.rect != m.rect)
                plan.move.push_back(m.hwnd);
            if (old.title != m.title)
                plan.retitle.push_back(m.hwnd);
            if (old.owner != m.owner)
                plan.reown.push_back(m.hwnd);
            if (old.topmost != m.topmost)
                plan.restate.push_back(m.hwnd);
            if (m.shown && !old.shown)
                plan.map.push_back(m.hwnd);
            if (!m.shown && old.shown)
                plan.unmap.push_back(m.hwnd);
        }
        if (m.shown) {
            wanted_order.push_back(m.hwnd);
            bool newly = found == before.end() || !found->second->shown;
            if (newly)
                (m.kind == MirrorKind::Managed ? mapped_managed : mapped_override)
                    .push_back(m.hwnd);
        }
        plan.after.push_back(m);
    }
    // The managed windows mapped now come above the managed ones kept, below any override-
    // redirect window kept: the window manager stacks them under those.
    std::vector<HWND> expected;
    auto is_override = [&](HWND h) { return now[h]->kind == MirrorKind::OverrideRedirect; };
    for (HWND h : kept_order)
        if (!is_override(h))
            expected.push_back(h);
    expected.insert(expected.end(), mapped_managed.begin(), mapped_managed.end());
    for (HWND h : kept_order)
        if (is_override(h))
            expected.push_back(h);
    expected.insert(expected.end(), mapped_override.begin(), mapped_override.end());
    if (expected != wanted_order)
        plan.restack = wanted_order;
    return plan;
}

} // namespace hosts::x11
