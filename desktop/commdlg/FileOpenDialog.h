// FileOpenDialog.h: the dialog procedure of the file-open dialog and the state it works on.
#pragma once

#include "desktop/commdlg/FileFilter.h"
#include "platform/CommDlg.h"
#include "platform/Types.h"

#include <string>
#include <vector>

namespace desktop {

struct FileOpenSession {
    OPENFILENAME* ofn = nullptr;
    std::vector<FileFilter> filters;
    size_t filter = 0;                     // the chosen entry of filters
    std::vector<std::string> patterns;     // what the file list shows: the filter's, or typed
    std::vector<std::string> folder_paths; // the DOS folder of each entry of the folder list
    UINT file_ok_message = 0;              // "commdlg_FileNameOK"
    bool hook_ready = false; // the hook's first message is WM_INITDIALOG, after the set-up
    DWORD error = 0;         // for CommDlgExtendedError when the dialog ends
};

// The dialog procedure; WM_INITDIALOG's lParam is the FileOpenSession. Every message after
// it goes to the hook first (with OFN_ENABLEHOOK); a non-zero answer is the hook's handling.
LRESULT FileOpenDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace desktop
