// Ctl3dProgramTest.cpp: the whole program with our Ctl3d.dll, the file the build puts beside
// the editions: which dialogs it subclasses, the pixels of its look, UseCtl3D=0 and an absent
// library giving the program's own look, and the library let go at the end.
#include "appearance/Ctl3dBinding.h"
#include "appearance/DialogColouring.h"
#include "desktop/gdi/PngFile.h"
#include "resources/ResourceIds.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::InputScript;
namespace fs = std::filesystem;

const fs::path library_file = fs::path(PLENWICK_BUILD_DIR) / "Ctl3d.dll";

constexpr COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
constexpr COLORREF grey = RGB(128, 128, 128), light = RGB(192, 192, 192);

// Whether the library's code answers the window's messages first.
bool SubclassedByLibrary(HWND hwnd) {
    auto proc = reinterpret_cast<void*>(GetWindowLong(hwnd, GWL_WNDPROC));
    Dl_info info{};
    return proc && dladdr(proc, &info) && info.dli_fname &&
           fs::path(info.dli_fname).filename() == "Ctl3d.dll";
}

bool IsMapped(const fs::path& file) {
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

COLORREF Pixel(HWND hwnd, int x, int y) {
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(hwnd, &p);
    return desktop::Desktop::The().Gdi().Screen().Pixel(p.x, p.y);
}

// A control's pixel in the coordinates of its window rectangle (its frame included).
COLORREF WindowPixel(HWND hwnd, int x, int y) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return desktop::Desktop::The().Gdi().Screen().Pixel(rect.left + x, rect.top + y);
}

// The top of the square of a check box or radio button, centred in its client area.
int MarkTop(HWND button) {
    RECT client;
    GetClientRect(button, &client);
    return (client.bottom - 13) / 2;
}

HWND FirstGroupBox(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char name[16];
        GetClassName(c, name, sizeof name);
        if (std::string(name) == "Button" && (GetWindowLong(c, GWL_STYLE) & 0x0F) == BS_GROUPBOX)
            return c;
    }
    return 0;
}

// What one step of the run showed.
struct Seen {
    std::string dialog;
    bool subclassed; // the dialog, and the controls looked at in it
    std::vector<COLORREF> pixels;
    std::vector<uint32_t> screen;
};

// How the library can be there for a run.
enum class Library { Absent, Beside, BesideButOff };

