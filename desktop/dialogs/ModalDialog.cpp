// ModalDialog.cpp: DialogBox, EndDialog and the modal loop of dialogs.
#include "desktop/dialogs/ModalDialog.h"

#include "desktop/Desktop.h"
#include "desktop/dialogs/DialogCreation.h"
#include "desktop/dialogs/DialogState.h"
#include "desktop/messages/ModalLoop.h"
#include "desktop/windows/WindowTree.h"
#include "platform/Dialogs.h"
#include "platform/User.h"

#include <vector>

namespace desktop {

namespace {

// What a modal dialog changes around it while it runs, undone when it ends however it ends
// (an input script that runs out, a task that is terminated).
class ModalSession {
  public:
    ModalSession(HWND dialog, HWND owner, bool system_modal, bool disable_task_windows)
        : m_dialog(dialog), m_owner(owner), m_system_modal(system_modal) {
        if (owner && IsWindowEnabled(owner))
            Disable(owner);
        if (!owner && disable_task_windows)
            DisableTaskWindows();
        if (system_modal)
            m_previous_system_modal = SetSysModalWindow(dialog);
    }

    // The owner is enabled and activated before the dialog goes, so that activation returns
    // to it rather than to whatever window lies below.
    ~ModalSession() {
        if (m_system_modal)
            SetSysModalWindow(IsWindow(m_previous_system_modal) ? m_previous_system_modal : 0);
        for (HWND window : m_disabled)
            if (IsWindow(window))
                EnableWindow(window, TRUE);
        if (!IsWindow(m_dialog))
            return;
        if (GetActiveWindow() == m_dialog && IsWindow(m_owner))
            SetActiveWindow(m_owner);
        DestroyWindow(m_dialog);
    }

    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

  private:
    void Disable(HWND window) {
        EnableWindow(window, FALSE);
        m_disabled.push_back(window);
    }

    void DisableTaskWindows() {
        HTASK task = GetCurrentTask();
        for (HWND top = GetTopWindow(0); top; top = GetWindow(top, GW_HWNDNEXT))
            if (top != m_dialog && GetWindowTask(top) == task && IsWindowEnabled(top))
                Disable(top);
    }

    HWND m_dialog;
    HWND m_owner;
    bool m_system_modal;
    HWND m_previous_system_modal = 0;
    std::vector<HWND> m_disabled; // windows to enable again, in the order they were disabled
};

// The modal loop of one dialog: every message goes through IsDialogMessage (or is translated
// and dispatched when it is not the dialog's); after each, EndDialog's flag is looked at.
class ModalDialogLoop {
  public:
    explicit ModalDialogLoop(HWND dialog)
        : m_dialog(dialog), m_loop([this](MSG& msg) { return Handle(msg); }) {}

    LRESULT Run() {
        if (Finished())
            return m_result;
        return m_loop.Exec();
    }

  private:
    bool Finished() {
        if (!IsWindow(m_dialog))
            return true;
        m_result = HasDialogFlag(m_dialog, DIALOG_ENDED) ? DialogResultOf(m_dialog) : 0;
        return HasDialogFlag(m_dialog, DIALOG_ENDED);
    }

    bool Handle(MSG& msg) {
        if (!IsDialogMessage(m_dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (Finished())
            m_loop.Done(m_result);
        return true;
    }

    HWND m_dialog;
    LRESULT m_result = 0; // EndDialog's result once it is known
    ModalLoop m_loop;
};

} // namespace

int RunModalDialog(const DialogTemplate& dialog_template, HINSTANCE instance, HWND owner,
                   DLGPROC proc, LPARAM param, const ModalOptions& options) {
    HWND top_owner = IsWindow(owner) ? TopLevelOf(Desktop::The(), owner) : 0;
    WORD flags = static_cast<WORD>(options.flags | DIALOG_MODAL);
    HWND dialog = CreateDialogFromTemplate(dialog_template, instance, owner, proc, param, flags);
    if (!dialog)
        return -1;
    ModalSession session(dialog, top_owner, (dialog_template.style & DS_SYSMODAL) != 0,
                         options.disable_task_windows);
    // Shown whatever WS_VISIBLE says, unless EndDialog came during WM_INITDIALOG.
    if (!HasDialogFlag(dialog, DIALOG_ENDED))
        ShowWindow(dialog, SW_SHOWNORMAL);
    ModalDialogLoop loop(dialog);
    return static_cast<int>(loop.Run());
}

} // namespace desktop

using namespace desktop;

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
    std::optional<DialogTemplate> dialog_template = LoadDialogTemplate(instance, templateName);
    if (!dialog_template)
        return -1;
    return RunModalDialog(*dialog_template, instance, owner, proc, initParam);
}

// Only a flag and the result: the modal loop ends before its next message, and a WM_NULL makes
// sure there is one even when EndDialog came from outside the dialog's messages. A modeless
// dialog is hidden; its creator destroys it.
void EndDialog(HWND dialog, int result) {
    if (!IsDialogWindow(dialog))
        return;
    SetDialogResult(dialog, result);
    SetDialogFlag(dialog, DIALOG_ENDED, true);
    if (HasDialogFlag(dialog, DIALOG_MODAL))
        PostMessage(dialog, WM_NULL, 0, 0);
    else
        ShowWindow(dialog, SW_HIDE);
}
