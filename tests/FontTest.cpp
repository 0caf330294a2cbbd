// FontTest.cpp: fonts through FreeType: the dialog and system fonts' metrics, code page 1252
// glyphs, widths, the font mapper's choices and fallbacks when font packages are missing.
#include "desktop/gdi/Font.h"

#include "desktop/gdi/CodePage1252.h"
#include "desktop/gdi/FontCache.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using desktop::Font;
using desktop::FontRequest;
using desktop::Glyph;

// All 52 letters, the divisor in BaseUnitX. TextWidthIsTheSumOfAdvances pins the width of this
// exact text, so a changed letter changes the figures there.
const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Dialog base units as the dialog manager computes them from the dialog font.
int BaseUnitX(const Font& font) {
    // Adding 26, half of 52, makes the integer division round to nearest: the dialog font's width
    // of 318 gives 344 / 52 = 6. Any width from 286 to 337 gives 6 as well.
    return (font.TextWidth(ALPHABET) + 26) / 52;
}

// A negative height asks for a character height, here 11 pixels without the internal leading;
// weight and slant keep their defaults.
FontRequest DialogFont() {
    return FontRequest{"Helv", -11};
}

// Counts only full coverage. GlyphsAreMonochromeAndFitTheCell checks that no value lies between 0
// and 255, so no ink is left out.
int InkedPixels(const Glyph& glyph) {
    return static_cast<int>(std::count(glyph.coverage.begin(), glyph.coverage.end(), 255));
}

// Compares the picture and its place relative to the pen, but not the advance: two glyphs that
// differ only in advance count as the same.
bool SameBitmap(const Glyph& a, const Glyph& b) {
    return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top &&
           a.coverage == b.coverage;
}

// Controls and 0x7F are ruled out by value, the undefined bytes by having no Unicode counterpart.
// The cast would wrap larger values, so callers stay within 0 to 0xFF.
bool IsGraphic(int byte) {
    return byte >= 0x20 && byte != 0x7F &&
           desktop::CodePage1252ToUnicode(static_cast<uint8_t>(byte)).has_value();
}

// Takes ints because a value such as 0xFC in a braced list of char is a narrowing error where char
// is signed. Appending byte by byte also keeps zero bytes, which the gzip data in
// BrokenFontFilesAreSkipped contains.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int byte : bytes)
        text += static_cast<char>(byte);
    return text;
}

TEST(FontTest, DialogFontGivesBaseUnitsOfSixByThirteen) {
    for (const char* face : {"Helv", "MS Sans Serif"}) {
        SCOPED_TRACE(face);
        std::shared_ptr<Font> font = Font::Open(FontRequest{face, -11});
        const desktop::FontMetrics& metrics = font->Metrics();
        EXPECT_EQ(BaseUnitX(*font), 6);
        EXPECT_EQ(metrics.height, 13);
        EXPECT_EQ(metrics.ascent, 11);
        EXPECT_EQ(metrics.descent, 2);
        // The cell of 13 less an internal leading of 2 leaves the 11 pixels asked for with -11.
        EXPECT_EQ(metrics.height - metrics.internal_leading, 11); // the requested character height
        EXPECT_EQ(metrics.external_leading, 0);
        // The average width is defined by the advance of 'x', not by a mean over the alphabet.
        EXPECT_EQ(metrics.ave_char_width, font->GlyphOf('x').advance);
        EXPECT_EQ(metrics.weight, 400);
        EXPECT_FALSE(metrics.italic);
        EXPECT_FALSE(metrics.fixed_pitch);
        EXPECT_NE(font->Description().find("helvR08"), std::string::npos) << font->Description();
    }
}

TEST(FontTest, SystemFontIsBoldAndTaller) {
    // An empty request stands for the system font.
    std::shared_ptr<Font> system = Font::Open(FontRequest{});
    std::shared_ptr<Font> dialog = Font::Open(DialogFont());
    EXPECT_EQ(system->Metrics().weight, 700);
    // A range, not one figure: the exact strike is left open as long as the cell stays taller than
    // the dialog font's 13.
    EXPECT_GE(system->Metrics().height, 15);
    EXPECT_LE(system->Metrics().height, 17);
    EXPECT_GT(system->Metrics().height, dialog->Metrics().height);
    EXPECT_GT(system->TextWidth(ALPHABET), dialog->TextWidth(ALPHABET));
    // A request for another weight still gets the one system font.
    EXPECT_EQ(Font::Open(FontRequest{"System", 0, 400})->Description(), system->Description());
}

