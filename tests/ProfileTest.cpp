// ProfileTest.cpp: GetProfileString, GetProfileInt and WriteProfileString on a real WIN.INI.
#include "desktop/profile/Profile.h"

#include "platform/Kernel.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/ScopedEnv.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Puts known bytes into a WIN.INI, makes profile calls and compares the whole file afterwards, so
// that a change anywhere in it shows, not only in the key concerned. ReadFile and WriteFile go
// around the profile code, while Get and List read through it. Later tests turn to what surrounds
// the file: permissions, links, a second process writing at the same time, and a writer killed
// halfway. The last test checks how the path is chosen from the environment.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the file's contents. Binary mode and an explicit length let line breaks and zero bytes
// through unchanged.
void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Get(const char* section, const char* key, const char* default_text = "<none>") {
    char buffer[256];
    int length = GetProfileString(section, key, default_text, buffer, sizeof buffer);
    EXPECT_EQ(length, static_cast<int>(std::strlen(buffer)));
    return buffer;
}

// The zero-separated list that GetProfileString gives for a null key or section.
std::vector<std::string> List(const char* section) {
    // Large enough for the 200 short keys of the two-process test; a list that did not fit would
    // be cut without notice here.
    char buffer[8192];
    GetProfileString(section, nullptr, "", buffer, sizeof buffer);
    std::vector<std::string> names;
    // Each name ends with a zero, and an empty name, the second zero in a row, ends the list.
    for (const char* name = buffer; *name; name += std::strlen(name) + 1)
        names.emplace_back(name);
    return names;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is iterated in no fixed order, so the names are sorted to be comparable with a
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

using testsupport::ScopedEnv;

using ProfileTest = testsupport::DesktopTest;

TEST_F(ProfileTest, WritingKeepsEverythingElseByteForByte) {
    WriteFile(WinIni(), "; written by hand\n"
                        "[windows]\n"
                        "load=\n"
                        "run=clock.exe\n"
                        "\n"
                        "[Plenwick]\n"
                        "ShowIcons=1\n"
                        "; keep this comment\n"
                        "a line without an equals sign\n"
                        "  SortTasks = 2  \n"
                        "\n"
                        "[Colors]\n"
                        "Background=192 192 192");

    // Replaced where it stands: the indentation and the blank before the equals sign stay, and
    // only what follows the sign is rewritten, so "  SortTasks = 2  " becomes "  SortTasks =1".
    EXPECT_EQ(WriteProfileString("Plenwick", "SortTasks", "1"), TRUE);
    // A new key goes below the section's last key and above the blank line that separates it from
    // the next section.
    EXPECT_EQ(WriteProfileString("Plenwick", "HistoryLength", "8"), TRUE);
    // The last line of the file has no line break, so it must be given one before the new key can
    // follow.
    EXPECT_EQ(WriteProfileString("Colors", "Window", "255 255 255"), TRUE);

    EXPECT_EQ(ReadFile(WinIni()), "; written by hand\n"
                                  "[windows]\n"
                                  "load=\n"
                                  "run=clock.exe\n"
                                  "\n"
                                  "[Plenwick]\n"
                                  "ShowIcons=1\n"
                                  "; keep this comment\n"
                                  "a line without an equals sign\n"
                                  "  SortTasks =1\n"
                                  "HistoryLength=8\n"
                                  "\n"
                                  "[Colors]\n"
                                  "Background=192 192 192\n"
                                  "Window=255 255 255\n");
    EXPECT_EQ(Get("windows", "run"), "clock.exe");
}

TEST_F(ProfileTest, NewSectionGoesAtTheEndAfterABlankLine) {
    WriteFile(WinIni(), "[windows]\nrun=\n");
    EXPECT_EQ(WriteProfileString("Plenwick", "ShowIcons", "0"), TRUE);
    // The blank line is added by the write. The breaks are LF because the file already uses them.
    EXPECT_EQ(ReadFile(WinIni()), "[windows]\nrun=\n\n[Plenwick]\nShowIcons=0\n");
}

TEST_F(ProfileTest, SectionAndKeyNamesIgnoreCase) {
    WriteFile(WinIni(), "[PLENWICK]\nShowIcons=0\n");
    EXPECT_EQ(Get("plenwick", "SHOWICONS"), "0");
    EXPECT_EQ(WriteProfileString("Plenwick", "showicons", "1"), TRUE);
    // The file's own spelling of section and key is kept; only the value is replaced.
    EXPECT_EQ(ReadFile(WinIni()), "[PLENWICK]\nShowIcons=1\n");
}

TEST_F(ProfileTest, ValuesLoseSurroundingBlanksAndQuotes) {
    // Only a matching pair of quotes around the whole value is taken off. A mixed or unclosed pair
    // and quotes further in are part of the value, as are blanks between words.
    WriteFile(WinIni(), "[s]\n"
                        "blanks = \t value with inner  blanks \t\n"
                        "double=\"quoted\"\n"
                        "single='quoted'\n"
                        "mixed=\"quoted'\n"
                        "open=\"quoted\n"
                        "empty=\"\"\n"
                        "inner=a \"b\" c\n");
    EXPECT_EQ(Get("s", "blanks"), "value with inner  blanks");
    EXPECT_EQ(Get("s", "double"), "quoted");
    EXPECT_EQ(Get("s", "single"), "quoted");
    EXPECT_EQ(Get("s", "mixed"), "\"quoted'");
    EXPECT_EQ(Get("s", "open"), "\"quoted");
    EXPECT_EQ(Get("s", "empty"), "");
    EXPECT_EQ(Get("s", "inner"), "a \"b\" c");
}

TEST_F(ProfileTest, ValuesThatReadingWouldChangeAreStoredQuoted) {
    // Reading strips outer blanks and one pair of quotes, so each of these would come back changed
    // if stored bare. Inside an added pair they survive, since reading removes just that pair.
    for (const char* value : {" padded ", "\"C:\\Program Files\\x.exe\"", "'q'", "\"", "\t"}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(WriteProfileString("s", "k", value), TRUE);
        EXPECT_EQ(Get("s", "k"), value);
    }
}

TEST_F(ProfileTest, LineBreaksOfTheFileAreKept) {
    WriteFile(WinIni(), "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
    EXPECT_EQ(Get("a", "x"), "1");
    EXPECT_EQ(WriteProfileString("a", "z", "3"), TRUE);
    EXPECT_EQ(WriteProfileString("c", "w", "4"), TRUE);
    // New lines take the CRLF of the file. The key z goes in before the blank line after [a], and
    // the new section gets a blank line of its own.
    EXPECT_EQ(ReadFile(WinIni()), "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n\r\n[c]\r\nw=4\r\n");

    WriteFile(WinIni(), "[a]\nx=1"); // LF, and no break after the last line
    EXPECT_EQ(WriteProfileString("a", "z", "3"), TRUE);
    EXPECT_EQ(ReadFile(WinIni()), "[a]\nx=1\nz=3\n");

    WriteFile(WinIni(), "[a]\nx=1\r"); // a CR without its LF stays part of the value
    EXPECT_EQ(WriteProfileString("a", "z", "3"), TRUE);
    EXPECT_EQ(Get("a", "x"), "1\r");
    // The unfinished last line is closed with CRLF although the file uses LF. A lone LF after
    // "x=1\r" would turn the value's own CR into half of a line break, and the value would read as
    // "1".
    EXPECT_EQ(ReadFile(WinIni()), "[a]\nx=1\r\r\nz=3\n");
}

TEST_F(ProfileTest, NewFileUsesCrLf) {
    // No file has been written beforehand, so there are no existing line breaks to follow.
    EXPECT_EQ(WriteProfileString("Plenwick", "ShowIcons", "1"), TRUE);
    EXPECT_EQ(ReadFile(WinIni()), "[Plenwick]\r\nShowIcons=1\r\n");
}

TEST_F(ProfileTest, ValuesAreCutToTheBuffer) {
    WriteFile(WinIni(), "[s]\nk=abcdef\n");
    // The size includes the ending zero, so 4 leaves room for three characters. The returned
    // length leaves the zero out.
    char buffer[4] = "xxx";
    EXPECT_EQ(GetProfileString("s", "k", "", buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "abc");
    // A default is cut to the buffer in the same way as a value, and a null default counts as an
    // empty one.
    EXPECT_EQ(GetProfileString("s", "missing", "defaults", buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "def");
    EXPECT_EQ(GetProfileString("s", "missing", nullptr, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // With room for one byte only the ending zero is written. A null buffer or a size of zero or
    // less gives 0 as well.
    EXPECT_EQ(GetProfileString("s", "k", "", buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetProfileString("s", "k", "", nullptr, 10), 0);
    EXPECT_EQ(GetProfileString("s", "k", "", buffer, 0), 0);
    EXPECT_EQ(GetProfileString("s", "k", "", buffer, -5), 0);
}

TEST_F(ProfileTest, NullKeyListsTheKeysOfASection) {
    WriteFile(WinIni(), "[s]\nfirst=1\n; note\nSecond=2\nFIRST=3\nthird=\n[t]\nother=1\n");
    char buffer[64];
    // Filled with x first, so that the zeros compared below must have been written by the call.
    std::memset(buffer, 'x', sizeof buffer);
    int length = GetProfileString("S", nullptr, "", buffer, sizeof buffer);
    // "first", "Second" and "third" with a zero each are 6 + 7 + 6 = 19; the zero that ends the
    // list is not counted. The comment line is skipped, and FIRST is left out because it repeats a
    // name already listed.
    EXPECT_EQ(length, 19);
    EXPECT_EQ(std::string(buffer, 20), std::string("first\0Second\0third\0\0", 20));

    // Too small: the list is cut and still ends with two zeros.
    std::memset(buffer, 'x', sizeof buffer);
    // Of 10 bytes two are kept for the closing zeros, which leaves 8: "first", its zero and "Se".
    // A name can thus be cut in the middle.
    EXPECT_EQ(GetProfileString("s", nullptr, "", buffer, 10), 8);
    EXPECT_EQ(std::string(buffer, 10), std::string("first\0Se\0\0", 10));

    EXPECT_EQ(List("missing"), std::vector<std::string>{});
    EXPECT_EQ(List(nullptr), (std::vector<std::string>{"s", "t"})); // null section: the sections
}

TEST_F(ProfileTest, EmptyValueKeepsTheKeyAndNullValueDeletesIt) {
    WriteFile(WinIni(), "[s]\na=1\nb=2\n");
    EXPECT_EQ(WriteProfileString("s", "a", ""), TRUE);
    EXPECT_EQ(Get("s", "a", "default"), "");
    // A null value removes the whole line, so the default is returned again.
    EXPECT_EQ(WriteProfileString("s", "b", nullptr), TRUE);
    EXPECT_EQ(Get("s", "b", "default"), "default");
    EXPECT_EQ(ReadFile(WinIni()), "[s]\na=\n");
    // Deleting a key that isn't there counts as success and leaves the file as it was.
    EXPECT_EQ(WriteProfileString("s", "never there", nullptr), TRUE);
    EXPECT_EQ(ReadFile(WinIni()), "[s]\na=\n");
}

TEST_F(ProfileTest, NullKeyDeletesTheWholeSection) {
    WriteFile(WinIni(), "[keep]\na=1\n\n[Plenwick]\nb=2\n; its comment\n\n[keep2]\nc=3\n"
                        "[plenwick]\nd=4\n");
    EXPECT_EQ(WriteProfileString("Plenwick", nullptr, nullptr), TRUE);
    // Both sections of that name are gone, whatever their case, with the comment and the blank
    // line inside the first. The blank line after a=1 belongs to [keep] and stays.
    EXPECT_EQ(ReadFile(WinIni()), "[keep]\na=1\n\n[keep2]\nc=3\n");
}

// A deletion ends at its section's end: a key of the same name in another section is another
// program's setting.
TEST_F(ProfileTest, DeletingTouchesOnlyItsOwnSection) {
    struct Case {
        const char* section;
        const char* key; // null: the whole section
        const char* before;
        const char* after;
    };
    // Each other section holds the same key, before or after the one concerned. The second case
    // also mixes line breaks and spells the other key "X = 5", which must come through unchanged.
    const Case cases[] = {
        {"a", "x", "[a]\nx=1\ny=2\n\n[b]\nx=3\n; b's own\nz=4\n",
         "[a]\ny=2\n\n[b]\nx=3\n; b's own\nz=4\n"},
        {"a", "x", "[b]\nx=3\n[a]\nx=1\n[c]\r\nX = 5\r\n", "[b]\nx=3\n[a]\n[c]\r\nX = 5\r\n"},
        {"a", nullptr, "[a]\nx=1\n\n[b]\nx=3\n; b's own\nz=4\n", "[b]\nx=3\n; b's own\nz=4\n"},
        {"a", nullptr, "[b]\nx=3\n[a]\nx=1\n[c]\nx=5\n", "[b]\nx=3\n[c]\nx=5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        WriteFile(WinIni(), c.before);
        EXPECT_EQ(WriteProfileString(c.section, c.key, nullptr), TRUE);
        EXPECT_EQ(ReadFile(WinIni()), c.after);
    }
}

TEST_F(ProfileTest, GetProfileIntTakesTheLeadingNumber) {
    WriteFile(WinIni(), "[s]\nplain=42\ntrailing=102abc\ntext=abc\nempty=\nminus=-5\nplus=+7\n"
                        "big=70000\nquoted=\"12\"\nblank= 8 \n");
    struct Case {
        const char* key;
        UINT expected;
    };
    // A value without leading digits gives 0, but an empty or missing one gives the default.
    // Results are reduced to 16 bits: -5 becomes 65536 - 5 = 65531 and 70000 becomes 70000 - 65536
    // = 4464.
    for (auto [key, expected] :
         {Case{"plain", 42}, Case{"trailing", 102}, Case{"text", 0}, Case{"empty", 99},
          Case{"missing", 99}, Case{"minus", 65531}, Case{"plus", 7}, Case{"big", 4464},
          Case{"quoted", 12}, Case{"blank", 8}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(GetProfileInt("s", key, 99), expected);
    }
    // A default of -1 passes through the unsigned result and is -1 again when read as 16 bits with
    // a sign.
    EXPECT_EQ(static_cast<int16_t>(GetProfileInt("s", "missing", -1)), -1);
}

TEST_F(ProfileTest, MissingFileReadsAsEmptyAndAWriteCreatesItWithItsFolder) {
    fs::path nested = Folder() / "config" / "plenwick" / "WIN.INI";
    desktop::DesktopConfig config;
    config.win_ini = nested;
    // From here to the end of the test the profile calls use the nested path instead of the
    // fixture's file.
    desktop::DesktopScope scope(config);

    EXPECT_EQ(Get("Plenwick", "ShowIcons", "1"), "1");
    EXPECT_EQ(GetProfileInt("Plenwick", "ShowIcons", 5), 5);
    EXPECT_EQ(WriteProfileString("Plenwick", "ShowIcons", nullptr), TRUE);
    EXPECT_FALSE(fs::exists(Folder() / "config")); // deleting from nothing creates nothing

    // Neither "config" nor "plenwick" exists yet, so the write has to create both before the file.
    EXPECT_EQ(WriteProfileString("Plenwick", "ShowIcons", "0"), TRUE);
    EXPECT_EQ(ReadFile(nested), "[Plenwick]\r\nShowIcons=0\r\n");
}

TEST_F(ProfileTest, ReadOnlyFileRefusesWritesAndStaysAsItWas) {
    const std::string text = "[Plenwick]\nShowIcons=1\n";
    WriteFile(WinIni(), text);
    // Replacing a file by renaming another over it needs write permission for the folder only, so
    // the file's own read-only mode has to be respected separately.
    fs::permissions(WinIni(), fs::perms::owner_read | fs::perms::group_read);

    EXPECT_EQ(WriteProfileString("Plenwick", "ShowIcons", "0"), FALSE);
    EXPECT_EQ(WriteProfileString("Plenwick", "ShowIcons", nullptr), FALSE);
    EXPECT_EQ(WriteProfileString("Plenwick", nullptr, nullptr), FALSE);
    EXPECT_EQ(ReadFile(WinIni()), text);
    EXPECT_EQ(Get("Plenwick", "ShowIcons"), "1");
    // The lock file stays behind, but no temporary file does.
    EXPECT_EQ(FolderEntries(Folder().Path()),
              (std::vector<std::string>{"WIN.INI", "WIN.INI.lock"}));
}

TEST_F(ProfileTest, ReadOnlyFolderRefusesWrites) {
    const std::string text = "[Plenwick]\nShowIcons=1\n";
    WriteFile(WinIni(), text);
    // Without write permission for the folder neither a lock file nor a temporary file can be
    // created in it.
    fs::permissions(Folder().Path(), fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_EQ(WriteProfileString("Plenwick", "ShowIcons", "0"), FALSE);
    EXPECT_EQ(WriteProfileString("Other", "Key", "1"), FALSE);
    // Given back before the checks that follow, and the writes above use EXPECT rather than
    // ASSERT, so that this line is reached even when one of them goes wrong.
    fs::permissions(Folder().Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(WinIni()), text);
    EXPECT_EQ(FolderEntries(Folder().Path()), std::vector<std::string>{"WIN.INI"});
}

TEST_F(ProfileTest, WritesKeepTheFilePermissions) {
    WriteFile(WinIni(), "[s]\n");
    // A mode that a newly created file would not normally get, so a write that replaces the file
    // has to carry it over.
    fs::permissions(WinIni(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(WriteProfileString("s", "k", "v"), TRUE);
    EXPECT_EQ(fs::status(WinIni()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ProfileTest, AWriteThroughASymbolicLinkKeepsTheLink) {
    fs::create_directory(Folder() / "dotfiles");
    WriteFile(Folder() / "dotfiles" / "win.ini", "[s]\n");
    // The target is relative and is resolved from the folder of the link, not from the current
    // directory.
    fs::create_symlink("dotfiles/win.ini", WinIni());
    EXPECT_EQ(WriteProfileString("s", "k", "v"), TRUE);
    // Renaming a new file onto WIN.INI itself would replace the link and leave the target
    // unchanged, so the write has to follow the link first.
    EXPECT_TRUE(fs::is_symlink(WinIni()));
    EXPECT_EQ(ReadFile(Folder() / "dotfiles" / "win.ini"), "[s]\nk=v\n");
}

TEST_F(ProfileTest, WhatCannotBeStoredIsRefused) {
    const std::string text = "[s]\nk=1\n";
    WriteFile(WinIni(), text);
    // Each of these would read back as something else: a line break splits the value, an equals
    // sign ends the key early, a leading blank is trimmed, a semicolon starts a comment, an
    // opening bracket starts a section, and a closing bracket ends the section name.
    EXPECT_EQ(WriteProfileString("s", "k", "two\nlines"), FALSE);
    EXPECT_EQ(WriteProfileString("s", "k", "carriage\rreturn"), FALSE);
    EXPECT_EQ(WriteProfileString("s", "a=b", "1"), FALSE);
    EXPECT_EQ(WriteProfileString("s", " k", "1"), FALSE);
    EXPECT_EQ(WriteProfileString("s", ";k", "1"), FALSE);
    EXPECT_EQ(WriteProfileString("s", "[k", "1"), FALSE);
    EXPECT_EQ(WriteProfileString("s]", "k", "1"), FALSE);
    EXPECT_EQ(WriteProfileString("s\n", "k", "1"), FALSE);
    EXPECT_EQ(WriteProfileString(nullptr, "k", "1"), FALSE);
    // A refusal must come before anything is written, so the file is still the same.
    EXPECT_EQ(ReadFile(WinIni()), text);
}

TEST_F(ProfileTest, AFolderInPlaceOfTheFileGivesDefaultsAndRefusesWrites) {
    fs::create_directory(WinIni());
    EXPECT_EQ(Get("s", "k", "default"), "default");
    EXPECT_EQ(WriteProfileString("s", "k", "1"), FALSE);
    EXPECT_TRUE(fs::is_directory(WinIni()));
}

TEST_F(ProfileTest, AnyBytesAndLongLinesPassThrough) {
    const std::string long_value(100000, 'v');
    std::string head =
        "; \x01\x7f\xff and a zero  in a comment\r\n[s]\r\nlong=" + long_value + "\r\n";
    // Inserted afterwards, because a zero inside the literal would end the text when the string is
    // built from it. It lands between the two blanks after "zero".
    head.insert(head.find("zero ") + 5, 1, '\0');
    const std::string tail = "no equals sign \x80\r\n";
    WriteFile(WinIni(), head + tail);

    char buffer[256];
    EXPECT_EQ(GetProfileString("s", "long", "", buffer, sizeof buffer), 255);
    EXPECT_EQ(WriteProfileString("s", "Gr\xFC\xDF", "\xC4pfel \x80"), TRUE); // code page 1252
    // Looked up with a capital R, to show that case is still ignored when the name holds bytes
    // outside ASCII.
    EXPECT_EQ(Get("s", "GR\xFC\xDF"), "\xC4pfel \x80");
    // The new key follows the last line that has a key, so the line without an equals sign stays
    // at the end of the section.
    EXPECT_EQ(ReadFile(WinIni()), head + "Gr\xFC\xDF=\xC4pfel \x80\r\n" + tail);
}

// Each process writes its own keys into the same section; without the lock, a read-modify-write
// of one would overwrite the other's latest key.
TEST_F(ProfileTest, TwoProcessesWritingDifferentKeysLoseNone) {
    constexpr int writes = 100;
    auto write_keys = [](const char* prefix) {
        bool ok = true;
        for (int i = 0; i < writes; ++i) {
            std::string key = prefix + std::to_string(i);
            // The call stands before the && so that one failure does not skip the remaining
            // writes.
            ok = WriteProfileString("Plenwick", key.c_str(), std::to_string(i).c_str()) && ok;
        }
        return ok;
    };
    // Forked before either side writes, so the two loops overlap. There is no WIN.INI yet, so
    // creating it is contested as well.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it runs neither the rest of the test nor the exit
    // handlers it shares with the parent, and reports its result as the exit status.
    if (child == 0)
        _exit(write_keys("Child") ? 0 : 1);
    bool parent_ok = write_keys("Parent");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(parent_ok);

    // Read only after the child has been waited for, so both sets of keys are complete.
    for (int i = 0; i < writes; ++i) {
        for (const char* prefix : {"Child", "Parent"}) {
            std::string key = prefix + std::to_string(i);
            EXPECT_EQ(Get("Plenwick", key.c_str()), std::to_string(i)) << key;
        }
    }
    // 200 names in all. Together with the lookups above this shows that no extra key has slipped
    // in.
    EXPECT_EQ(List("Plenwick").size(), 2u * writes);
}

// A writer killed while its temporary file lies beside WIN.INI leaves that file; the next write
// removes it, and only it: the temporary file of a live process and other files stay.
TEST_F(ProfileTest, TheNextWriterRemovesTheTemporaryFileOfAKilledWriter) {
    WriteFile(WinIni(), "[Plenwick]\r\nShowIcons=1\r\n");
    const fs::path live = WinIni().string() + ".1.tmp"; // process 1 is always there
    // Named after another file, so it must stay even if no process has that number.
    const fs::path other = Folder() / "OTHER.INI.999999999.tmp";
    for (const fs::path& path : {live, other})
        WriteFile(path, "kept");

    int to_child[2], from_child[2];
    // Close-on-exec keeps the original pipe ends out of the writer, which gets only the copies
    // made as its standard input and output. A leftover write end would keep the reading below
    // from ever seeing the end.
    ASSERT_EQ(pipe2(to_child, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(from_child, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
    std::string ini = WinIni().string();
    char* argv[] = {const_cast<char*>(PLENWICK_STOPPED_PROFILE_WRITER), ini.data(), nullptr};
    pid_t writer = 0;
    ASSERT_EQ(posix_spawn(&writer, argv[0], &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copies of the writer's ends, so that the read below ends if the writer
    // dies early instead of waiting forever.
    close(to_child[0]);
    close(from_child[1]);

    // The writer names its temporary file once it is written, then waits to be killed.
    std::string reported;
    char byte;
    // Ends at the line break or at the end of the pipe; in the second case the name is incomplete
    // and the comparison below fails.
    while (read(from_child[0], &byte, 1) == 1 && byte != '\n')
        reported += byte;
    close(from_child[0]);
    ASSERT_EQ(kill(writer, SIGKILL), 0);
    int status = 0;
    // Besides giving the status this reaps the process; until then its number would still belong
    // to an existing process.
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    // Held open until the writer is dead, so that it sees no end of input while it is meant to be
    // waiting.
    close(to_child[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The number in the name is the writer's process id, which is what ties a leftover file to a
    // process that is gone.
    const fs::path left = WinIni().string() + "." + std::to_string(writer) + ".tmp";
    EXPECT_EQ(reported, left.string());
    // The new contents were already complete in the temporary file, while WIN.INI still has the
    // old ones: the kill came between writing and replacing.
    EXPECT_EQ(ReadFile(left), "[Plenwick]\r\nShowIcons=0\r\n");
    EXPECT_EQ(ReadFile(WinIni()), "[Plenwick]\r\nShowIcons=1\r\n"); // never torn

    EXPECT_EQ(WriteProfileString("Plenwick", "SortTasks", "1"), TRUE);
    EXPECT_FALSE(fs::exists(left));
    const std::vector<std::string> expected = {"OTHER.INI.999999999.tmp", "WIN.INI",
                                               "WIN.INI.1.tmp", "WIN.INI.lock"};
    EXPECT_EQ(FolderEntries(Folder().Path()), expected);
    // ShowIcons is still 1: the killed writer's change is dropped with its file, not finished by
    // the next writer.
    EXPECT_EQ(ReadFile(WinIni()), "[Plenwick]\r\nShowIcons=1\r\nSortTasks=1\r\n");
}

TEST(ProfileLocation, ComesFromTheEnvironment) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv explicit_path("PLENWICK_WININI", "/tmp/mine.ini");
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        // The variable that names the file itself wins over the configuration folder.
        EXPECT_EQ(desktop::DefaultProfilePath(), "/tmp/mine.ini");
    }
    {
        ScopedEnv explicit_path("PLENWICK_WININI", "");
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(desktop::DefaultProfilePath(), "/cfg/plenwick/WIN.INI");
    }
    {
        ScopedEnv explicit_path("PLENWICK_WININI", nullptr);
        ScopedEnv config("XDG_CONFIG_HOME", "relative/is/ignored");
        // A relative XDG_CONFIG_HOME is passed over, which leaves .config below HOME.
        EXPECT_EQ(desktop::DefaultProfilePath(), "/home/someone/.config/plenwick/WIN.INI");
    }
    ScopedEnv explicit_path("PLENWICK_WININI", "/tmp/mine.ini");
    // A path given to ProfileFile wins even over the variable set just above.
    EXPECT_EQ(desktop::ProfileFile("/given/WIN.INI").Path(), "/given/WIN.INI");
    EXPECT_EQ(desktop::ProfileFile("").Path(), "/tmp/mine.ini");
}

} // namespace
