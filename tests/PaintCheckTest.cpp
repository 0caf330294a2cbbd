// PaintCheckTest.cpp: every documentation picture's script and every trial of the commands,
// played on the headless host: after each step the screen as painted step by step is the
// screen painted afresh, on the built-in desktop and on a rootless one. Built twice, once for each
// edition (PaintCheckGermanTest).
#include "tests/support/PaintCheck.h"

#include <gtest/gtest.h>

namespace {

#ifdef PLENWICK_GERMAN_EDITION
constexpr char edition[] = "de";
#else
constexpr char edition[] = "en";
#endif

class PaintCheckTest : public ::testing::TestWithParam<testsupport::DocumentedScript> {};

TEST_P(PaintCheckTest, EveryStepPaintsWhatAFreshPaintShows) {
    std::filesystem::path pictures = std::filesystem::path(PLENWICK_BUILD_DIR) / "paint-check";
    EXPECT_EQ(testsupport::CheckStepwisePainting(GetParam(), pictures / edition), "");
}

// The same where each top-level window has a surface of its own (the X11 desktop): what a move
// or a restacking leaves alone must still be right when it comes into view.
TEST_P(PaintCheckTest, EveryStepPaintsWhatAFreshPaintShowsOnEachSurface) {
    std::filesystem::path pictures = std::filesystem::path(PLENWICK_BUILD_DIR) / "paint-check";
    EXPECT_EQ(testsupport::CheckStepwisePainting(GetParam(), pictures / edition / "rootless", true),
              "");
}

INSTANTIATE_TEST_SUITE_P(Scripts, PaintCheckTest,
                         ::testing::ValuesIn(testsupport::DocumentedScripts()),
                         [](const ::testing::TestParamInfo<testsupport::DocumentedScript>& info) {
                             std::string name = info.param.file.parent_path().filename().string() +
                                                "_" + info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
