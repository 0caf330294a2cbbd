// Desktop.h: the built-in window system: one object that owns all of its state.
#pragma once

#include "desktop/HandleTable.h"
#include "desktop/Module.h"
#include "desktop/Profile.h"
#include "desktop/Task.h"
#include "desktop/Window.h"
#include "desktop/gdi/Gdi.h"
#include "platform/Types.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
    static Desktop& The();
    static bool Exists();

    const DesktopConfig& Config() const { return m_config; }

    HandleTable& Handles() { return m_handles; }
    WindowManager& Windows() { return m_windows; }
    TaskTable& Tasks() { return m_tasks; }
    ModuleTable& Modules() { return m_modules; }
    ProfileFile& Profile() { return m_profile; }
    GdiState& Gdi() { return m_gdi; }

    // Input comes from a source that the host sets: GetMessage calls it when no task has anything
    // to do, and it delivers at least one input event or returns false when none will ever come.
    using InputSource = std::function<bool(Desktop&)>;
    void SetInputSource(InputSource source) { m_input_source = std::move(source); }
    // Waits for input; throws InputExhausted, naming where, when none will ever come.
    void WaitForInput(const char* waiting_in);

  private:
    DesktopConfig m_config;
    HandleTable m_handles;
    ModuleTable m_modules;
    TaskTable m_tasks;
    WindowManager m_windows;
    ProfileFile m_profile;
    GdiState m_gdi;
    InputSource m_input_source;
};

// Makes a fresh desktop the current one for its lifetime, for tests and hosts.
class DesktopScope {
  public:
    explicit DesktopScope(DesktopConfig config = {});
    ~DesktopScope();
    DesktopScope(const DesktopScope&) = delete;
    DesktopScope& operator=(const DesktopScope&) = delete;
    Desktop& GetDesktop() { return *m_desktop; }

  private:
    std::unique_ptr<Desktop> m_desktop;
    Desktop* m_previous;
};

} // namespace desktop
