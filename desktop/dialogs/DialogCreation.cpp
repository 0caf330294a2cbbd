// DialogCreation.cpp: dialogs from templates, and CreateDialog for modeless ones.
#include "desktop/dialogs/DialogCreation.h"

#include "desktop/Desktop.h"
#include "desktop/dialogs/DialogClass.h"
#include "desktop/dialogs/DialogFocus.h"
#include "desktop/dialogs/DialogNavigation.h"
#include "desktop/dialogs/DialogState.h"
#include "desktop/dialogs/DialogUnits.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "platform/User.h"

#include <string>
#include <vector>

namespace desktop {

namespace {

struct DialogFont {
    HFONT font = 0; // 0: the system font
    bool owned = false;
    BaseUnits base;
};

DialogFont FontFor(const DialogTemplate& dialog_template) {
    DialogFont result;
    if (dialog_template.style & DS_SETFONT) {
        result.font = CreateDialogFont(dialog_template.face, dialog_template.point_size);
        result.owned = result.font != 0;
    }
    result.base = BaseUnitsOf(result.font);
    return result;
}

DWORD ExtendedStyleFor(DWORD style) {
    DWORD ex_style = 0;
    if (style & DS_MODALFRAME)
        ex_style |= WS_EX_DLGMODALFRAME;
    if (style & DS_SYSMODAL)
        ex_style |= WS_EX_TOPMOST; // a system-modal dialog stays in front of everything
    return ex_style;
}

// The window rectangle: the template's size is the client area's, its position the window's,
// relative to the owner's client area unless DS_ABSALIGN or there is no owner.
RECT WindowRectFor(const DialogTemplate& dialog_template, const BaseUnits& base, HWND owner,
                   DWORD ex_style) {
    RECT rect{0, 0, static_cast<int16_t>(DialogUnitsToPixelsX(base, dialog_template.cx)),
              static_cast<int16_t>(DialogUnitsToPixelsY(base, dialog_template.cy))};
    AdjustWindowRectEx(&rect, dialog_template.style, FALSE, ex_style);
    POINT at{static_cast<int16_t>(DialogUnitsToPixelsX(base, dialog_template.x)),
             static_cast<int16_t>(DialogUnitsToPixelsY(base, dialog_template.y))};
    bool child = (dialog_template.style & WS_CHILD) != 0;
    if (owner && !child && !(dialog_template.style & DS_ABSALIGN))
        ClientToScreen(owner, &at);
    return RECT{at.x, at.y, static_cast<int16_t>(at.x + rect.right - rect.left),
                static_cast<int16_t>(at.y + rect.bottom - rect.top)};
}

bool IsDialogClass(const std::string& name, HINSTANCE instance) {
    WNDCLASS info{};
    return GetClassInfo(instance, name.c_str(), &info) && info.cbWndExtra >= DLGWINDOWEXTRA;
}

// A template's menu is not attached: dialogs with menus are not among what this window system
// offers (none of the program's templates names one).
HWND CreateDialogWindow(const DialogTemplate& dialog_template, HINSTANCE instance, HWND owner,
                        const BaseUnits& base) {
    std::string class_name =
        dialog_template.class_name.empty() ? DIALOG_CLASS_NAME : dialog_template.class_name;
    if (!IsDialogClass(class_name, instance))
        return 0;
    DWORD ex_style = ExtendedStyleFor(dialog_template.style);
    RECT rect = WindowRectFor(dialog_template, base, owner, ex_style);
    // Hidden until it is set up; DialogBox and CreateDialog show it.
    return CreateWindowEx(ex_style, class_name.c_str(), dialog_template.caption.c_str(),
                          dialog_template.style & ~WS_VISIBLE, rect.left, rect.top,
                          static_cast<int16_t>(rect.right - rect.left),
                          static_cast<int16_t>(rect.bottom - rect.top), owner, 0, instance,
                          nullptr);
}

// A control's text, or for a resource number (a static's icon) "#number".
std::string ControlText(const DialogItemTemplate& item) {
    return item.text_id ? std::string("#").append(std::to_string(*item.text_id)) : item.text;
}

HWND CreateControl(HWND dialog, const DialogItemTemplate& item, HINSTANCE instance,
                   const DialogFont& font) {
    const BaseUnits& base = font.base;
    std::string text = ControlText(item);
    // The creation data reaches the control as its lpCreateParams, as Windows hands it over.
    std::vector<uint8_t> extra = item.extra;
    void* data = extra.empty() ? nullptr : extra.data();
    HWND control = CreateWindowEx(
        WS_EX_NOPARENTNOTIFY, item.class_name.c_str(), text.c_str(), item.style | WS_CHILD,
        static_cast<int16_t>(DialogUnitsToPixelsX(base, item.x)),
        static_cast<int16_t>(DialogUnitsToPixelsY(base, item.y)),
        static_cast<int16_t>(DialogUnitsToPixelsX(base, item.cx)),
        static_cast<int16_t>(DialogUnitsToPixelsY(base, item.cy)), dialog, item.id, instance, data);
    if (control && font.font)
        SendMessage(control, WM_SETFONT, font.font, FALSE);
    return control;
}

// Controls are made in template order, each appended below the ones before it, so that the Z
// order is the template order. The first default push button gives the default id.
bool CreateControls(HWND dialog, const DialogTemplate& dialog_template, HINSTANCE instance,
                    const DialogFont& font) {
    for (const DialogItemTemplate& item : dialog_template.items) {
        HWND control = CreateControl(dialog, item, instance, font);
        if (!control || !IsWindow(dialog))
            return false;
        if (DefaultIdOf(dialog) == 0 && (DialogCodeOf(control) & DLGC_DEFPUSHBUTTON))
            SetDefaultId(dialog, item.id);
    }
    return true;
}

} // namespace

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return std::nullopt;
    std::optional<std::span<const uint8_t>> data = FindResourceData(instance, RT_DIALOG, name);
    if (!data)
        return std::nullopt;
    return ParseDialogTemplate(*data);
}

