// ShellExecuteTest.cpp: the DOS view of the host's files, and starting real programs.
#include "desktop/files/DosFileSystem.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/RecorderDrive.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Checks how DOS paths map to host folders and back, and how ShellExecute starts programs or
// reports why it could not. The first test uses a DosFileSystem alone. The others run a desktop
// whose drive C: is a temporary folder, start a recorder program there and read back through
// Recorded the directory it ran in, followed by its arguments.
TEST(DosFileSystemTest, DrivesMapFoldersBothWays) {
    testsupport::TempFolder temp;
    fs::create_directories(temp / "root/Letters/Old");
    fs::create_directories(temp / "home");
    desktop::DosFileSystem files({{'c', temp / "root"}, {'H', temp / "home"}});
    EXPECT_EQ(files.CurrentDirectory(), "C:\\");
    EXPECT_EQ(files.ToHost("C:\\LETTERS\\old"), temp / "root/Letters/Old");
    // Existing folders are found without regard to case and come back in the host's spelling. The
    // last name does not exist and is kept as typed, so a path for a new file can be formed.
    EXPECT_EQ(files.ToHost("c:\\Letters\\..\\Letters\\new.txt"), temp / "root/Letters/new.txt");
    EXPECT_EQ(files.ToHost("C:\\.."), std::nullopt); // never above the drive's root
    EXPECT_EQ(files.ToHost("Q:\\x"), std::nullopt);
    EXPECT_TRUE(files.SetCurrentDirectory("c:\\letters"));
    EXPECT_EQ(files.CurrentDirectory(), "C:\\Letters");
    EXPECT_EQ(files.ToHost("Old"), temp / "root/Letters/Old");
    // A leading backslash counts from the root of the current drive, not from the current folder.
    EXPECT_EQ(files.ToHost("\\Letters"), temp / "root/Letters");
    EXPECT_FALSE(files.SetCurrentDirectory("C:\\Missing"));
    EXPECT_EQ(files.ToDos(temp / "root/Letters/Old"), "C:\\Letters\\Old");
    EXPECT_EQ(files.ToDos(temp / "root"), "C:\\");
    EXPECT_EQ(files.ToDos(temp / "home/a.txt"), "H:\\a.txt");
    EXPECT_EQ(files.ToDos("/elsewhere"), std::nullopt);
    EXPECT_EQ(desktop::DosFileSystem::Join("C:", "X.EXE"), "C:\\X.EXE");
}

class ShellExecuteTest : public ::testing::Test, protected testsupport::RecorderDrive {
  protected:
    // The desktop is started last because its configuration needs the temporary folder. The apps
    // folder must already be there, as ofstream creates no folders.
    ShellExecuteTest() : RecorderDrive(PLENWICK_START_RECORDER) {
        fs::create_directories(temp / "root/work");
        std::ofstream(temp / "root/apps/readme.txt") << "hello\n";
        desktop::DesktopConfig config = testsupport::TestDesktopConfig(temp);
        config.drives = {{'C', temp / "root"}};
        scope.emplace(config);
    }

    // Optional so that it can be filled at the end of the constructor. As a member of the derived
    // class it is destroyed before the base classes, so the desktop goes away before RecorderDrive
    // does.
    std::optional<desktop::DesktopScope> scope;
};

// The directory serves twice: the bare name is looked up in it and the program starts in it. The
// quotes group two words into one argument and are dropped. A result above 32 means success.
TEST_F(ShellExecuteTest, BareNameStartsInTheGivenDirectory) {
    HINSTANCE result =
        ShellExecute(0, nullptr, "RECORDER.EXE", "one \"two words\"", "C:\\APPS", SW_SHOW);
    EXPECT_GT(result, 32);
    EXPECT_EQ(Recorded(),
              (std::vector<std::string>{(temp / "root/apps").string(), "one", "two words"}));
}

// The program inherits the host process's current directory; the folder it lies in plays no part.
TEST_F(ShellExecuteTest, FullPathWithoutDirectoryStartsWhereWeAre) {
    EXPECT_GT(ShellExecute(0, "open", "C:\\apps\\recorder.exe", nullptr, nullptr, SW_SHOW), 32);
    EXPECT_EQ(Recorded().at(0), fs::current_path().string());
}

TEST_F(ShellExecuteTest, AFileInTheRootFolderWithTheBareDrive) {
    EXPECT_GT(ShellExecute(0, nullptr, "top.exe", nullptr, "C:", SW_SHOW), 32);
    EXPECT_EQ(Recorded().at(0), (temp / "root").string());
}

TEST_F(ShellExecuteTest, FailuresAreTheDocumentedNumbers) {
    // Copied into a string, since the pointer from getenv may not outlive the setenv below. PATH
    // belongs to the whole process, so it is put back at the end.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1); // no opener for documents
    struct Case {
        const char* file;
        const char* directory;
        HINSTANCE expected;
    };
    // A missing file in an existing folder is SE_ERR_FNF. A missing folder is SE_ERR_PNF, whether
    // it is part of the file's path or the directory given, and so is a drive that is not mapped.
    const Case cases[] = {
        {"missing.exe", "C:\\apps", SE_ERR_FNF},       {"C:\\nowhere\\x.exe", nullptr, SE_ERR_PNF},
        {"recorder.exe", "C:\\nowhere", SE_ERR_PNF},   {"Q:\\x.exe", nullptr, SE_ERR_PNF},
        {"C:\\apps", nullptr, SE_ERR_ACCESSDENIED},    {"readme.txt", "C:\\apps", SE_ERR_NOASSOC},
        {"broken.exe", "C:\\apps", SE_ERR_INVALIDEXE}, {"", nullptr, SE_ERR_FNF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ShellExecute(0, nullptr, c.file, nullptr, c.directory, SW_SHOW), c.expected);
    }
    // A verb other than open needs an association, even when the file is a program that could be
    // started.
    EXPECT_EQ(ShellExecute(0, "print", "recorder.exe", nullptr, "C:\\apps", SW_SHOW),
              SE_ERR_NOASSOC);
    setenv("PATH", path.c_str(), 1);
}

} // namespace
