// Ctl3dBindingTest.cpp: binding the 3D-controls library, against stand-in libraries that are
// really loaded, and the window system's LoadLibrary family beneath it.
#include "appearance/Ctl3dBinding.h"

#include "appearance/DialogColouring.h"
#include "appearance/ProgramInstance.h"
#include "desktop/Desktop.h"
#include "tests/support/DesktopTest.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using std::filesystem::path;

// Each of these folders, given by the build, holds a Ctl3d.dll that behaves differently, so a test
// picks the behaviour by the folder it puts on the search path.
const path enabled_folder = PLENWICK_CTL3D_DIR_ENABLED;
const path disabled_folder = PLENWICK_CTL3D_DIR_DISABLED;
const path refused_folder = PLENWICK_CTL3D_DIR_REFUSED;
const path no_register_folder = PLENWICK_CTL3D_DIR_NO_REGISTER;
const path no_unregister_folder = PLENWICK_CTL3D_DIR_NO_UNREGISTER;
const path missing_dependency_folder = PLENWICK_CTL3D_DIR_MISSING_DEPENDENCY;
const path invalid_folder = PLENWICK_CTL3D_DIR_INVALID;

// The stand-ins' results (tests/modules/Ctl3dModule.cpp).
constexpr WORD unregister_result = 0x7E01;
// The results all differ, so a wrapper that called the wrong entry would be noticed.
constexpr WORD auto_subclass_result = 0x7E02;
constexpr WORD color_change_result = 0x7E03;
constexpr WORD subclass_dlg_result = 0x7E04;
// The top bit is set, so a result cut to a byte or sign-extended on the way would not compare
// equal.
constexpr WORD enabled_result = 0x8001;

// One call as the stand-ins record it: "Name(0x0020,0xFFFF);".
std::string Call(const char* entry, std::initializer_list<unsigned> arguments = {}) {
    // Call("Ctl3dSubclassDlg", {0x142, 0xFFFF}) gives "Ctl3dSubclassDlg(0x0142,0xFFFF);". Such
    // pieces are joined and compared with the whole log, so the order of calls is checked too.
    std::string text = std::string(entry) + "(";
    for (unsigned argument : arguments) {
        // Room for "0x", four digits and the terminator; arguments are expected to fit in 16 bits.
        char number[8];
        std::snprintf(number, sizeof number, "0x%04X", argument);
        // Only the first argument directly follows the bracket, so every later one gets a comma.
        text.append(text.back() == '(' ? "" : ",").append(number);
    }
    return text + ");";
}

