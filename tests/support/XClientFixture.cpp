// XClientFixture.cpp: a test client's windows on a display of the test's own, and a command of
// the program carried out over them.
#include "tests/support/XClientFixture.h"

#include "desktop/messages/Messaging.h"
#include "desktop/outside/OutsideWindows.h"
#include "hosts/x11/ClientProcess.h"
#include "hosts/x11/OutsideMirror.h"
#include "hosts/x11/OutsideRequests.h"
#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace testsupport {

using hosts::x11::ClientWindow;

POINT LineOf(const std::string& title) {
    std::vector<std::string> lines = ListTexts(TaskListBox());
    auto at = std::find(lines.begin(), lines.end(), title);
    EXPECT_NE(at, lines.end()) << title;
    return LinePoint(TaskListBox(), static_cast<int>(at - lines.begin()));
}

std::string Hex(uint32_t id) {
    std::ostringstream out;
    out << "0x" << std::hex << id;
    return out.str();
}

void XClientTest::SetUp() {
    if (std::string missing = XSession::Missing(GetParam()); !missing.empty())
        GTEST_SKIP() << missing;
    std::string why;
    ASSERT_TRUE(m_session.Start(GetParam(), 1024, 768, m_folder.Path(), why)) << why;
    m_x = hosts::XcbConnection::Open(m_session.Display(), why);
    ASSERT_TRUE(m_x) << why;
    ASSERT_TRUE(hosts::x11::InternClientAtoms(*m_x, m_atoms));
}

std::vector<uint32_t> XClientTest::StartClient(const std::string& description,
                                               const std::vector<std::string>& options,
                                               const std::vector<std::string>& extra_env) {
    std::ofstream(m_folder / "windows.txt") << description;
    std::vector<std::string> argv = {PLENWICK_CLIENT_WINDOWS};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back((m_folder / "windows.txt").string());
    std::vector<std::string> env = {"DISPLAY=" + m_session.Display()};
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    m_client = Process(argv, env);
    return ReadyWindows(m_client);
}

std::vector<ClientWindow> XClientTest::ReadOnce(const std::vector<uint32_t>& expected) {
    std::vector<ClientWindow> windows;
    PollUntil([&] {
        windows = hosts::x11::ReadClients(*m_x, m_atoms).windows;
        return std::all_of(expected.begin(), expected.end(), [&](uint32_t id) {
            return std::any_of(windows.begin(), windows.end(),
                               [&](const ClientWindow& w) { return w.window == id; });
        });
    });
    return windows;
}

const ClientWindow* XClientTest::Find(const std::vector<ClientWindow>& windows, uint32_t id) {
    auto it = std::find_if(windows.begin(), windows.end(),
                           [&](const ClientWindow& w) { return w.window == id; });
    return it == windows.end() ? nullptr : &*it;
}

std::vector<uint32_t> XClientTest::Order(const std::vector<ClientWindow>& windows) {
    std::vector<uint32_t> order;
    for (const ClientWindow& w : windows)
        order.push_back(w.window);
    return order;
}

hosts::x11::OutsidePlan XCommandTest::RunCommand(const std::vector<uint32_t>& expected,
                                                 const std::function<void(InputScript&)>& steps,
                                                 const std::string& settings) {
    ReadOnce(expected);
    hosts::x11::ClientSnapshot snapshot = hosts::x11::ReadClients(*m_x, m_atoms);
    std::vector<xcb_window_t> ids;
    for (const ClientWindow& w : snapshot.windows)
        ids.push_back(w.window);
    const xcb_setup_t* setup = m_x->Setup();
    auto mirrored = hosts::x11::OutsideWindowsOf(
        snapshot, hosts::x11::ProcessesOf(*m_x, ids), setup->resource_id_mask,
        [&](xcb_window_t w) { return (w & ~setup->resource_id_mask) == setup->resource_id_base; });
    // The desktop of the X screen, as the X11 desktop's host makes it.
    FreshDesktop fresh([&](desktop::DesktopConfig& config) {
        config.screen_width = static_cast<int16_t>(m_x->Screen()->width_in_pixels);
        config.screen_height = static_cast<int16_t>(m_x->Screen()->height_in_pixels);
        config.rootless = true;
        config.work_area = hosts::x11::ReadWorkArea(*m_x, m_atoms);
    });
    desktop::Desktop& d = fresh.Desk();
    desktop::MirrorOutsideWindows(d, mirrored, snapshot.active);
    WriteIni("[Plenwick]\nShowIcons=0\nShowFullDialog=1\n" + settings + "\n");
    InputScript script(d);
    steps(script);
    EXPECT_EQ(RunPlenwick(), 0);
    desktop::RunOtherTasks(d);
    hosts::x11::OutsideAtoms atoms;
    EXPECT_TRUE(hosts::x11::InternOutsideAtoms(*m_x, atoms));
    hosts::x11::OutsidePlan plan = hosts::x11::PlanOutside(
        mirrored, snapshot.active, desktop::OutsideWindowsNow(d), desktop::ActiveOutsideWindow(d));
    hosts::x11::CarryOut(*m_x, atoms, plan, snapshot, XCB_CURRENT_TIME);
    hosts::x11::CarryOut(*m_x, atoms, d.Outside().TakeRequests(), snapshot.window_manager,
                         XCB_CURRENT_TIME);
    return plan;
}

bool XCommandTest::StateHas(uint32_t window, const std::string& state) const {
    std::vector<std::string> states = m_session.Properties(window).Items("_NET_WM_STATE");
    return std::find(states.begin(), states.end(), state) != states.end();
}

std::optional<desktop::Box> XCommandTest::FrameOf(uint32_t window) const {
    std::optional<XWindowInfo> info = m_session.Info(window);
    std::vector<std::string> extents = m_session.Properties(window).Items("_NET_FRAME_EXTENTS");
    if (!info || !info->viewable || extents.size() != 4)
        return std::nullopt;
    int left = std::stoi(extents[0]), right = std::stoi(extents[1]);
    int top = std::stoi(extents[2]), bottom = std::stoi(extents[3]);
    return desktop::Box{info->x - left, info->y - top, info->x + info->width + right,
                        info->y + info->height + bottom};
}

desktop::Box XCommandTest::WorkArea() const {
    std::vector<std::string> area = m_session.RootProperties().Items("_NET_WORKAREA");
    if (area.size() < 4)
        return {};
    int x = std::stoi(area[0]), y = std::stoi(area[1]);
    return {x, y, x + std::stoi(area[2]), y + std::stoi(area[3])};
}

uint32_t XCommandTest::ActiveWindow() const {
    std::string value = m_session.RootProperties().Value("_NET_ACTIVE_WINDOW");
    size_t hash = value.find("# ");
    return hash == std::string::npos
               ? 0
               : static_cast<uint32_t>(std::stoul(value.substr(hash + 2), nullptr, 16));
}

int XCommandTest::CurrentDesktop() const {
    std::string value = m_session.RootProperties().Value("_NET_CURRENT_DESKTOP");
    return value.empty() ? -1 : std::stoi(value);
}

} // namespace testsupport
