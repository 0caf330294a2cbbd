// FileOpenDialog.cpp: the dialog procedure of the file-open dialog: its lists, the typed name
// and the hook.
#include "desktop/commdlg/FileOpenDialog.h"

#include "desktop/Desktop.h"
#include "desktop/commdlg/DosPath.h"
#include "desktop/locale/SystemTexts.h"
#include "platform/Windows.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

namespace desktop {

namespace {

// Null until WM_INITDIALOG has stored the pointer, which the dialog procedure checks for.
FileOpenSession* SessionOf(HWND dialog) {
    return reinterpret_cast<FileOpenSession*>(GetWindowLong(dialog, DWL_USER));
}

bool Hooked(const FileOpenSession& s) {
    return (s.ofn->Flags & OFN_ENABLEHOOK) && s.ofn->lpfnHook;
}

std::string Lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The reverse of SplitPatterns, so text written to the edit field by this can be read back into
// the same patterns.
std::string PatternText(const std::vector<std::string>& patterns) {
    std::string text;
    for (const std::string& p : patterns)
        text += (text.empty() ? "" : ";") + p;
    return text;
}

// Text beyond 511 characters is cut by the buffer, and spaces at both ends are dropped, so a field
// of spaces counts as empty.
std::string DlgText(HWND dialog, int id) {
    char buffer[512] = {};
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    std::string text = buffer;
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A bad index makes LB_GETTEXTLEN return LB_ERR, which is negative, and gives an empty string. The
// extra byte is for the terminator that LB_GETTEXT writes; the resize then removes it.
std::string ListText(HWND dialog, int id, LRESULT index) {
    LRESULT length = SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, index, 0);
    if (length < 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendDlgItemMessage(dialog, id, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void RefreshFiles(HWND dialog, const FileOpenSession& s) {
    // Clearing comes first, so a current folder without a host path shows an empty list and not
    // the previous folder's files.
    SendDlgItemMessage(dialog, lst1, LB_RESETCONTENT, 0, 0);
    DosFileSystem& files = Desktop::The().Files();
    std::optional<std::filesystem::path> host = files.ToHost(files.CurrentDirectory());
    if (!host)
        return;
    for (const std::string& name : ListFolder(*host, s.patterns).files)
        SendDlgItemMessage(dialog, lst1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// The open folders from the root down, each indented one step more, then the subfolders.
void RefreshFolders(HWND dialog, FileOpenSession& s) {
    SendDlgItemMessage(dialog, lst2, LB_RESETCONTENT, 0, 0);
    s.folder_paths.clear();
    DosFileSystem& files = Desktop::The().Files();
    const std::string& current = files.CurrentDirectory();
    // Adds the list entry and its path together, so that index i of the list box is index i of
    // folder_paths. OpenChosenFolder relies on this, and on the list box keeping the order of
    // insertion.
    auto add = [&](const std::string& label, size_t depth, const std::string& path) {
        std::string text = std::string(depth * 2, ' ') + label;
        SendDlgItemMessage(dialog, lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        s.folder_paths.push_back(path);
    };
    // The first three characters are the root, "C:\". For "C:\GAMES\DOOM" with a subfolder WADS
    // the entries are "c:\", GAMES, DOOM and WADS at depths 0, 1, 2 and 3.
    std::string path = current.substr(0, 3);
    add(Lowered(path), 0, path);
    size_t depth = 0;
    for (size_t start = 3; start < current.size();) {
        size_t end = std::min(current.find('\\', start), current.size());
        path = DosFileSystem::Join(path, current.substr(start, end - start));
        add(current.substr(start, end - start), ++depth, path);
        start = end + 1;
    }
    // Must run before the subfolders are added: only now is the last entry the current folder,
    // index 2 in the example above.
    SendDlgItemMessage(dialog, lst2, LB_SETCURSEL, s.folder_paths.size() - 1, 0);
    std::optional<std::filesystem::path> host = files.ToHost(current);
    if (!host)
        return;
    // An empty pattern list matches no file, so only the folders of the listing are filled.
    for (const std::string& name : ListFolder(*host, {}).folders)
        add(name, depth + 1, DosFileSystem::Join(current, name));
}

void RefreshAll(HWND dialog, FileOpenSession& s) {
    DosFileSystem& files = Desktop::The().Files();
    SetDlgItemText(dialog, stc1, Lowered(files.CurrentDirectory()).c_str());
    std::string drive = Lowered(files.CurrentDirectory().substr(0, 2));
    // The search text is lowered just as InitControls lowers the entries. Selecting by message
    // sends no CBN_SELCHANGE, so this does not lead back into ChangeFolder.
    SendDlgItemMessage(dialog, cmb2, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(drive.c_str()));
    RefreshFolders(dialog, s);
    RefreshFiles(dialog, s);
}

// On failure the lists and the session stay as they were. dos_path may refer to an element of
// s.folder_paths, which RefreshAll clears, so it must not be used after that call.
bool ChangeFolder(HWND dialog, FileOpenSession& s, const std::string& dos_path) {
    if (!Desktop::The().Files().SetCurrentDirectory(dos_path))
        return false;
    RefreshAll(dialog, s);
    return true;
}

// An index outside the filters, as with an empty filter list, falls back to "*.*". The edit field
// is overwritten with the patterns, so a caller that wants another text there must set it
// afterwards.
void ChooseFilter(HWND dialog, FileOpenSession& s, size_t index) {
    s.filter = index;
    s.patterns = index < s.filters.size() ? s.filters[index].patterns : std::vector<std::string>{};
    if (s.patterns.empty())
        s.patterns = {"*.*"};
    SetDlgItemText(dialog, edt1, PatternText(s.patterns).c_str());
    RefreshFiles(dialog, s);
}

void InitControls(HWND dialog, FileOpenSession& s) {
    OPENFILENAME& ofn = *s.ofn;
    for (const FileFilter& filter : s.filters)
        SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(filter.name.c_str()));
    // nFilterIndex counts from 1. With three filters, 3 selects index 2, while 0 or 4 selects the
    // first.
    size_t index =
        ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= s.filters.size() ? ofn.nFilterIndex - 1 : 0;
    SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, index, 0);
    for (const Drive& drive : Desktop::The().Files().Drives()) {
        std::string name = Lowered(std::string(1, drive.letter) + ":");
        SendDlgItemMessage(dialog, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    // Comes before the lists are filled, as they are read from the current directory. The result
    // is not checked; the dialog opens on whatever folder is then current.
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir)
        Desktop::The().Files().SetCurrentDirectory(ofn.lpstrInitialDir);
    ChooseFilter(dialog, s, index);
    // Has to follow ChooseFilter, which would replace the caller's suggested name with the
    // patterns.
    if (ofn.lpstrFile && *ofn.lpstrFile)
        SetDlgItemText(dialog, edt1, ofn.lpstrFile);
    // Selects the whole text, from 0 to 0xFFFF, so that the first key typed replaces it.
    SendDlgItemMessage(dialog, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    CheckDlgButton(dialog, chx1, (ofn.Flags & OFN_READONLY) ? 1 : 0);
    RefreshAll(dialog, s);
}

// Leaves the dialog open, with the focus in the edit field and its text selected, so the user can
// correct the name at once.
void Complain(HWND dialog, const std::string& text) {
    char caption[128] = {};
    GetWindowText(dialog, caption, sizeof caption);
    MessageBox(dialog, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, edt1));
    SendDlgItemMessage(dialog, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

// The typed name holds wildcards: its folder part (if any) becomes the current folder and its
// patterns the file list's.
void ApplyTypedPatterns(HWND dialog, FileOpenSession& s, const std::string& text) {
    // "..\*.txt" splits at 3: "..\" is resolved to the parent folder and "*.txt" becomes the
    // pattern. If the folder cannot be entered, the old patterns stay in force.
    size_t name_at = NameOffset(text);
    if (name_at > 0) {
        std::string folder =
            FullDosPath(Desktop::The().Files().CurrentDirectory(), text.substr(0, name_at));
        if (!ChangeFolder(dialog, s, folder)) {
            Complain(dialog, folder + CurrentSystemTexts().path_not_found);
            return;
        }
    }
    // Only the patterns change, not s.filter, so the filter index reported at the end is still
    // that of the last filter chosen from the combo box.
    s.patterns = SplitPatterns(text.substr(name_at));
    SetDlgItemText(dialog, edt1, PatternText(s.patterns).c_str());
    RefreshFiles(dialog, s);
}

// A path with no host counterpart, or one the host cannot examine, counts as not existing. With
// folder false, anything that exists will do, folders included.
bool Exists(const std::string& dos_path, bool folder) {
    std::optional<std::filesystem::path> host = Desktop::The().Files().ToHost(dos_path);
    std::error_code error;
    return host && (folder ? std::filesystem::is_directory(*host, error)
                           : std::filesystem::exists(*host, error));
}

// Puts the full path into the caller's buffers. False when it does not fit: the path is not
// cut, as a cut path would name another file; the first two bytes then hold the size needed.
bool StoreResult(HWND dialog, FileOpenSession& s, const std::string& full) {
    OPENFILENAME& ofn = *s.ofn;
    // The terminator counts towards the size. A path of 299 characters needs 300 bytes, 0x12C,
    // stored low byte first as 0x2C and 0x01.
    if (full.size() + 1 > ofn.nMaxFile) {
        if (ofn.nMaxFile >= 2) {
            ofn.lpstrFile[0] = static_cast<char>((full.size() + 1) & 0xFF);
            ofn.lpstrFile[1] = static_cast<char>(((full.size() + 1) >> 8) & 0xFF);
        }
        return false;
    }
    std::memcpy(ofn.lpstrFile, full.c_str(), full.size() + 1);
    // Both offsets are relative to the start of the full path: "C:\A\B.TXT" gives 5 and 7.
    ofn.nFileOffset = static_cast<UINT>(NameOffset(full));
    ofn.nFileExtension = static_cast<UINT>(ExtensionOffset(full));
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        // Unlike the path, the title is cut to fit: "README.TXT" in a 9-byte buffer becomes
        // "README.T" and a terminator.
        std::string title = full.substr(ofn.nFileOffset).substr(0, ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, title.c_str(), title.size() + 1);
    }
    if (IsDlgButtonChecked(dialog, chx1))
        ofn.Flags |= OFN_READONLY;
    else
        ofn.Flags &= ~OFN_READONLY;
    // Back to counting from 1, the reverse of the step in InitControls.
    ofn.nFilterIndex = static_cast<DWORD>(s.filter + 1);
    return true;
}

void AcceptFile(HWND dialog, FileOpenSession& s, std::string full) {
    OPENFILENAME& ofn = *s.ofn;
    // The extension is added before the existence checks, so they test the name that will be
    // returned.
    if (ExtensionOffset(full) == full.size() && ofn.lpstrDefExt && *ofn.lpstrDefExt)
        full += std::string(".") + ofn.lpstrDefExt;
    size_t name_at = NameOffset(full);
    // The root keeps its backslash, since "C:" alone is not a folder path: "C:\X.TXT" gives "C:\",
    // but "C:\A\X.TXT" gives "C:\A".
    std::string folder = full.substr(0, name_at <= 3 ? name_at : name_at - 1);
    // OFN_FILEMUSTEXIST also brings on the folder check, and it runs first, so a missing folder is
    // reported as a bad path and not as a missing file.
    if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !Exists(folder, true))
        return Complain(dialog, full + CurrentSystemTexts().path_not_found);
    if ((ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(full, false))
        return Complain(dialog, full + CurrentSystemTexts().file_not_found);
    if (!StoreResult(dialog, s, full)) {
        // Retyping cannot be relied on to cure a short buffer, so the dialog ends as if cancelled
        // and the reason is left in the session.
        s.error = FNERR_BUFFERTOOSMALL;
        EndDialog(dialog, FALSE);
        return;
    }
    // The hook is asked after StoreResult because it reads the choice from the OPENFILENAME. A
    // non-zero answer refuses the file and keeps the dialog open, with the buffers already
    // written.
    if (Hooked(s) && ofn.lpfnHook(dialog, s.file_ok_message, 0, reinterpret_cast<LPARAM>(&ofn)))
        return;
    EndDialog(dialog, TRUE);
}

void OpenChosenFolder(HWND dialog, FileOpenSession& s) {
    LRESULT index = SendDlgItemMessage(dialog, lst2, LB_GETCURSEL, 0, 0);
    // With no selection the index is LB_ERR, which is negative, and nothing happens.
    if (index >= 0 && static_cast<size_t>(index) < s.folder_paths.size())
        ChangeFolder(dialog, s, s.folder_paths[static_cast<size_t>(index)]);
}

void OnOk(HWND dialog, FileOpenSession& s) {
    // Enter presses the default button even while the folder list has the focus; there it means
    // opening the selected folder, not accepting the typed name.
    if (GetFocus() == GetDlgItem(dialog, lst2))
        return OpenChosenFolder(dialog, s);
    std::string text = DlgText(dialog, edt1);
    if (text.empty())
        return;
    // Tested before the name is resolved, because a pattern is not a file name and must not reach
    // AcceptFile.
    if (HasWildcards(text))
        return ApplyTypedPatterns(dialog, s, text);
    std::string full = FullDosPath(Desktop::The().Files().CurrentDirectory(), text);
    // A typed folder is opened, not returned. This comes before AcceptFile adds the default
    // extension, so "TEMP" opens the folder TEMP even when the default extension is "txt".
    if (Exists(full, true)) {
        ChangeFolder(dialog, s, full);
        SetDlgItemText(dialog, edt1, PatternText(s.patterns).c_str());
        SendDlgItemMessage(dialog, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        return;
    }
    AcceptFile(dialog, s, full);
}

void OnCommand(HWND dialog, FileOpenSession& s, int id, WORD code) {
    switch (id) {
    case IDOK:
        return OnOk(dialog, s);
    case IDCANCEL:
        return EndDialog(dialog, FALSE);
    case lst1:
        // A double click copies the name into the edit field first, since OnOk takes its text from
        // there. The focus is then in the file list, so OnOk does not take its folder branch.
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            LRESULT index = SendDlgItemMessage(dialog, lst1, LB_GETCURSEL, 0, 0);
            if (index >= 0)
                SetDlgItemText(dialog, edt1, ListText(dialog, lst1, index).c_str());
            if (code == LBN_DBLCLK && index >= 0)
                OnOk(dialog, s);
        }
        return;
    case lst2:
        if (code == LBN_DBLCLK)
            OpenChosenFolder(dialog, s);
        return;
    case cmb1:
        if (code == CBN_SELCHANGE) {
            LRESULT index = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
            if (index >= 0)
                ChooseFilter(dialog, s, static_cast<size_t>(index));
        }
        return;
    case cmb2:
        if (code == CBN_SELCHANGE) {
            LRESULT index = SendDlgItemMessage(dialog, cmb2, CB_GETCURSEL, 0, 0);
            // The combo box index is used directly as an index into Drives(), which holds because
            // InitControls added the entries in that order. The chosen drive is opened at its
            // root.
            const std::vector<Drive>& drives = Desktop::The().Files().Drives();
            if (index >= 0 && static_cast<size_t>(index) < drives.size())
                ChangeFolder(dialog, s,
                             std::string(1, drives[static_cast<size_t>(index)].letter) + ":\\");
        }
        return;
    default:
        return;
    }
}

} // namespace

LRESULT FileOpenDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* s = reinterpret_cast<FileOpenSession*>(lParam);
        // Stored before InitControls, since filling the controls can send WM_COMMAND back into
        // this procedure, which then needs the session.
        SetWindowLong(dialog, DWL_USER, lParam);
        InitControls(dialog, *s);
        // Set only after the set-up, so messages caused by InitControls do not reach the hook
        // before its WM_INITDIALOG.
        s->hook_ready = true;
        // The hook receives the OPENFILENAME as lParam, not the session, and its answer becomes
        // the dialog's.
        if (Hooked(*s))
            return s->ofn->lpfnHook(dialog, message, wParam, reinterpret_cast<LPARAM>(s->ofn));
        return TRUE;
    }
    FileOpenSession* s = SessionOf(dialog);
    // Messages such as WM_SETFONT can arrive before WM_INITDIALOG, when there is no session yet.
    if (!s)
        return FALSE;
    if (s->hook_ready && Hooked(*s)) {
        if (UINT answer = s->ofn->lpfnHook(dialog, message, wParam, lParam))
            return answer;
    }
    if (message != WM_COMMAND)
        return FALSE;
    // The control id is in wParam and the notification code in the high word of lParam, the 16-bit
    // Windows layout.
    OnCommand(dialog, *s, static_cast<int>(LOWORD(wParam)), HIWORD(lParam));
    return TRUE;
}

} // namespace desktop