// Whether the host's loader has the file mapped: shows that an unload really happened.
bool IsMapped(const path& file) {
    // RTLD_NOLOAD never maps the file, but a handle it does return counts as one more use. Without
    // the dlclose the check itself would keep the library mapped.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

// The binding keeps its state in globals, so each test resets them and runs on a desktop of its
// own. StartDesktop must come before Desk(), Usage() or any library call.
class Ctl3dBindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A setting from the outside would add search folders and could make a library turn up
        // where a test expects none.
        if (const char* saved = std::getenv("PLENWICK_LIBRARY_PATH"))
            m_saved_library_path = saved;
        ::unsetenv("PLENWICK_LIBRARY_PATH");
        Ctl3dModule = 0;
        ColouringEnabled = true; // as the DlgElement class's registration leaves it
    }
    void TearDown() override {
        // Destroying the desktop unloads its libraries, so nothing stays mapped for the next test.
        m_scope.reset();
        if (m_saved_library_path)
            ::setenv("PLENWICK_LIBRARY_PATH", m_saved_library_path->c_str(), 1);
    }

    // A fresh desktop that searches these folders after the program's own, with the program's
    // module registered as HInstance and the error-box hook recording what it is shown.
    desktop::Desktop& StartDesktop(std::vector<path> library_path = {}) {
        // The old desktop goes first, and its libraries with it, so calling this again within a
        // test starts from nothing loaded.
        m_scope.reset();
        desktop::DesktopConfig config = testsupport::TestDesktopConfig(m_folder);
        config.library_path = std::move(library_path);
        desktop::Desktop& desk = m_scope.emplace(std::move(config)).GetDesktop();
        // HInstance is assigned anew for each desktop. Expected values that contain it must be
        // built after StartDesktop.
        HInstance = desk.Modules().Add(desk.Handles().Allocate(desktop::HandleKind::Module),
                                       "PLENWICK", {});
        error_boxes.clear();
        // The hook captures the fixture, which outlives the desktop because TearDown destroys the
        // desktop first.
        desk.Modules().SetOpenFileErrorBoxHook(
            [this](const std::string& file) { error_boxes.push_back(file); });
        return desk;
    }
    desktop::Desktop& Desk() { return m_scope->GetDesktop(); }
    const testsupport::TempFolder& Folder() const { return m_folder; }

    // The calls the loaded stand-in has received so far.
    static std::string CallLog(HINSTANCE module) {
        // The entry is looked up by name, so an unloaded module or one without it yields "(no
        // log)". The text is copied into a string and remains usable after the library is gone.
        auto address = reinterpret_cast<void (*)()>(GetProcAddress(module, "TestCallLog"));
        auto log = reinterpret_cast<const char* (*)()>(address);
        return log ? log() : "(no log)";
    }
    // The number of outstanding uses, or 0 once the module is no longer known to the desktop.
    int Usage(HINSTANCE module) {
        desktop::Module* found = Desk().Modules().Find(module);
        return found ? found->usage : 0;
    }

    std::vector<std::string> error_boxes; // files the critical-error box was shown for

  private:
    // Declared before m_scope and so destroyed after it: the desktop's configuration is made from
    // this folder.
    testsupport::TempFolder m_folder;
    std::optional<desktop::DesktopScope> m_scope;
    std::optional<std::string> m_saved_library_path;
};