HWND CreateDialogFromTemplate(const DialogTemplate& dialog_template, HINSTANCE instance, HWND owner,
                              DLGPROC proc, LPARAM param, WORD flags) {
    EnsureDialogClass(Desktop::The());
    DialogFont font = FontFor(dialog_template);
    HWND dialog = CreateDialogWindow(dialog_template, instance, owner, font.base);
    if (!dialog) {
        if (font.owned)
            DeleteObject(font.font);
        return 0;
    }
    WORD all_flags = static_cast<WORD>(flags | (font.owned ? DIALOG_OWNS_FONT : 0));
    InitDialogState(dialog, DialogSetup{proc, font.font, font.base, all_flags});
    if (font.font)
        SendMessage(dialog, WM_SETFONT, font.font, FALSE);
    if (!CreateControls(dialog, dialog_template, instance, font)) {
        DestroyWindow(dialog); // its font goes with it
        return 0;
    }
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    LRESULT focus_first = SendMessage(dialog, WM_INITDIALOG, first, param);
    if (!IsWindow(dialog))
        return 0;
    if (focus_first && first)
        SetInitialDialogFocus(dialog, first);
    return dialog;
}

} // namespace desktop

using namespace desktop;

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

// A modeless dialog shows when its template says WS_VISIBLE; its owner stays enabled. Under
// DS_SYSMODAL it is topmost, but only DialogBox makes a dialog system-modal: a modeless dialog
// that took all input could never let its creator's loop go on.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
    std::optional<DialogTemplate> dialog_template = LoadDialogTemplate(instance, templateName);
    if (!dialog_template)
        return 0;
    HWND dialog = CreateDialogFromTemplate(*dialog_template, instance, owner, proc, initParam, 0);
    if (dialog && (dialog_template->style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}
