// OutsideMirrorTest.cpp: the display's windows made into outside windows of the window tree:
// Plenwick's own left out, programs told apart by their process or else by their connection,
// module names from the program's file.
#include "hosts/x11/OutsideMirror.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using hosts::x11::ClientWindow;

ClientWindow Client(xcb_window_t id, const char* title, xcb_window_t transient_for = 0) {
    ClientWindow w;
    w.window = w.frame = id;
    w.title = title;
    w.class_name = "cls";
    w.rect = {0, 0, 100, 100};
    w.transient_for = transient_for;
    return w;
}

TEST(OutsideMirrorTest, ProgramsAreToldApartByProcessElseByConnection) {
    constexpr uint32_t mask = 0x1FFFFF;
    hosts::x11::ClientSnapshot snapshot;
    snapshot.windows = {
        Client(0x400001, "Editor"),
        Client(0x400005, "Find", 0x400001),
        Client(0x600001, "Plenwick's own"),
        Client(0x800001, "Remote one"),
        Client(0x800002, "Remote two", 0x600001), // transient for a window of ours
        Client(0xA00001, "Other program"),
    };
    snapshot.windows[3].hidden_by_us = true;
    std::vector<uint32_t> processes{101, 101, 0, 0, 0, 202};
    int lookups = 0;
    auto module_of = [&](uint32_t process) {
        ++lookups;
        return process == 101 ? std::string("EDITOR") : std::string();
    };
    auto ours = [](xcb_window_t w) { return (w & ~mask) == 0x600000; };
    std::vector<desktop::OutsideWindow> windows =
        hosts::x11::OutsideWindowsOf(snapshot, processes, mask, ours, module_of);

    ASSERT_EQ(windows.size(), 5u) << "Plenwick's own window is left out";
    EXPECT_EQ(windows[0].process, windows[1].process);
    EXPECT_EQ(windows[0].process, 101u);
    EXPECT_EQ(windows[1].owner, 0x400001u);
    EXPECT_EQ(windows[2].process, windows[3].process) << "one connection, no process known";
    EXPECT_GT(windows[2].process, uint64_t{0xFFFFFFFF});
    EXPECT_NE(windows[2].process, windows[4].process);
    EXPECT_TRUE(windows[2].hidden);
    EXPECT_EQ(windows[3].owner, 0u) << "not owned by a window that is not in the tree";
    EXPECT_EQ(windows[0].module, "EDITOR");
    EXPECT_EQ(windows[4].module, "cls") << "a file that cannot be read: the class";
    EXPECT_EQ(lookups, 2) << "once for each process";
}

TEST(OutsideMirrorTest, TheModuleIsTheProgramsFileNameInCapitals) {
    EXPECT_EQ(hosts::x11::ModuleNameOf(static_cast<uint32_t>(getpid())), "OUTSIDEMIRRORTEST");
    EXPECT_EQ(hosts::x11::ModuleNameOf(0), "");
}

} // namespace