// Plays the task list, Options with its message box, About and Run, noting at each what the
// dialog showed; the library's entries are checked while it is loaded.
std::vector<Seen> PlayEveryDialog(Library library, bool& library_loaded) {
    testsupport::FreshDesktop fresh;
    testsupport::WriteIni(library == Library::BesideButOff ? "[Plenwick]\nShowFullDialog=1\n"
                                                             "UseCtl3D=0\n"
                                                           : "[Plenwick]\nShowFullDialog=1\n");
    testsupport::ScopedEnv path("PLENWICK_LIBRARY_PATH",
                                library == Library::Absent ? nullptr : PLENWICK_BUILD_DIR);
    testsupport::BuildApps("task t module=EDIT\nwindow w task=t title=\"Letter\"\n");
    std::vector<Seen> seen;
    auto note = [&](std::string name, std::vector<HWND> controls, std::vector<COLORREF> pixels) {
        HWND dialog = GetActiveWindow();
        bool subclassed = SubclassedByLibrary(dialog);
        for (HWND c : controls)
            subclassed = subclassed && SubclassedByLibrary(c);
        seen.push_back({name, subclassed, pixels, desktop::Desktop::The().Gdi().Screen().Pixels()});
    };
    InputScript script(fresh.Desk());
    script
        .Then([&] {
            HMODULE module = GetModuleHandle("CTL3D");
            library_loaded = module != 0 && Ctl3dInUse;
            if (module) {
                // The program's own colouring is off exactly when the library says it can
                // show its look.
                auto enabled = reinterpret_cast<WORD (*)()>(GetProcAddress(module, "Ctl3dEnabled"));
                ASSERT_NE(enabled, nullptr);
                EXPECT_EQ(ColouringEnabled, enabled() == 0);
            }
            HWND list = testsupport::OpenTaskList();
            HWND box = GetDlgItem(list, IDC_SHOWINVISIBLE);
            int top = MarkTop(box);
            HWND listbox = testsupport::TaskListBox();
            RECT r;
            GetWindowRect(listbox, &r);
            int w = r.right - r.left, h = r.bottom - r.top;
            note("task list", {box, listbox},
                 {Pixel(box, 0, top), Pixel(box, 1, top + 1), Pixel(box, 12, top + 12),
                  WindowPixel(listbox, -1, -1), WindowPixel(listbox, w - 1, h - 1),
                  WindowPixel(listbox, w, h)});
        })
        .ClickItem(IDC_OPTIONS)
        .Then([&] {
            HWND options = GetActiveWindow();
            HWND radio = GetDlgItem(options, IDC_OPT_DONTSORT);
            HWND edit = GetDlgItem(options, IDC_OPT_HISTORYLENGTH);
            HWND group = FirstGroupBox(options);
            RECT r;
            GetWindowRect(edit, &r);
            int w = r.right - r.left, h = r.bottom - r.top;
            RECT g;
            GetClientRect(group, &g);
            int gy = 0;
            while (gy < g.bottom && Pixel(group, 4, gy) == light)
                ++gy; // the frame's top line
            note("Options", {radio, edit, group},
                 {Pixel(radio, 0, MarkTop(radio) + 5), Pixel(radio, 11, MarkTop(radio) + 6),
                  WindowPixel(edit, -1, -1), WindowPixel(edit, 0, 0),
                  WindowPixel(edit, w - 1, h - 1), WindowPixel(edit, w, h), Pixel(group, 0, gy),
                  Pixel(group, 1, gy + 1), Pixel(group, g.right - 1, g.bottom - 1)});
            SetDlgItemText(options, IDC_OPT_HISTORYLENGTH, "99");
        })
        .Key(VK_RETURN)
        .Then([&] { note("message box", {}, {Pixel(GetActiveWindow(), 2, 2)}); })
        .Key(VK_RETURN)
        .Key(VK_ESCAPE)
        .ClickItem(IDC_ABOUT)
        .Then([&] { note("About", {}, {}); })
        .Key(VK_RETURN)
        .ClickItem(CMD_RUN)
        .Then([&] { note("Run", {GetDlgItem(GetActiveWindow(), 1152)}, {}); })
        .Key(VK_ESCAPE);
    EXPECT_EQ(testsupport::RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);

    // The end: unregistered (its creation hook gone) and released.
    EXPECT_TRUE(fresh.Desk().Windows().hooks.hooks.empty());
    EXPECT_EQ(GetModuleHandle("CTL3D"), 0);
    EXPECT_FALSE(IsMapped(library_file));
    return seen;
}

std::vector<std::string> Names(const std::vector<Seen>& seen) {
    std::vector<std::string> names;
    for (const Seen& s : seen)
        names.push_back(s.dialog);
    return names;
}

TEST(Ctl3dProgramTest, TheLibraryBesideTheEditionsSubclassesEveryDialogAndDrawsTheLook) {
    ASSERT_TRUE(fs::exists(library_file));
    bool loaded = false;
    std::vector<Seen> seen = PlayEveryDialog(Library::Beside, loaded);
    EXPECT_TRUE(loaded);
    ASSERT_EQ(Names(seen),
              (std::vector<std::string>{"task list", "Options", "message box", "About", "Run"}));
    for (const Seen& s : seen)
        EXPECT_TRUE(s.subclassed) << s.dialog;
    // A check box: shadow and black at the top left, white at the bottom right; a sunken list
    // box frame.
    EXPECT_EQ(seen[0].pixels, (std::vector<COLORREF>{grey, black, white, grey, light, white}));
    // A radio button's rings, an edit field's sunken frame, a group box's etched line.
    EXPECT_EQ(seen[1].pixels,
              (std::vector<COLORREF>{grey, white, grey, black, light, white, grey, white, white}));
    // A message box on the button face.
    EXPECT_EQ(seen[2].pixels, (std::vector<COLORREF>{light}));
}

