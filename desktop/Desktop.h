// Desktop.h: the built-in window system: one object that owns all of its state.
#pragma once

#include "desktop/HandleTable.h"
#include "desktop/files/DosFileSystem.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/kernel/Module.h"
#include "desktop/kernel/Task.h"
#include "desktop/locale/Language.h"
#include "desktop/menus/MenuTable.h"
#include "desktop/messages/Input.h"
#include "desktop/metrics/SystemBrushes.h"
#include "desktop/metrics/SystemColours.h"
#include "desktop/outside/OutsideWindows.h"
#include "desktop/profile/Profile.h"
#include "desktop/windows/Window.h"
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
    // Drive letters over host folders; empty: C: the root folder, H: the home folder.
    std::vector<Drive> drives;
    // Folders searched for shared libraries after the program's own folder.
    std::vector<std::filesystem::path> library_path;
    // The language of the system's own texts (message box buttons, the file-open dialog); hosts
    // take it from the user's locale.
    Language language = Language::English;
    // Rootless: the screen is another system's (the X screen) and only the top-level windows are
    // ours. Each paints into a surface of its own that the host shows as a window of its own;
    // no screen framebuffer is kept, and the desktop window paints nothing.
    bool rootless = false;
    // The part of the screen that cascading and tiling fill (the X display's work area, without
    // its panels and docks); empty: the whole screen.
    Box work_area;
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
    InputState& Input() { return m_input; }
    SystemColours& Colours() { return m_colours; }
    MenuTable& Menus() { return m_menus; }
    SystemBrushes& Brushes() { return m_brushes; }
    DosFileSystem& Files() { return m_files; }
    // The windows of programs outside the desktop (the X display's other clients).
    OutsideWindowTable& Outside() { return m_outside; }

    // The desktop's clock in milliseconds: it moves only with the input events the host delivers,
    // so that tests never depend on real time.
    DWORD Time() const { return m_time; }
    void SetTime(DWORD time) { m_time = time; }

    // Every MessageBeep, by type, in order: there is no loudspeaker; hosts and tests listen here.
    std::vector<UINT>& Beeps() { return m_beeps; }
    // The system cursors by resource number, and the cursor shown now.
    std::unordered_map<WORD, HCURSOR>& SystemCursors() { return m_system_cursors; }
    HCURSOR& CurrentCursor() { return m_cursor; }

    // Windows was ended (ExitWindows succeeded); the host closes the desktop.
    bool SessionEnded() const { return m_session_ended; }
    void EndSession() { m_session_ended = true; }

    // A host that shows the desktop's windows on a display of its own is told when a top-level
    // window has just been shown, before the program paints it: it can begin to put it on its
    // display meanwhile (a window manager takes milliseconds to map a window).
    using ShownListener = std::function<void(HWND)>;
    void SetShownListener(ShownListener listener) { m_shown_listener = std::move(listener); }
    void TellShown(HWND hwnd) {
        if (m_shown_listener)
            m_shown_listener(hwnd);
    }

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
    InputState m_input;
    SystemColours m_colours;
    MenuTable m_menus;
    SystemBrushes m_brushes; // the brushes of the system colours
    DosFileSystem m_files;
    OutsideWindowTable m_outside;
    InputSource m_input_source;
    ShownListener m_shown_listener;
    DWORD m_time = 0;
    bool m_session_ended = false;
    std::vector<UINT> m_beeps;
    std::unordered_map<WORD, HCURSOR> m_system_cursors;
    HCURSOR m_cursor = 0;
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
