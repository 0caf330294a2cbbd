// ControlClasses.cpp: registration of the standard control classes as system classes.
#include "desktop/controls/ControlClasses.h"

#include "desktop/Desktop.h"
#include "desktop/controls/Button.h"
#include "desktop/controls/ComboBox.h"
#include "desktop/controls/ControlState.h"
#include "desktop/controls/Edit.h"
#include "desktop/controls/ListBox.h"
#include "desktop/controls/ScrollBar.h"
#include "desktop/controls/Static.h"
#include "desktop/gdi/UserModule.h"

namespace desktop {

namespace {

// The classes belong to the USER module, as the standard controls of Windows 3.x did.
void AddSystemClass(Desktop& desktop, const char* name, WNDPROC proc, UINT style,
                    int16_t extra_bytes) {
    WindowClass cls;
    cls.name = name;
    cls.instance = EnsureUserModule(desktop);
    cls.style = style | CS_GLOBALCLASS;
    cls.proc = proc;
    // The window's extra bytes hold the control's state, so this size must match the structure its
    // window procedure uses.
    cls.wnd_extra = extra_bytes;
    cls.global = true;
    desktop.Windows().AddClass(std::move(cls));
}

} // namespace

// Pairs each class name with its window procedure and state size. Classes with CS_DBLCLKS get the
// second press of a quick pair as WM_LBUTTONDBLCLK, and ComboBoxProc treats it like any other
// press.
void RegisterControlClasses(Desktop& desktop) {
    AddSystemClass(desktop, "Button", ButtonProc, CS_DBLCLKS, StateBytes<ButtonState>());
    AddSystemClass(desktop, "Static", StaticProc, 0, StateBytes<StaticState>());
    AddSystemClass(desktop, "Edit", EditProc, CS_DBLCLKS, StateBytes<EditState>());
    AddSystemClass(desktop, "ListBox", ListBoxProc, CS_DBLCLKS, StateBytes<ListBoxState>());
    AddSystemClass(desktop, "ComboBox", ComboBoxProc, CS_DBLCLKS, StateBytes<ComboBoxState>());
    // Uses ListBoxState and not ComboBoxState: ComboListProc passes most messages on to
    // ListBoxProc and keeps the combo box's handle in that state's owner field.
    AddSystemClass(desktop, "ComboLBox", ComboListProc, CS_DBLCLKS, StateBytes<ListBoxState>());
    AddSystemClass(desktop, "ScrollBar", ScrollBarProc, 0, StateBytes<ScrollBarState>());
}

} // namespace desktop
