// X11Host.h: the X11 desktop: the desktop's screen is the X screen, and each top-level window
// of ours is an X window of its own, kept in step with the window tree after each batch of input.
#pragma once

#include "hosts/HostInput.h"
#include "hosts/KeyboardMap.h"
#include "hosts/x11/ActiveWindowWatch.h"
#include "hosts/x11/MirrorWindows.h"
#include "hosts/x11/OutsideSync.h"
#include "hosts/x11/WindowManagerWatch.h"
#include "hosts/x11/X11Atoms.h"

#include <filesystem>
#include <memory>
#include <string>

namespace hosts::x11 {

class X11Host {
  public:
    enum class Start {
        Ready,         // connected, and this is the one Plenwick of the display
        OtherInstance, // another Plenwick runs on the display: end at once
        Failed,        // no display, or one we cannot show on: why says so
    };
    // Connects to the display (DISPLAY when display_name is empty) and claims it for this
    // instance; nothing unless Ready.
    static std::unique_ptr<X11Host> Open(const std::string& display_name, Start& start,
                                         std::string& why);
    X11Host(std::unique_ptr<XcbConnection> x, const X11Atoms& atoms,
            const ClientAtoms& client_atoms, xcb_window_t selection_owner, bool swap_bytes);
    ~X11Host();
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    // Which window manager runs, and its changes followed from now on; before WorkArea.
    void FindWindowManager();
    // The X screen's size, which is the desktop's.
    int16_t ScreenWidth() const;
    int16_t ScreenHeight() const;
    // The part of the screen that arranging fills (the window manager's work area); empty when
    // it does not say.
    desktop::Box WorkArea() const;

    // The desktop's input, once the desktop is made; the other clients' windows are asked for
    // then, and come into its window tree at TakeOutsideWindows. The desktop may do other work
    // between, while the server answers.
    void Attach(HostInput& input);
    void TakeOutsideWindows();
    // Once the program has ended: what its last command did goes to the display.
    void Finish();
    // The desktop's input source: handles the events that have arrived; when none reached the
    // desktop, brings our windows up to date on the display and waits. False when the display
    // went away.
    bool WaitAndDeliver();
    // The input source's first half when a script is the user: handles what has arrived, brings
    // our windows up to date and waits until the display shows them (mapped, exposed or covered,
    // placed) and has drawn every pixel sent. False when the display went away.
    bool ShowForScript();
    bool DisplayLost() const { return m_display_lost; }

    // The X screen (the root window's pixels) as a PNG; false when it cannot be written.
    bool SaveScreenPng(const std::filesystem::path& path);

  private:
    // Our X windows made, moved, mapped and unmapped as the window tree has them.
    void MirrorTree();
    void Handle(xcb_generic_event_t& event);
    void HandleButton(xcb_generic_event_t& event);
    POINT ScreenPoint(int x, int y) const;
    // Brings the X windows to what the window tree shows, pushes the pixels, keeps the grab and
    // the activation in step, and notices another application becoming active. ending: the
    // program has ended, what it did is only carried out.
    void Sync(bool ending = false);
    void KeepGrab();
    void KeepActivation();
    // After the window manager restacked its clients: ours back in the order of the window tree.
    // Without one, after another client's window came up or was raised: ours back on top.
    void KeepStacking();
    // A window manager started, ended or took over from another: our windows and the other
    // clients' are seen anew, and ours shown and activated again.
    void OnWindowManagerChanged();
    // Handles every event that has arrived; false when the display went away.
    bool HandleArrived();

    std::unique_ptr<XcbConnection> m_x;
    X11Atoms m_atoms;
    ClientAtoms m_client_atoms; // of the other clients' windows
    xcb_window_t m_selection_owner;
    xcb_gcontext_t m_gc;
    KeyboardMap m_keyboard;
    MirrorWindows m_mirrors;
    ActiveWindowWatch m_watch;
    WindowManagerWatch m_manager;
    std::optional<OutsideSync> m_outside; // the other clients' windows, once attached
    HostInput* m_input = nullptr;
    xcb_window_t m_grab = 0;             // the window that holds the pointer and keyboard
    HWND m_asked_active = 0;             // the window last asked to be activated
    bool m_activate_when_mapped = false; // the window manager changed: ask again once mapped
    // The windows are on their way to another window manager, which moves the focus about as it
    // takes them: another's activation does not count meanwhile.
    bool m_handing_over = false;
    // After a change of window manager, until the user's next input reaches us: another window
    // made active is the new window manager's doing, and ours is asked for again (so often).
    int m_reclaims_left = 0;
    xcb_timestamp_t m_user_time = XCB_CURRENT_TIME; // of the user's last input
    bool m_outside_activation = false;              // delivered to the desktop in this wait
    bool m_stacking_changed = false; // the window manager restacked its clients, or others rose
    bool m_display_lost = false;
};

} // namespace hosts::x11
