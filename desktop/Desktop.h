// Desktop.h: the built-in window system: one object that owns all of its state.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/HandleTable.h"
#include "desktop/Module.h"
#include "desktop/Profile.h"
#include "desktop/Task.h"
#include "desktop/Window.h"
#include "desktop/gdi/Gdi.h"
#include "platform/Types.h"

namespace desktop {

struct DesktopConfig {
    int16_t screen_width = 640; // VGA
    int16_t screen_height = 480;
    // WIN.INI; empty: the user's configuration folder, or $PLENWICK_WININI when set.
    std::filesystem::path win_ini;
    // Folders searched for shared libraries after the program's own folder.
    std::vector<std::filesystem::path> library_path;
};

// Raised when a modal loop waits for input and nothing will ever come (a test's input script
// ran out): the alternative would be to hang.
struct InputExhausted {
    std::string waiting_in;
};

class Desktop {
public:
    explicit Desktop(DesktopConfig config = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The one desktop behind the platform API.
    static Desktop& the();
    static bool exists();

    const DesktopConfig& config() const { return m_config; }

    HandleTable& handles() { return m_handles; }
    WindowManager& windows() { return m_windows; }
    Tasks& tasks() { return m_tasks; }
    Modules& modules() { return m_modules; }
    Profile& profile() { return m_profile; }
    Gdi& gdi() { return m_gdi; }

    // Called by GetMessage when no task has anything to do; returns false when no input will
    // ever come. The default throws InputExhausted.
    std::function<bool()> wait_for_input;

private:
    DesktopConfig m_config;
    HandleTable m_handles;
    Modules m_modules;
    Tasks m_tasks;
    WindowManager m_windows;
    Profile m_profile;
    Gdi m_gdi;
};

// Makes a fresh desktop the current one for its lifetime, for tests and hosts.
class DesktopScope {
public:
    explicit DesktopScope(DesktopConfig config = {});
    ~DesktopScope();
    DesktopScope(const DesktopScope&) = delete;
    DesktopScope& operator=(const DesktopScope&) = delete;
    Desktop& desktop() { return *m_desktop; }

private:
    std::unique_ptr<Desktop> m_desktop;
    Desktop* m_previous;
};

} // namespace desktop
