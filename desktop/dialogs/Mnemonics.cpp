// Mnemonics.cpp: finding the controls that a typed character names.
#include "desktop/dialogs/Mnemonics.h"

#include "desktop/dialogs/DialogNavigation.h"
#include "desktop/kernel/Text.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/User.h"

#include <algorithm>
#include <string>

namespace desktop {

namespace {

// Dialog codes of the kinds that can own a mnemonic; a control whose code has none of these bits,
// such as an edit control, is passed over.
constexpr UINT mnemonic_kinds =
    DLGC_STATIC | DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON;

std::string TextOf(HWND control) {
    // One byte more than the length, because GetWindowText counts the terminator in the buffer
    // size; the resize then cuts the text to what was copied.
    std::string text(static_cast<size_t>(GetWindowTextLength(control)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool ShowsPrefixes(HWND control) {
    char name[16] = {};
    GetClassName(control, name, sizeof name);
    // The class is checked first because the same style bit means something else on other classes.
    return !EqualNoCase(name, "Static") || !(GetWindowLong(control, GWL_STYLE) & SS_NOPREFIX);
}

bool HasMnemonic(HWND control, uint8_t upper) {
    return CanTakeFocus(control) && (DialogCodeOf(control) & mnemonic_kinds) &&
           ShowsPrefixes(control) && MnemonicOf(TextOf(control)) == upper;
}

} // namespace

std::vector<HWND> ControlsWithMnemonic(HWND dialog, uint8_t character, HWND from) {
    std::vector<HWND> controls = DialogControls(dialog);
    std::vector<HWND> found;
    uint8_t upper = UpperCp1252(character);
    // An empty list must stop here, or size() - 1 below would wrap around.
    if (controls.empty() || upper == 0)
        return found;
    auto at = std::find(controls.begin(), controls.end(), from);
    // An unknown `from` counts as the last control, so the search begins at the first. With four
    // controls and `from` at index 2, the order is 3, 0, 1, 2.
    size_t start = at == controls.end() ? controls.size() - 1 : at - controls.begin();
    for (size_t i = 1; i <= controls.size(); ++i) {
        HWND control = controls[(start + i) % controls.size()];
        if (HasMnemonic(control, upper))
            found.push_back(control);
    }
    return found;
}

} // namespace desktop
