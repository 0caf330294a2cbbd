// FontMapperTest.cpp: the font mapper's bounded strike search chooses the strike the full scan
// chooses, on the installed fonts and on folders whose fonts.dir is missing, broken or wrong;
// reading fonts.dir and the bounds a PCF header gives.
#include "desktop/gdi/FontMapper.h"

#include "desktop/gdi/FontsDir.h"
#include "desktop/gdi/PcfHeader.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using desktop::FontFolders;
using desktop::FontMapper;
using desktop::FontRequest;
using desktop::StrikeSearch;

const std::filesystem::path INSTALLED_100DPI = "/usr/share/fonts/X11/100dpi";

std::string Name(const FontRequest& request) {
    return request.face + " " + std::to_string(request.height) + " " +
           std::to_string(request.weight) + (request.italic ? " italic" : "");
}

// Every request of the faces, weights and slants at each height, bounded and by the full scan
// on mappers of their own.
void ExpectSameChoices(const FontFolders& folders, const std::vector<std::string>& faces,
                       const std::vector<int>& heights, std::vector<bool> slants = {false, true}) {
    FontMapper bounded(folders);
    FontMapper full(folders);
    for (const std::string& face : faces) {
        for (int weight : {400, 700}) {
            for (bool italic : slants) {
                for (int height : heights) {
                    FontRequest request{face, height, weight, italic};
                    EXPECT_EQ(bounded.Map(request, StrikeSearch::Bounded)->Description(),
                              full.Map(request, StrikeSearch::FullScan)->Description())
                        << Name(request);
                }
            }
        }
    }
}

std::vector<int> Heights(int from, int to) {
    std::vector<int> heights;
    for (int height = from; height <= to; ++height)
        heights.push_back(height);
    return heights;
}

TEST(FontMapperTest, BoundedSearchChoosesAsTheFullScanOnTheInstalledFonts) {
    // Character heights (< 0), the default (0) and cell heights (> 0) over every strike size and
    // the gaps between them where the scalable face serves.
    ExpectSameChoices(FontFolders::Installed(),
                      {"Helv", "System", "Courier", "Tms Rmn", "No Such Face"}, Heights(-36, 40));
}

TEST(FontMapperTest, StartUpFontsReadFewStrikes) {
    FontMapper mapper(FontFolders::Installed());
    // The dialog font's size is listed in fonts.dir: only its own strike is read.
    mapper.Map(FontRequest{"Helv", -11});
    EXPECT_EQ(mapper.FacesRead(), 1u);
    mapper.Map(FontRequest{"Helv", 0});
    EXPECT_EQ(mapper.FacesRead(), 1u);
    // The system font's cell needs strikes read, but not the twelve bold ones.
    mapper.Map(FontRequest{"System", 0});
    EXPECT_LT(mapper.FacesRead(), 1u + 8u);

    FontMapper full(FontFolders::Installed());
    full.Map(FontRequest{"Helv", -11}, StrikeSearch::FullScan);
    EXPECT_EQ(full.FacesRead(), 12u); // six sizes in each of the two folders
}

TEST(FontMapperTest, OnATieTheFirstStrikeByPathWins) {
    // 100dpi's 10-point and 75dpi's 14-point strikes both have 14 pixels per em and a cell of
    // 17: the first by path serves, whichever order the folders are given in.
    FontFolders folders = FontFolders::Installed();
    for (int pass = 0; pass < 2; ++pass) {
        FontMapper mapper(folders);
        for (int height : {-14, 17}) {
            std::string chosen = mapper.Map(FontRequest{"Helv", height})->Description();
            EXPECT_NE(chosen.find("100dpi/helvR10"), std::string::npos) << height << ": " << chosen;
        }
        desktop::FontCatalog catalog(folders);
        std::vector<desktop::FontFile> files =
            catalog.BitmapFiles(desktop::FontFamily::Helvetica, desktop::FontStyle{});
        EXPECT_TRUE(std::is_sorted(files.begin(), files.end(),
                                   [](const auto& a, const auto& b) { return a.path < b.path; }));
        std::reverse(folders.bitmap.begin(), folders.bitmap.end());
    }
}