TEST(FontTest, WeightSevenHundredDrawsTheBoldFace) {
    std::shared_ptr<Font> regular = Font::Open(DialogFont());
    std::shared_ptr<Font> bold = Font::Open(FontRequest{"Helv", -11, 700});
    EXPECT_EQ(bold->Metrics().weight, 700);
    // Equal cell heights make the ink count below a comparison of weight and not of size.
    EXPECT_EQ(bold->Metrics().height, regular->Metrics().height);
    EXPECT_GT(InkedPixels(bold->GlyphOf('H')), InkedPixels(regular->GlyphOf('H')));
}

// The fonts the system draws with, and fallbacks to the scalable face at sizes no strike has.
const std::vector<FontRequest> FONTS = {
    {"Helv", -11},    {"System", 0},      {"Courier", -11},
    {"Tms Rmn", -11}, {"Helv", -11, 700}, {"Helv", -11, 400, true},
    {"Helv", -40},    {"Courier", -40},   {"Helv", -30, 700, true},
};

// Labels a request in failure traces, for example "Helv -30 700 italic". Underline is not shown,
// so requests differing only in that read alike.
std::string Name(const FontRequest& request) {
    return request.face + " " + std::to_string(request.height) + " " +
           std::to_string(request.weight) + (request.italic ? " italic" : "");
}

TEST(FontTest, EveryDefinedByteOfCodePage1252HasItsOwnGlyph) {
    for (const FontRequest& request : FONTS) {
        std::shared_ptr<Font> font = Font::Open(request);
        SCOPED_TRACE(Name(request) + ": " + font->Description());
        // 0x81 has no character in code page 1252, so this is the default glyph every defined byte
        // is compared with. The reference is held across the later GlyphOf calls and must stay
        // valid through them.
        const Glyph& fallback = font->GlyphOf(0x81);
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            // Controls and undefined bytes draw the default glyph and would fail the comparison
            // below.
            if (!IsGraphic(byte))
                continue;
            SCOPED_TRACE(byte);
            const Glyph& glyph = font->GlyphOf(static_cast<uint8_t>(byte));
            EXPECT_GT(glyph.advance, 0);
            // Space and no-break space have an advance but no ink, so only their advance is
            // checked.
            if (byte != 0x20 && byte != 0xA0) {
                EXPECT_GT(InkedPixels(glyph), 0);
                EXPECT_FALSE(SameBitmap(glyph, fallback)); // found in the font, not defaulted
            }
        }
        // The German letters and the currency sign the texts use, with their marks.
        EXPECT_GT(font->GlyphOf(0xFC).top, font->GlyphOf('u').top);        // ü
        // The top is measured upwards from the baseline, so a letter with its dots must reach
        // higher than the bare one; equal tops would mean the mark was lost.
        EXPECT_GT(font->GlyphOf(0xDC).top, font->GlyphOf('U').top);        // Ü
        EXPECT_FALSE(SameBitmap(font->GlyphOf(0xDF), font->GlyphOf('B'))); // ß
        EXPECT_GT(InkedPixels(font->GlyphOf(0xA4)), 0);                    // ¤
    }
}

