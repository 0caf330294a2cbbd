// GetOpenFileName.cpp: the file-open dialog of the COMMDLG module, run modally.
#include "desktop/Desktop.h"
#include "desktop/commdlg/FileOpenDialog.h"
#include "desktop/commdlg/FileOpenTemplate.h"
#include "desktop/dialogs/ModalDialog.h"
#include "desktop/locale/SystemTexts.h"
#include "platform/Windows.h"

namespace desktop {

namespace {

// The answer of CommDlgExtendedError: what the last call went wrong with, as COMMDLG keeps it.
DWORD& LastError() {
    // One value serves the whole program. Returning a reference lets callers assign it as well as
    // read it.
    static DWORD error = 0;
    return error;
}

// The first check that fails decides the code. The null test must come first, because everything
// after it reads the record. Two structure sizes are accepted.
DWORD CheckRecord(const OPENFILENAME* ofn) {
    if (!ofn || (ofn->lStructSize != OPENFILENAME_SIZE && ofn->lStructSize != sizeof(OPENFILENAME)))
        return CDERR_STRUCTSIZE;
    if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook)
        return CDERR_NOHOOK;
    // Templates of the caller's own are not offered.
    if (ofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE))
        return CDERR_NOTEMPLATE;
    if (!ofn->lpstrFile || ofn->nMaxFile == 0)
        return CDERR_INITIALIZATION;
    return 0;
}

} // namespace

} // namespace desktop

using namespace desktop;

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    // A record that passes stores 0 here, which also clears the error of an earlier call.
    LastError() = CheckRecord(ofn);
    if (LastError())
        return FALSE;
    // The session lives in this stack frame and the dialog gets only its address, so the dialog
    // must be over before this function returns.
    FileOpenSession session;
    session.ofn = ofn;
    session.filters = ParseFilterList(ofn->lpstrFilter);
    session.file_ok_message = RegisterWindowMessage(FILEOKSTRING);
    DosFileSystem& files = Desktop::The().Files();
    // Read before the dialog runs, since OFN_NOCHANGEDIR puts this folder back afterwards.
    std::string folder_before = files.CurrentDirectory();
    const SystemTexts& texts = CurrentSystemTexts();
    std::string caption = ofn->lpstrTitle ? ofn->lpstrTitle : texts.open_title;
    int result =
        RunModalDialog(FileOpenTemplate(caption, ofn->Flags, texts), ofn->hInstance, ofn->hwndOwner,
                       FileOpenDialogProc, reinterpret_cast<LPARAM>(&session));
    if (ofn->Flags & OFN_NOCHANGEDIR)
        files.SetCurrentDirectory(folder_before);
    // A result of -1 means the dialog itself failed. Both that and a cancelled dialog return
    // FALSE, and the stored error tells them apart.
    LastError() = result == -1 ? CDERR_DIALOGFAILURE : session.error;
    return result == TRUE;
}

DWORD CommDlgExtendedError() {
    return LastError();
}