// A font folder of our own: some installed strikes and a fonts.dir we write.
class FontsDirFallbackTest : public ::testing::Test {
  protected:
    FontsDirFallbackTest() {
        for (const char* style : {"R", "B"}) {
            for (const char* size : {"08", "10", "12", "14", "18", "24"}) {
                std::string name = std::string("helv") + style + size + ".pcf.gz";
                std::filesystem::copy_file(INSTALLED_100DPI / name, m_folder / name);
            }
        }
    }

    void WriteFontsDir(const std::string& text) const {
        std::ofstream(m_folder / "fonts.dir", std::ios::binary) << text;
    }

    // The lines of the installed fonts.dir for our files, each with its size replaced.
    std::string ListedWith(int (*size)(int listed)) const {
        std::ifstream in(INSTALLED_100DPI / "fonts.dir");
        std::string line, lines;
        int count = 0;
        while (std::getline(in, line)) {
            std::string name = line.substr(0, line.find(' '));
            if (!std::filesystem::exists(m_folder / name) || name.find("ISO") != std::string::npos)
                continue;
            std::string xlfd = line.substr(line.find(' ') + 1);
            int listed = *desktop::XlfdPixelSize(xlfd);
            size_t field = xlfd.find("--") + 2;
            xlfd.replace(field, xlfd.find('-', field) - field, std::to_string(size(listed)));
            lines += name + " " + xlfd + "\n";
            ++count;
        }
        return std::to_string(count) + "\n" + lines;
    }

    FontFolders Folders() const {
        FontFolders folders = FontFolders::Installed();
        folders.bitmap = {m_folder.Path()};
        return folders;
    }

    // Upright only: the folder has no italic strikes.
    void ExpectSameChoices() const {
        ::ExpectSameChoices(Folders(), {"Helv"}, Heights(-26, 26), {false});
    }

    testsupport::TempFolder m_folder;
};

TEST_F(FontsDirFallbackTest, AFolderWithoutFontsDirReadsItsStrikes) {
    ExpectSameChoices();
}

TEST_F(FontsDirFallbackTest, AGarbledFontsDirIsIgnored) {
    for (const std::string& text : {
             std::string("not a fonts.dir\n"), std::string(""),
             ListedWith([](int listed) { return listed; }).replace(0, 2, "13"), // wrong count
             std::string("1\nhelvR08.pcf.gz\n"),                                // no name
             std::string("1\nhelvR08.pcf.gz -adobe-helvetica\n"),               // not an XLFD
         }) {
        SCOPED_TRACE(text.substr(0, 40));
        WriteFontsDir(text);
        ExpectSameChoices();
    }
}

TEST_F(FontsDirFallbackTest, AWrongSizeFoundOnReadingFallsBackToTheFullScan) {
    // Every size off by three pixels: the first strike read is not the size listed.
    WriteFontsDir(ListedWith([](int listed) { return listed + 3; }));
    ExpectSameChoices();
    // The 8-point strikes listed at 14 pixels, beside the 10-point ones that have 14: they come
    // first by path, so they are read whenever 14 pixels could win. (A wrong size of a strike
    // that is never read cannot be noticed: fonts.dir is trusted as far as it is not caught out.)
    WriteFontsDir(ListedWith([](int listed) { return listed == 11 ? 14 : listed; }));
    ExpectSameChoices();
    FontMapper mapper(Folders());
    EXPECT_NE(mapper.Map(FontRequest{"Helv", -11})->Description().find("helvR08"),
              std::string::npos);
}

TEST_F(FontsDirFallbackTest, FilesFontsDirDoesNotListAreRead) {
    std::string listed = ListedWith([](int size) { return size; });
    // Only the first entry (helvB08) listed; the rest unknown.
    std::string first_line = listed.substr(listed.find('\n') + 1);
    WriteFontsDir("1\n" + first_line.substr(0, first_line.find('\n') + 1));
    ExpectSameChoices();
}

