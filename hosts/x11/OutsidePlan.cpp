// OutsidePlan.cpp: the net difference between the outside windows as mirrored and as they are.
#include "hosts/x11/OutsidePlan.h"

#include <algorithm>
#include <unordered_map>

namespace hosts::x11 {

OutsidePlan PlanOutside(const std::vector<desktop::OutsideWindow>& mirrored,
                        uint32_t mirrored_active, const std::vector<desktop::OutsideWindow>& now,
                        uint32_t now_active) {
    OutsidePlan plan;
    std::unordered_map<uint32_t, const desktop::OutsideWindow*> before;
    for (const desktop::OutsideWindow& w : mirrored)
        before.emplace(w.id, &w);
    std::vector<uint32_t> order_before, order_now;
    for (const desktop::OutsideWindow& w : mirrored)
        if (!w.hidden)
            order_before.push_back(w.id);
    for (const desktop::OutsideWindow& w : now) {
        auto found = before.find(w.id);
        if (found == before.end())
            continue;
        const desktop::OutsideWindow& was = *found->second;
        if (w.hidden != was.hidden)
            (w.hidden ? plan.hide : plan.show).push_back(w.id);
        if (w.minimized != was.minimized)
            (w.minimized ? plan.minimize : plan.restore).push_back(w.id);
        if (w.rect != was.rect && !w.minimized)
            plan.move.emplace_back(w.id, w.rect);
        if (w.topmost != was.topmost)
            (w.topmost ? plan.above : plan.not_above).push_back(w.id);
        if (!w.hidden)
            order_now.push_back(w.id);
    }
    // Only the order among the windows shown before and now counts.
    std::erase_if(order_before, [&](uint32_t id) {
        return std::find(order_now.begin(), order_now.end(), id) == order_now.end();
    });
    std::vector<uint32_t> kept_now = order_now;
    std::erase_if(kept_now, [&](uint32_t id) {
        return std::find(order_before.begin(), order_before.end(), id) == order_before.end();
    });
    if (kept_now != order_before)
        plan.restack = order_now;
    // An icon made active stays an icon on Windows; activating it on X would bring it back.
    for (const desktop::OutsideWindow& w : now)
        if (w.id == now_active && now_active != mirrored_active && before.count(w.id) &&
            !w.minimized && !w.hidden)
            plan.activate = w.id;
    return plan;
}

} // namespace hosts::x11
