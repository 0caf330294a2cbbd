// DialogItemInt.cpp: numbers in dialog items: GetDlgItemInt and SetDlgItemInt.
#include "desktop/dialogs/DialogItemInt.h"

#include "platform/Dialogs.h"
#include "platform/User.h"

#include <string>

namespace desktop {

namespace {

// Converts between a control's text and a 16-bit number. GetDlgItemInt copies the text, hands it
// to ParseDialogInt and reports through translated whether a number came out, since a returned 0
// alone cannot tell. SetDlgItemInt formats the value and sets it as the text.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<UINT> ParseDialogInt(std::string_view text, bool is_signed) {
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = is_signed && at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    // Bounds the magnitude, as the sign is held apart: "-32768" passes, "32768" fails when signed.
    long limit = is_signed ? (negative ? 32768 : 32767) : 65535;
    long value = 0;
    size_t first_digit = at;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        // Testing after each digit keeps value at 655359 or less, so a long run of digits cannot
        // overflow it.
        value = value * 10 + (text[at] - '0');
        if (value > limit)
            return std::nullopt;
    }
    if (at == first_digit)
        return std::nullopt;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    if (at != text.size())
        return std::nullopt;
    return static_cast<UINT>(negative ? -value : value);
}

} // namespace desktop

using namespace desktop;

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Cleared first, so each early return reports failure.
    if (translated)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    std::string text(static_cast<size_t>(GetWindowTextLength(control)) + 1, '\0');
    // Cuts the terminator off; left in, it would count as a trailing character and fail the parse.
    text.resize(
        static_cast<size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
    std::optional<UINT> value = ParseDialogInt(text, isSigned != FALSE);
    if (!value)
        return 0;
    if (translated)
        *translated = TRUE;
    return *value;
}

// Signed values are the 16-bit pattern of an int: 65531 is written as -5.
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    std::string text = isSigned ? std::to_string(static_cast<int16_t>(value))
                                : std::to_string(static_cast<unsigned>(value));
    SetDlgItemText(dialog, id, text.c_str());
}