TEST(FontsDirTest, PixelSizeOfXlfdNames) {
    struct Case {
        const char* xlfd;
        std::optional<int> pixels;
    };
    const Case cases[] = {
        {"-adobe-helvetica-medium-r-normal--11-80-100-100-p-56-iso10646-1", 11},
        {"-adobe-helvetica-bold-r-normal--34-240-100-100-p-182-iso10646-1", 34},
        {"-misc-fixed-medium-r-semicondensed--13-120-75-75-c-60-iso10646-1", 13},
        {"-b&h-lucida sans-medium-r-normal-sans-0-0-0-0-p-0-iso8859-1", std::nullopt},
        {"-misc-fixed-medium-r-normal--[13 0 0 13]-120-75-75-c-60-iso10646-1", std::nullopt},
        {"-adobe-helvetica-medium-r-normal--11-80-100-100-p-56", std::nullopt},
        {"fixed", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop::XlfdPixelSize(c.xlfd), c.pixels) << c.xlfd;
}

TEST(FontsDirTest, InstalledListsGiveTheStrikeSizes) {
    std::optional<std::map<std::string, int>> sizes = desktop::ReadFontsDir(INSTALLED_100DPI);
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->at("helvR08.pcf.gz"), 11);
    EXPECT_EQ(sizes->at("helvB24.pcf.gz"), 34);
    EXPECT_FALSE(desktop::ReadFontsDir("/no/such/folder"));
}

TEST(FontsDirTest, OneFileListedWithTwoSizesIsNotTrusted) {
    testsupport::TempFolder folder;
    std::ofstream(folder / "fonts.dir")
        << "2\nhelvR08.pcf.gz -adobe-helvetica-medium-r-normal--11-80-100-100-p-56-iso10646-1\n"
           "helvR08.pcf.gz -adobe-helvetica-medium-r-normal--14-80-100-100-p-56-iso10646-1\n";
    EXPECT_FALSE(desktop::ReadFontsDir(folder.Path()));
}

TEST(PcfHeaderTest, CellBoundsHoldForEveryInstalledStrike) {
    desktop::FreeTypeLibrary library;
    desktop::FontCatalog catalog(FontFolders::Installed());
    int strikes = 0;
    for (auto family : {desktop::FontFamily::Helvetica, desktop::FontFamily::Courier,
                        desktop::FontFamily::Times}) {
        for (bool bold : {false, true}) {
            for (bool italic : {false, true}) {
                for (const desktop::FontFile& file :
                     catalog.BitmapFiles(family, desktop::FontStyle{bold, italic})) {
                    std::optional<desktop::CellBounds> bounds =
                        desktop::ReadPcfCellBounds(file.path);
                    auto face = desktop::FreeTypeFace::Load(library, file, {}, {});
                    ASSERT_TRUE(bounds) << file.path;
                    ASSERT_TRUE(face) << file.path;
                    EXPECT_LE(bounds->low, face->Metrics().height) << file.path;
                    EXPECT_GE(bounds->high, face->Metrics().height) << file.path;
                    EXPECT_EQ(file.listed_em, face->Em()) << file.path;
                    ++strikes;
                }
            }
        }
    }
    EXPECT_EQ(strikes, 144); // three families, four styles, six sizes, two folders
}

TEST(PcfHeaderTest, FilesThatAreNotPcfHaveNoBounds) {
    testsupport::TempFolder folder;
    std::ofstream(folder / "text.pcf") << "not a font at all";
    std::ofstream(folder / "short.pcf", std::ios::binary) << std::string("\1fcp\x40\0\0\0", 8);
    std::ofstream(folder / "broken.pcf.gz") << "not gzip either";
    for (const char* name : {"text.pcf", "short.pcf", "broken.pcf.gz", "missing.pcf"})
        EXPECT_FALSE(desktop::ReadPcfCellBounds(folder / name)) << name;
    EXPECT_FALSE(desktop::ReadPcfCellBounds("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
}

} // namespace
