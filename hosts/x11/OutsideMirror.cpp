// OutsideMirror.cpp: from the display's windows to the window tree's outside windows.
#include "hosts/x11/OutsideMirror.h"

#include <cctype>
#include <climits>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace hosts::x11 {

std::string ModuleNameOf(uint32_t process) {
    if (process == 0)
        return {};
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink(
        std::filesystem::path("/proc") / std::to_string(process) / "exe", error);
    if (error)
        return {};
    std::string name = exe.filename().string();
    // A program replaced on disk while it runs is shown as "name (deleted)".
    if (size_t deleted = name.find(" (deleted)"); deleted != std::string::npos)
        name.erase(deleted);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::vector<desktop::OutsideWindow>
OutsideWindowsOf(const ClientSnapshot& snapshot, const std::vector<uint32_t>& processes,
                 uint32_t client_mask, const std::function<bool(xcb_window_t)>& ours,
                 const std::function<std::string(uint32_t)>& module_of) {
    std::vector<desktop::OutsideWindow> windows;
    std::unordered_map<uint32_t, std::string> modules;
    for (size_t i = 0; i < snapshot.windows.size(); ++i) {
        const ClientWindow& client = snapshot.windows[i];
        if (ours(client.window))
            continue;
        uint32_t process = i < processes.size() ? processes[i] : 0;
        desktop::OutsideWindow w;
        w.id = client.window;
        w.title = client.title;
        w.class_name = client.class_name;
        w.rect = client.rect;
        w.minimized = client.minimized;
        w.hidden = client.hidden_by_us;
        w.topmost = client.above;
        w.owner = ours(client.transient_for) ? 0 : client.transient_for;
        // Without a process, the windows of one connection make one program: their ids share
        // the bits the server chose for the connection.
        w.process = process ? process : (uint64_t{1} << 32) | (client.window & ~client_mask);
        if (process) {
            auto known = modules.find(process);
            if (known == modules.end())
                known = modules.emplace(process, module_of(process)).first;
            w.module = known->second;
        }
        if (w.module.empty())
            w.module = client.class_name;
        windows.push_back(std::move(w));
    }
    return windows;
}

} // namespace hosts::x11