TEST_F(Ctl3dBindingTest, LibraryThatCannotBeLoadedKeepsItsErrorNumberAndNothingIsCalled) {
    struct Case {
        const char* what;
        std::vector<path> folders;
        HINSTANCE error;
    };
    // LoadLibrary results below 32 are error numbers, not handles, and StartCtl3d leaves them in
    // Ctl3dModule.
    const Case cases[] = {
        {"absent", {}, 2},
        {"not a module", {invalid_folder}, 11},
        {"needs a missing library", {missing_dependency_folder}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartDesktop(c.folders);
        Ctl3dModule = 0;
        ColouringEnabled = true;
        // A mode other than 0 is set first, because a restored 0 could not be told from one that
        // was simply left behind.
        SetErrorMode(SEM_FAILCRITICALERRORS);

        EXPECT_FALSE(StartCtl3d());
        EXPECT_EQ(Ctl3dModule, c.error);
        EXPECT_TRUE(ColouringEnabled);
        EXPECT_EQ(SetErrorMode(0), SEM_FAILCRITICALERRORS) << "error mode restored";
        EXPECT_TRUE(error_boxes.empty());
        EXPECT_EQ(GetModuleHandle("CTL3D"), 0);

        // Ctl3dModule is not 0 here, so the wrappers have to take values below 32 as unbound;
        // testing for 0 alone would make them call into nothing.
        EXPECT_EQ(TryCtl3dSubclassDlg(0x42, 0xFFFF), 0);
        EXPECT_EQ(TryCtl3dEnabled(), 0);
        EXPECT_EQ(TryCtl3dColorChange(), 0);
        EXPECT_EQ(TryCtl3dAutoSubclass(HInstance), 0);
        EXPECT_EQ(FreeCtl3d(), 0);
        EXPECT_EQ(Ctl3dModule, c.error);
    }
}

TEST_F(Ctl3dBindingTest, EnabledLibraryIsBoundCalledAndReleased) {
    StartDesktop({enabled_folder});
    EXPECT_TRUE(StartCtl3d());
    ASSERT_GE(Ctl3dModule, 32);
    EXPECT_EQ(GetModuleHandle("CTL3D"), Ctl3dModule);
    EXPECT_FALSE(ColouringEnabled) << "the library colours the dialogs";
    // Registration comes first, then automatic subclassing, and only then the question whether the
    // library is enabled, whose answer switches the program's own colouring off.
    EXPECT_EQ(CallLog(Ctl3dModule), Call("Ctl3dRegister", {HInstance}) +
                                        Call("Ctl3dAutoSubclass", {HInstance}) +
                                        Call("Ctl3dEnabled"));

    // The wrappers hand the entries' 16-bit results back unchanged.
    HWND dialog = 0x0142;
    // The arguments must arrive unchanged as well; the log compared below shows them.
    EXPECT_EQ(TryCtl3dSubclassDlg(dialog, 0xFFFF), subclass_dlg_result);
    EXPECT_EQ(TryCtl3dColorChange(), color_change_result);
    EXPECT_EQ(TryCtl3dEnabled(), enabled_result);
    EXPECT_EQ(TryCtl3dAutoSubclass(0x0456), auto_subclass_result);

    // One more use of the library keeps it loaded after FreeCtl3d, so that its log can be read.
    HINSTANCE extra = LoadLibrary("Ctl3d.dll");
    ASSERT_EQ(extra, Ctl3dModule);
    // The count goes from 1 to 2 with the extra load and back to 1 here, so the library stays
    // mapped and its log can still be read.
    EXPECT_EQ(FreeCtl3d(), unregister_result);
    EXPECT_EQ(Usage(extra), 1);
    // The log covers everything since loading: three calls from the start, four from the wrappers,
    // and the unregistration at the end.
    EXPECT_EQ(CallLog(extra),
              Call("Ctl3dRegister", {HInstance}) + Call("Ctl3dAutoSubclass", {HInstance}) +
                  Call("Ctl3dEnabled") + Call("Ctl3dSubclassDlg", {dialog, 0xFFFF}) +
                  Call("Ctl3dColorChange") + Call("Ctl3dEnabled") +
                  Call("Ctl3dAutoSubclass", {0x0456}) + Call("Ctl3dUnregister", {HInstance}));
    // This is the last use, so both the module entry and the host's mapping must go.
    FreeLibrary(extra);
    EXPECT_EQ(GetModuleHandle("CTL3D"), 0);
    EXPECT_FALSE(IsMapped(enabled_folder / "Ctl3d.dll"));
}

TEST_F(Ctl3dBindingTest, LibraryThatIsNotEnabledLeavesTheProgramsColouringOn) {
    StartDesktop({disabled_folder});
    // A library that answers "not enabled" still counts as bound; only the colouring stays with
    // the program.
    EXPECT_TRUE(StartCtl3d());
    EXPECT_GE(Ctl3dModule, 32);
    EXPECT_TRUE(ColouringEnabled);
    EXPECT_EQ(TryCtl3dEnabled(), 0);
    // Ctl3dEnabled appears twice, once from the start and once from the wrapper, so the answer is
    // asked for each time and not remembered.
    EXPECT_EQ(CallLog(Ctl3dModule), Call("Ctl3dRegister", {HInstance}) +
                                        Call("Ctl3dAutoSubclass", {HInstance}) +
                                        Call("Ctl3dEnabled") + Call("Ctl3dEnabled"));
}

TEST_F(Ctl3dBindingTest, FailedRegistrationCountsAsAbsentAndReleasesTheLibrary) {
    struct Case {
        const char* what;
        path folder;
        bool has_register;
    };
    const Case cases[] = {
        {"registration refused", refused_folder, true},
        {"no Ctl3dRegister", no_register_folder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartDesktop({c.folder});
        // Built after StartDesktop because it contains the new HInstance. Without a Ctl3dRegister
        // entry the log must stay empty.
        std::string calls = c.has_register ? Call("Ctl3dRegister", {HInstance}) : "";
        ColouringEnabled = true;
        // The test's own use of the library keeps it readable; LoadCtl3d must give its use back.
        HINSTANCE own = LoadLibrary((c.folder / "Ctl3d.dll").c_str());
        ASSERT_GE(own, 32);

        EXPECT_FALSE(StartCtl3d());
        // Here the module becomes 0, unlike a failed load, which keeps its error number.
        EXPECT_EQ(Ctl3dModule, 0);
        EXPECT_TRUE(ColouringEnabled);
        // The test's load makes the count 1, the binding raises it to 2 and must bring it back to
        // 1 when it gives up.
        EXPECT_EQ(Usage(own), 1);
        EXPECT_EQ(TryCtl3dEnabled(), 0);
        EXPECT_EQ(FreeCtl3d(), 0);
        EXPECT_EQ(CallLog(own), calls) << "nothing but the registration is called";
        FreeLibrary(own);
        // Only possible if no use was left over: after the test's own FreeLibrary the host has let
        // go of the file.
        EXPECT_FALSE(IsMapped(c.folder / "Ctl3d.dll"));
    }
}

TEST_F(Ctl3dBindingTest, WithoutCtl3dUnregisterFreeCtl3dStillReleasesTheLibrary) {
    StartDesktop({no_unregister_folder});
    ASSERT_TRUE(StartCtl3d());
    HINSTANCE bound = Ctl3dModule;
    // With no entry to call, the result is 0, but the library is freed all the same. No extra use
    // is held here, so this drops the last one.
    EXPECT_EQ(FreeCtl3d(), 0);
    EXPECT_EQ(Ctl3dModule, bound) << "kept: the program ends right after";
    EXPECT_EQ(GetModuleHandle("CTL3D"), 0);
    EXPECT_FALSE(IsMapped(no_unregister_folder / "Ctl3d.dll"));
}

TEST_F(Ctl3dBindingTest, ErrorModeDecidesWhetherAFileThatCannotBeOpenedShowsTheErrorBox) {
    StartDesktop();
    // SetErrorMode returns the mode it replaces, so the checks below read the current mode by
    // setting the next one.
    EXPECT_EQ(SetErrorMode(0), 0) << "a fresh desktop starts with mode 0";
    EXPECT_EQ(LoadLibrary("Absent.dll"), 2);
    std::string no_folder = (Folder() / "no such folder" / "Absent.dll").string();
    // A missing folder gives 3, a missing file in the places searched gives 2. Both count as files
    // that cannot be opened, and the box shows the name just as it was passed.
    EXPECT_EQ(LoadLibrary(no_folder.c_str()), 3);
    EXPECT_EQ(error_boxes, (std::vector<std::string>{"Absent.dll", no_folder}));

    // A file that opens but is no module is not an open-file error.
    error_boxes.clear();
    EXPECT_EQ(LoadLibrary((invalid_folder / "Ctl3d.dll").c_str()), 11);
    EXPECT_TRUE(error_boxes.empty());

    EXPECT_EQ(SetErrorMode(SEM_NOOPENFILEERRORBOX), 0);
    EXPECT_EQ(LoadLibrary("Absent.dll"), 2);
    EXPECT_EQ(LoadLibrary(no_folder.c_str()), 3);
    EXPECT_TRUE(error_boxes.empty());
    EXPECT_EQ(SetErrorMode(0), SEM_NOOPENFILEERRORBOX);

    // LoadCtl3d asks for no box and gives the caller's mode back.
    EXPECT_FALSE(LoadCtl3d());
    // No search folder has the library, so the binding keeps error 2, this time without a box
    // although the caller's mode is 0.
    EXPECT_EQ(Ctl3dModule, 2);
    EXPECT_TRUE(error_boxes.empty());
    EXPECT_EQ(SetErrorMode(0), 0);
}

TEST_F(Ctl3dBindingTest, LoadLibraryErrorNumbers) {
    StartDesktop();
    // A folder that bears the library's full name can be found but not opened as a file, which
    // gives error 5 in the table.
    std::filesystem::create_directory(Folder() / "Folder.dll");
    struct Case {
        std::string name;
        HINSTANCE error;
    };
    // Path cases differ in how far the lookup gets: a missing file in an existing folder is 2, a
    // missing folder 3, a file with the wrong contents 11, and one whose own dependency is absent
    // 20.
    const Case cases[] = {
        {"Ctl3d.dll", 2}, // in none of the search folders
        {(Folder() / "Ctl3d.dll").string(), 2},
        {(Folder() / "missing" / "Ctl3d.dll").string(), 3},
        {(Folder() / "Folder.dll").string(), 5},
        {(invalid_folder / "Ctl3d.dll").string(), 11},
        {(missing_dependency_folder / "Ctl3d.dll").string(), 20},
        {"", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadLibrary(c.name.c_str()), c.error);
    }
    EXPECT_EQ(LoadLibrary(nullptr), 2);
    // None of the failed loads may leave a module entry behind.
    EXPECT_EQ(GetModuleHandle("CTL3D"), 0);
}

TEST_F(Ctl3dBindingTest, NamesFindTheFileWithoutRegardToCase) {
    const std::string enabled = (enabled_folder / "Ctl3d.dll").string();
    std::string with_backslashes = enabled;
    // DOS separators have to work on a host that uses forward slashes.
    std::replace(with_backslashes.begin(), with_backslashes.end(), '/', '\\');
    // The bare "ctl3d" also tests that the missing extension is supplied.
    const std::string names[] = {
        "Ctl3d.dll",
        "CTL3D.DLL",
        "ctl3d",
        "Ctl3d.DLL",
        (enabled_folder / "CTL3D.DLL").string(),
        with_backslashes,
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A fresh desktop for each name, since a module still loaded would be returned by name
        // without any search of the folders.
        StartDesktop({enabled_folder});
        HINSTANCE module = LoadLibrary(name.c_str());
        ASSERT_GE(module, 32);
        char file[256];
        // The length leaves out the terminator. Whatever spelling was asked for, the name given
        // back is that of the file on disk.
        EXPECT_EQ(GetModuleFileName(module, file, sizeof file), static_cast<int>(enabled.size()));
        EXPECT_EQ(file, enabled);
    }
    // A trailing dot means "no extension", so "Ctl3d." names a file that is not there.
    StartDesktop({enabled_folder});
    EXPECT_EQ(LoadLibrary("Ctl3d."), 2);
}

TEST_F(Ctl3dBindingTest, SearchGoesThroughTheConfiguredFoldersThenTheEnvironment) {
    // Tells the candidates apart by folder, as the file name is the same in all of them.
    auto loaded_from = [](HINSTANCE module) {
        char file[256] = "";
        GetModuleFileName(module, file, sizeof file);
        return path(file).parent_path();
    };
    ::setenv(
        "PLENWICK_LIBRARY_PATH",
        ("/no/such/folder::" + disabled_folder.string() + ":" + enabled_folder.string()).c_str(),
        1);
    StartDesktop();
    // The list is split at colons. The folder that does not exist and the empty entry are passed
    // over, and the first folder with the file wins.
    EXPECT_EQ(loaded_from(LoadLibrary("Ctl3d.dll")), disabled_folder);

    // The variable is still set and names disabled_folder first, so finding the enabled one shows
    // that configured folders come before the environment.
    StartDesktop({Folder().Path(), enabled_folder});
    EXPECT_EQ(loaded_from(LoadLibrary("Ctl3d.dll")), enabled_folder);

    // A folder of the name is not a library: the search goes on past it.
    std::filesystem::create_directory(Folder() / "ctl3d.dll");
    StartDesktop({Folder().Path(), refused_folder});
    EXPECT_EQ(loaded_from(LoadLibrary("Ctl3d.dll")), refused_folder);
}

TEST_F(Ctl3dBindingTest, LoadLibraryCountsUsesAndUnloadsAtTheLast) {
    StartDesktop({enabled_folder});
    const path file = enabled_folder / "Ctl3d.dll";
    HINSTANCE first = LoadLibrary("Ctl3d.dll");
    ASSERT_GE(first, 32);
    EXPECT_EQ(LoadLibrary(file.c_str()), first);
    // Windows 3.x knows a module by its name: another file called CTL3D gets the loaded one.
    EXPECT_EQ(LoadLibrary((disabled_folder / "Ctl3d.dll").c_str()), first);
    // The second file was never opened, not merely ignored after loading.
    EXPECT_FALSE(IsMapped(disabled_folder / "Ctl3d.dll"));
    // All three loads count, whether by bare name, full path or the path of the other file.
    EXPECT_EQ(Usage(first), 3);

    FreeLibrary(first);
    FreeLibrary(first);
    // Two of three uses are given back, so the handle, the mapping and the entries must all still
    // work.
    EXPECT_EQ(GetModuleHandle("CTL3D"), first);
    EXPECT_TRUE(IsMapped(file));
    EXPECT_NE(GetProcAddress(first, "Ctl3dEnabled"), nullptr);

    FreeLibrary(first);
    EXPECT_EQ(GetModuleHandle("CTL3D"), 0);
    EXPECT_FALSE(IsMapped(file));
    // A handle from before the unload finds nothing rather than a dangling address.
    EXPECT_EQ(GetProcAddress(first, "Ctl3dEnabled"), nullptr);
    char name[16] = "unchanged";
    EXPECT_EQ(GetModuleFileName(first, name, sizeof name), 0);

    // Freeing what is no loaded library changes nothing: a stale handle, an error number, the
    // program's own module.
    FreeLibrary(first);
    FreeLibrary(2);
    FreeLibrary(HInstance);
    EXPECT_EQ(GetModuleHandle("PLENWICK"), HInstance);

    // Loaded afresh, it starts anew.
    HINSTANCE again = LoadLibrary("Ctl3d.dll");
    ASSERT_GE(again, 32);
    // An empty string, not "(no log)": the entry is found again in the new copy, which has
    // received no calls.
    EXPECT_EQ(CallLog(again), "");
}

TEST_F(Ctl3dBindingTest, DestroyingTheDesktopUnloadsItsLibraries) {
    StartDesktop({enabled_folder});
    ASSERT_GE(LoadLibrary("Ctl3d.dll"), 32);
    // A second use is left outstanding on purpose; ending the desktop must unload the library
    // whatever its count.
    ASSERT_GE(LoadLibrary("Ctl3d.dll"), 32);
    ASSERT_TRUE(IsMapped(enabled_folder / "Ctl3d.dll"));
    StartDesktop();
    EXPECT_FALSE(IsMapped(enabled_folder / "Ctl3d.dll"));
}

TEST_F(Ctl3dBindingTest, GetModuleHandleByName) {
    StartDesktop({enabled_folder});
    HINSTANCE module = LoadLibrary("Ctl3d.dll");
    ASSERT_GE(module, 32);
    struct Case {
        const char* name;
        HINSTANCE expected;
    };
    // Only the module name is compared, without regard to case. A folder is stripped and .DLL is
    // accepted, while .EXE, a shortened name and an empty one find nothing.
    const Case cases[] = {
        {"CTL3D", module},
        {"ctl3d", module},
        {"Ctl3d.dll", module},
        {"C:\\WINDOWS\\SYSTEM\\CTL3D.DLL", module}, // the path is not compared
        {"CTL3D.EXE", 0},                           // not the file it came from
        {"CTL3", 0},
        {"PLENWICK", HInstance},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetModuleHandle(c.name), c.expected);
    }
    // A name whose high word is 0 carries an instance handle.
    EXPECT_EQ(GetModuleHandle(MAKEINTRESOURCE(module)), module);
    // A number that is no module's handle gives 0 instead of being handed back unchecked.
    EXPECT_EQ(GetModuleHandle(MAKEINTRESOURCE(0x7FF0)), 0);
}

TEST_F(Ctl3dBindingTest, GetProcAddressFindsOnlyTheModulesOwnExportsByExactName) {
    StartDesktop({no_unregister_folder});
    HINSTANCE module = LoadLibrary("Ctl3d.dll");
    ASSERT_GE(module, 32);
    EXPECT_NE(GetProcAddress(module, "Ctl3dRegister"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "Ctl3dUnregister"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "CTL3DREGISTER"), nullptr);
    // The host's dlsym also searches the libraries a module depends on, so a plain lookup would
    // find this one.
    EXPECT_EQ(GetProcAddress(module, "snprintf"), nullptr) << "the C library's, not the module's";
    // Lookup by ordinal gives null, as does any lookup in the program's own module or through an
    // error number such as 2.
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(HInstance, "WinMain"), nullptr);
    EXPECT_EQ(GetProcAddress(2, "Ctl3dRegister"), nullptr);
}

} // namespace