TEST(FontTest, GlyphsAreMonochromeAndFitTheCell) {
    for (const FontRequest& request : FONTS) {
        std::shared_ptr<Font> font = Font::Open(request);
        SCOPED_TRACE(Name(request) + ": " + font->Description());
        const desktop::FontMetrics& metrics = font->Metrics();
        EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
        int widest = 0;
        // Takes in controls and undefined bytes too, since the default glyph they draw must also
        // fit the cell and counts towards the widest advance.
        for (int byte = 0; byte <= 0xFF; ++byte) {
            const Glyph& glyph = font->GlyphOf(static_cast<uint8_t>(byte));
            // One byte per pixel with no padding between rows. This is an ASSERT because the check
            // of the first row of 'l' below steps through the coverage by the glyph's width.
            ASSERT_EQ(glyph.coverage.size(), static_cast<size_t>(glyph.width * glyph.height));
            EXPECT_TRUE(std::all_of(glyph.coverage.begin(), glyph.coverage.end(),
                                    [](uint8_t value) { return value == 0 || value == 255; }));
            // A glyph without rows covers no part of the cell, so its top says nothing.
            if (glyph.height > 0) {
                EXPECT_LE(glyph.top, metrics.ascent) << byte;
                // The rows below the baseline are the height less the top: 10 rows with a top of 8
                // leave 2, which just fits a descent of 2.
                EXPECT_LE(glyph.height - glyph.top, metrics.descent) << byte;
            }
            widest = std::max(widest, glyph.advance);
        }
        // The widest advance, not the widest bitmap.
        EXPECT_EQ(metrics.max_char_width, widest);
        // 'l' stands on the baseline, 'p' hangs below it; in the upright sans 'l' is one solid
        // stroke (the bits of each row read from the left).
        const Glyph& ell = font->GlyphOf('l');
        EXPECT_EQ(ell.top, ell.height);
        // The Courier and Times faces put serifs on the 'l' and italics slant it, so their top row
        // need not be filled from edge to edge.
        bool upright_sans = (request.face == "Helv" || request.face == "System") && !request.italic;
        if (upright_sans) {
            // The first width values are the top row. FreeType packs monochrome rows with the
            // highest bit leftmost; reading a narrow stroke from the other end would leave blanks
            // here.
            EXPECT_TRUE(std::all_of(ell.coverage.begin(), ell.coverage.begin() + ell.width,
                                    [](uint8_t value) { return value == 255; }));
        }
        // More rows than lie above the baseline means at least one lies below it.
        EXPECT_GT(font->GlyphOf('p').height, font->GlyphOf('p').top);
    }
}

TEST(FontTest, UndefinedBytesAndControlsDrawTheDefaultGlyph) {
    std::shared_ptr<Font> font = Font::Open(DialogFont());
    const Glyph& fallback = font->GlyphOf(0x81);
    // The default glyph must be visible; otherwise the comparisons below would also hold if all
    // these bytes drew nothing.
    EXPECT_GT(fallback.advance, 0);
    EXPECT_GT(InkedPixels(fallback), 0);
    for (int byte : {0x8D, 0x8F, 0x90, 0x9D, 0x01, 0x1F, 0x7F}) {
        SCOPED_TRACE(byte);
        EXPECT_TRUE(SameBitmap(font->GlyphOf(static_cast<uint8_t>(byte)), fallback));
    }
}

TEST(FontTest, TextWidthIsTheSumOfAdvances) {
    std::shared_ptr<Font> font = Font::Open(DialogFont());
    // The empty text must give 0. The mixed one adds an undefined byte and a tab, which is not
    // expanded but counts with the default glyph's advance.
    const std::string texts[] = {
        "", "Task List", Bytes({'G', 'r', 0xFC, 0xDF, 'e', ' ', 0xDC, 0xA4, 0x80, 0x81, 0x09}),
        ALPHABET};
    for (const std::string& text : texts) {
        int sum = 0;
        // Where char is signed, 0xFC arrives as -4; the cast turns it back into 252 before the
        // glyph is looked up.
        for (char c : text)
            sum += font->GlyphOf(static_cast<uint8_t>(c)).advance;
        EXPECT_EQ(font->TextWidth(text), sum) << text;
    }
    // Stricter than the base unit test, which would let widths from 286 to 337 through.
    EXPECT_EQ(font->TextWidth(ALPHABET), 318); // the figure the dialog base units rest on
}

TEST(FontTest, CourierIsFixedPitch) {
    std::shared_ptr<Font> font = Font::Open(FontRequest{"Courier New", -11});
    ASSERT_TRUE(font->Metrics().fixed_pitch);
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        // Only defined characters are held to the one width.
        if (!IsGraphic(byte))
            continue;
        EXPECT_EQ(font->GlyphOf(static_cast<uint8_t>(byte)).advance, font->Metrics().ave_char_width)
            << byte;
    }
    // The counterpart: a proportional face must not report fixed pitch.
    EXPECT_FALSE(Font::Open(FontRequest{"Times New Roman", -11})->Metrics().fixed_pitch);
}

