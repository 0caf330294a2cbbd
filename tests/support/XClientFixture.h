// XClientFixture.h: tests of the display's application windows under a real window manager: a
// test client's windows on an Xvfb of the test's own, read as the X11 desktop reads them, and a
// command of the program run over them and carried out, its outcome read back by X's own tools.
#pragma once

#include "hosts/XcbConnection.h"
#include "hosts/x11/ClientList.h"
#include "hosts/x11/OutsidePlan.h"
#include "platform/Windows.h"
#include "tests/support/InputScript.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The middle of the task list's line that shows this title.
POINT LineOf(const std::string& title);

// A window id as the X tools write it ("0x1a00003").
std::string Hex(uint32_t id);

class XClientTest : public ::testing::TestWithParam<WindowManager> {
  protected:
    void SetUp() override;

    // Starts the test client (ClientWindows.cpp) with these windows and options; their ids once
    // all are on the display.
    std::vector<uint32_t> StartClient(const std::string& description,
                                      const std::vector<std::string>& options = {},
                                      const std::vector<std::string>& extra_env = {});

    // The clients as read, waiting until the window manager lists every one of these windows.
    std::vector<hosts::x11::ClientWindow> ReadOnce(const std::vector<uint32_t>& expected);

    static const hosts::x11::ClientWindow*
    Find(const std::vector<hosts::x11::ClientWindow>& windows, uint32_t id);
    static std::vector<uint32_t> Order(const std::vector<hosts::x11::ClientWindow>& windows);

    TempFolder m_folder;
    XSession m_session;
    std::unique_ptr<hosts::XcbConnection> m_x;
    hosts::x11::ClientAtoms m_atoms;
    Process m_client;
};

// The pipeline of a command: the display's windows read, mirrored into a rootless desktop, the
// program run over them, and the plan carried out.
class XCommandTest : public XClientTest {
  protected:
    // Runs the program over the display's windows with these steps (and these [Plenwick] lines
    // besides the text form and the full dialog) and carries out what it did; the plan it sent.
    hosts::x11::OutsidePlan RunCommand(const std::vector<uint32_t>& expected,
                                       const std::function<void(InputScript&)>& steps,
                                       const std::string& settings = "");

    bool StateHas(uint32_t window, const std::string& state) const;
    // The window's frame on the screen as xwininfo and the window manager's _NET_FRAME_EXTENTS
    // give it (left, top, right, bottom); none when the window is not viewable.
    std::optional<desktop::Box> FrameOf(uint32_t window) const;
    // _NET_WORKAREA of the first virtual desktop, as xprop reads it.
    desktop::Box WorkArea() const;
    // _NET_ACTIVE_WINDOW and _NET_CURRENT_DESKTOP as xprop reads them.
    uint32_t ActiveWindow() const;
    int CurrentDesktop() const;
};

} // namespace testsupport
