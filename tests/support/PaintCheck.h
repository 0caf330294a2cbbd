// PaintCheck.h: the screen as painted step by step against the screen painted afresh
// (everything invalidated and repainted), after each step of an input script.
#pragma once

#include "desktop/Desktop.h"
#include "desktop/gdi/Framebuffer.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// The screen as it is, and as a fresh paint of every window shows it. The screen is left as it
// was: what is painted next goes on from the pixels painted so far.
struct ScreenPair {
    desktop::Framebuffer stepwise;
    desktop::Framebuffer fresh;
    // Rootless: the pixels that differ on the surfaces where the screen does not show them
    // (under other windows, beyond the screen's edge), which a host shows when they come into
    // view. The screens are then composed of the surfaces.
    int unseen_differing = 0;
};
ScreenPair PaintAfresh(desktop::Desktop& desktop);

// How many pixels differ. Windows 3.x itself keeps pixels that a fresh paint would not give in
// these places, none of which this window system has, so that no pixel is left out here: the
// blinking caret drawn inverting outside WM_PAINT (edit controls here draw their caret as they
// paint, and it does not blink), the screen saved under windows of CS_SAVEBITS classes and put
// back when they go (here the windows below repaint), the inverted rectangle that follows the
// mouse while a window is dragged (a script's drag ends within its step), and whatever a
// program draws with GetDC and never paints again (the simulated applications draw only as
// they paint).
int DifferingPixels(const ScreenPair& screens);

// An input script of the documentation, as its file in scripts/input gives it.
struct DocumentedScript {
    std::string name;           // the file's name without .txt: a picture's, or a trial's
    std::filesystem::path file; // scripts/input/pictures/NAME.txt or scripts/input/trials/...
    std::string settings;       // the lines of its "# settings: " comments, for [Plenwick]
};
// Its name, in test output.
void PrintTo(const DocumentedScript& script, std::ostream* out);
// Every documentation picture's script and every trial, pictures first, each in name order.
std::vector<DocumentedScript> DocumentedScripts();

// Plays the script with the program (the edition this executable links) on the demo desktop on
// the headless host. Whenever the desktop waits for the next step, and once the script has
// ended, the screen must be what a fresh paint gives. Empty when it was, and the script played
// to its end; else what went wrong, naming the folder under pictures where the first differing
// step's screens are: as painted step by step, afresh, and their difference in red.
// With rootless, on a rootless desktop: every top-level window's surface must be what a fresh
// paint gives, also where the screen does not show it.
std::string CheckStepwisePainting(const DocumentedScript& script,
                                  const std::filesystem::path& pictures, bool rootless = false);

} // namespace testsupport