// Unknown and empty names end at the Helvetica strike, and "helv" shows that case does not matter.
TEST(FontTest, FaceNamesMapOntoTheFamilies) {
    struct Case {
        const char* face;
        const char* file; // part of the description
    };
    const Case cases[] = {
        {"Helv", "helvR08"},           {"MS Sans Serif", "helvR08"},
        {"No Such Face", "helvR08"},   {"", "helvR08"},
        {"helv", "helvR08"},           {"Courier", "courR08"},
        {"Courier New", "courR08"},    {"Fixedsys", "courR08"},
        {"Terminal", "courR08"},       {"Tms Rmn", "timR08"},
        {"Times New Roman", "timR08"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Font> font = Font::Open(FontRequest{c.face, -11});
        EXPECT_NE(font->Description().find(c.file), std::string::npos)
            << c.face << ": " << font->Description();
    }
}

TEST(FontTest, HeightFollowsTheLogicalFont) {
    // > 0 a cell height, < 0 a character height, 0 the face's default (the dialog font's size).
    struct Case {
        int height;
        int cell;      // expected height
        int character; // expected height - internal leading
    };
    // The difference between cell and character is the internal leading: 2 at -11, 3 at -17, 8 at
    // -40. Heights -11, 13 and 0 all arrive at the same metrics by different routes.
    const Case cases[] = {{-11, 13, 11}, {13, 13, 11}, {0, 13, 11}, {-17, 20, 17}, {-40, 48, 40}};
    for (const Case& c : cases) {
        std::shared_ptr<Font> font = Font::Open(FontRequest{"Helv", c.height});
        const desktop::FontMetrics& metrics = font->Metrics();
        SCOPED_TRACE(font->Description());
        EXPECT_EQ(metrics.height, c.cell) << c.height;
        EXPECT_EQ(metrics.height - metrics.internal_leading, c.character) << c.height;
    }
    // No strike is near 40 pixels: the scalable face draws it at the exact size.
    EXPECT_NE(Font::Open(FontRequest{"Helv", -40})->Description().find("DejaVuSans"),
              std::string::npos);
    // A cell height no strike is near: the scalable face with a cell no taller.
    std::shared_ptr<Font> tall = Font::Open(FontRequest{"Helv", 60});
    EXPECT_NE(tall->Description().find("DejaVuSans"), std::string::npos);
    // A cell height is an upper limit: the face may fall up to five pixels short of 60 but not
    // exceed it.
    EXPECT_LE(tall->Metrics().height, 60);
    EXPECT_GE(tall->Metrics().height, 55);
}

TEST(FontTest, WildHeightsAreClampedNotObeyed) {
    // INT_MIN has no positive counterpart in an int, so simply negating it to get a character
    // height would overflow. Both signs must end in the same range of cell heights.
    for (int height : {INT_MIN, INT_MAX, -100000, 32767}) {
        std::shared_ptr<Font> font = Font::Open(FontRequest{"Helv", height});
        EXPECT_GT(font->Metrics().height, 200) << height;
        EXPECT_LE(font->Metrics().height, 320) << height;
    }
}

TEST(FontTest, SameRequestSameObject) {
    // Compares pointers, not contents. Both fonts live until the comparison ends, so this does not
    // show whether a font is kept once nobody holds it.
    EXPECT_EQ(Font::Open(DialogFont()), Font::Open(DialogFont()));
    EXPECT_EQ(Font::Open(FontRequest{"HELV", -11}), Font::Open(DialogFont()));
    EXPECT_NE(Font::Open(FontRequest{"Helv", -12}), Font::Open(DialogFont()));
}

TEST(FontTest, UnderlineIsReportedNotDrawn) {
    std::shared_ptr<Font> plain = Font::Open(DialogFont());
    // The fifth field is the underline.
    std::shared_ptr<Font> underlined = Font::Open(FontRequest{"Helv", -11, 400, false, true});
    // Two objects, because the underline is part of the metrics each one reports, while the
    // address comparison below shows that the rendered glyphs are shared.
    EXPECT_NE(plain, underlined);
    EXPECT_TRUE(underlined->Metrics().underline);
    EXPECT_FALSE(plain->Metrics().underline);
    EXPECT_EQ(underlined->Metrics().height, plain->Metrics().height);
    // The same rendered glyphs: the GDI draws the line.
    EXPECT_EQ(&underlined->GlyphOf('A'), &plain->GlyphOf('A'));
}

// A machine with some font packages missing, or broken files: fonts still open, by fallback.
class MissingFontsTest : public ::testing::Test {
  protected:
    // A kind of font not asked for gets a folder that exists but holds no files, as if its package
    // were not installed.
    desktop::FontFolders Folders(bool bitmap, bool scalable) const {
        desktop::FontFolders installed = desktop::FontFolders::Installed();
        desktop::FontFolders folders;
        folders.bitmap = {m_empty.Path()};
        folders.scalable = {m_empty.Path()};
        if (bitmap)
            folders.bitmap = installed.bitmap;
        if (scalable)
            folders.scalable = installed.scalable;
        return folders;
    }

    // Must stay without files, since Folders passes it off as a missing package; a test that
    // writes font files makes a folder of its own.
    testsupport::TempFolder m_empty;
};

TEST_F(MissingFontsTest, NothingInstalledIsAClearError) {
    desktop::FontCache cache(Folders(false, false));
    // Caught by hand because the message matters: it must name both packages that would help. FAIL
    // ends the test if a font opens after all.
    try {
        cache.Open(DialogFont());
        FAIL() << "opened a font with no font files";
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("xfonts-100dpi"), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    }
}

TEST_F(MissingFontsTest, WithoutBitmapFontsTheScalableFaceStandsIn) {
    desktop::FontCache cache(Folders(false, true));
    for (const FontRequest& request : FONTS) {
        std::shared_ptr<Font> font = cache.Open(request);
        SCOPED_TRACE(Name(request) + ": " + font->Description());
        EXPECT_NE(font->Description().find("DejaVu"), std::string::npos);
        // The condition covers the whole "or": bold is expected for weight 700 and for System,
        // whose request here does not ask for a weight.
        EXPECT_EQ(font->Metrics().weight,
                  request.weight >= 700 || request.face == "System" ? 700 : 400);
        EXPECT_EQ(font->Metrics().italic, request.italic);
        EXPECT_GT(font->GlyphOf(0xFC).advance, 0);
    }
    // The scalable face has to meet the 11 pixels exactly, with no strike to take them from.
    EXPECT_EQ(cache.Open(DialogFont())->Metrics().height -
                  cache.Open(DialogFont())->Metrics().internal_leading,
              11);
}

TEST_F(MissingFontsTest, WithoutTheScalableFaceTheNearestStrikeServes) {
    desktop::FontCache cache(Folders(true, false));
    std::shared_ptr<Font> font = cache.Open(FontRequest{"Helv", -40});
    // With scalable fonts installed, -40 goes to DejaVuSans, as HeightFollowsTheLogicalFont shows;
    // without them a strike of the wrong size is better than an error.
    EXPECT_NE(font->Description().find("helvR24"), std::string::npos) << font->Description();
}

TEST_F(MissingFontsTest, OnlyOneFolderOfBitmapFontsGivesAStrikeWithinAPixel) {
    // The scalable fonts stay available and could give 11 pixels exactly, so this also shows that
    // a strike one pixel off, 10 or 12, is preferred to them.
    desktop::FontFolders folders = Folders(true, true);
    folders.bitmap = {"/usr/share/fonts/X11/75dpi"};
    desktop::FontCache cache(folders);
    std::shared_ptr<Font> font = cache.Open(DialogFont());
    const desktop::FontMetrics& metrics = font->Metrics();
    EXPECT_NE(font->Description().find("75dpi"), std::string::npos) << font->Description();
    EXPECT_NEAR(metrics.height - metrics.internal_leading, 11, 1);
}

// The files carry names the mapper looks for, so they are found and fail only on loading. The gzip
// trailer ends in FF FF FF 7F, low byte first: 0x7FFFFFFF, a claim of 2147483647 bytes for a
// member that holds none.
TEST_F(MissingFontsTest, BrokenFontFilesAreSkipped) {
    testsupport::TempFolder broken;
    for (const char* name : {"helvR08.pcf.gz", "helvR10.pcf", "DejaVuSans.ttf"}) {
        std::ofstream(broken / name) << "not a font";
    }
    // A gzip member whose trailer claims an absurd inflated size.
    std::ofstream(broken / "helvR12.pcf.gz", std::ios::binary)
        << Bytes({0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    desktop::FontFolders folders;
    folders.bitmap = {broken.Path()};
    // The broken folder comes first, so its DejaVuSans.ttf has to be passed over to reach the
    // installed one.
    folders.scalable = {broken.Path(), desktop::FontFolders::Installed().scalable.front()};
    desktop::FontCache cache(folders);
    std::shared_ptr<Font> font = cache.Open(DialogFont());
    // The full path is needed, as the broken file has the same name.
    EXPECT_NE(font->Description().find("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
              std::string::npos)
        << font->Description();

    folders.scalable = {broken.Path()};
    // A new cache, so that no font already opened from the installed folder can answer. Files that
    // are all unusable end in the same exception type as no files at all.
    desktop::FontCache nothing_usable(folders);
    EXPECT_THROW(nothing_usable.Open(DialogFont()), std::runtime_error);
}

} // namespace