TEST(Ctl3dProgramTest, UseCtl3dOffAndAnAbsentLibraryGiveTheSameOwnLook) {
    bool loaded_absent = true, loaded_off = true;
    std::vector<Seen> absent = PlayEveryDialog(Library::Absent, loaded_absent);
    std::vector<Seen> off = PlayEveryDialog(Library::BesideButOff, loaded_off);
    EXPECT_FALSE(loaded_absent);
    EXPECT_FALSE(loaded_off);
    ASSERT_EQ(Names(absent), Names(off));
    for (size_t i = 0; i < absent.size(); ++i) {
        EXPECT_FALSE(off[i].subclassed) << off[i].dialog;
        EXPECT_TRUE(absent[i].screen == off[i].screen) << off[i].dialog;
    }
    // The program's own look: flat black frames, a white message box.
    EXPECT_EQ(off[0].pixels[0], black);
    EXPECT_EQ(off[1].pixels[6], black);
    EXPECT_EQ(off[2].pixels, (std::vector<COLORREF>{white}));
}

TEST(Ctl3dProgramTest, TheLookFollowsAChangeOfTheSystemColours) {
    testsupport::FreshDesktop fresh;
    testsupport::ScopedEnv path("PLENWICK_LIBRARY_PATH", PLENWICK_BUILD_DIR);
    testsupport::BuildApps("task t module=EDIT\nwindow w task=t title=\"Letter\"\n");
    constexpr COLORREF green = RGB(0, 128, 0);
    HWND box = 0;
    COLORREF before = 0, after = 0;
    InputScript script(fresh.Desk());
    script
        .Then([&] {
            box = GetDlgItem(testsupport::OpenTaskList(), IDC_SHOWINVISIBLE);
            before = Pixel(box, 0, MarkTop(box));
            int index = COLOR_BTNSHADOW;
            SetSysColors(1, &index, &green); // the dialog hears of it and tells the library
        })
        .Then([&] { InvalidateRect(box, nullptr, TRUE); })
        .Then([&] { after = Pixel(box, 0, MarkTop(box)); })
        .Key(VK_ESCAPE);
    EXPECT_EQ(testsupport::RunPlenwick(), 0);
    EXPECT_EQ(before, grey);
    EXPECT_EQ(after, green);
}

// The English edition started for real from a folder of its own, as an install lays it out,
// with Options open at the end; the screen it leaves.
std::optional<desktop::Framebuffer> ScreenOfOptions(const fs::path& folder, const char* use) {
    testsupport::TempFolder work;
    std::ofstream(work / "WIN.INI") << "[Plenwick]\nShowFullDialog=1\nUseCtl3D=" << use << "\n";
    fs::path script = fs::path(PLENWICK_SOURCE_DIR) / "scripts/input/pictures/en-options.txt";
    testsupport::Process run(
        {(folder / "plenwick").string()},
        {"PLENWICK_HOST=headless", "PLENWICK_LIBRARY_PATH=",
         "PLENWICK_DESKTOP=" + (fs::path(PLENWICK_SOURCE_DIR) / "hosts/demo/demo.desktop").string(),
         "PLENWICK_WININI=" + (work / "WIN.INI").string(), "PLENWICK_SCRIPT=" + script.string(),
         "PLENWICK_SCREENSHOT=" + (work / "end.png").string()});
    std::optional<int> code = run.WaitFor();
    EXPECT_EQ(code, 0) << run.Errors();
    return desktop::ReadPng(work / "end.png");
}

TEST(Ctl3dProgramTest, TheProgramFindsTheLibraryBesideItselfAsInstalled) {
    testsupport::TempFolder alone, installed;
    fs::copy_file(PLENWICK_EXECUTABLE, alone / "plenwick");
    fs::copy_file(PLENWICK_EXECUTABLE, installed / "plenwick");
    fs::copy_file(library_file, installed / "Ctl3d.dll");
    auto absent = ScreenOfOptions(alone.Path(), "1");
    auto off = ScreenOfOptions(installed.Path(), "0");
    auto beside = ScreenOfOptions(installed.Path(), "1");
    ASSERT_TRUE(absent && off && beside);
    EXPECT_TRUE(absent->Pixels() == off->Pixels());
    // Where the program's own look has the black lines of check boxes, radio buttons, group
    // boxes and edit fields, the library's has their shadows.
    int shadowed = 0;
    for (int y = 0; y < off->Height(); ++y)
        for (int x = 0; x < off->Width(); ++x)
            shadowed += off->Pixel(x, y) == black && beside->Pixel(x, y) == grey;
    EXPECT_GT(shadowed, 500);
}

} // namespace
