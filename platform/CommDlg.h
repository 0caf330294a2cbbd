// CommDlg.h: the common dialogs (the COMMDLG module): the file-open dialog.
#pragma once

#include "platform/Types.h"

using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize; // OPENFILENAME_SIZE, the size of the Windows 3.1 record
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter; // pairs of name and patterns, each 0-terminated, one more 0 at the end
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1 for the first pair
    LPSTR lpstrFile;    // in: initial name; out: the full path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    UINT nFileOffset;
    UINT nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};

// The record's size on Windows 3.1, which callers put in lStructSize.
constexpr DWORD OPENFILENAME_SIZE = 72;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;

// Controls of the file-open dialog.
constexpr int chx1 = 1040;  // read only
constexpr int psh15 = 1038; // help
constexpr int stc1 = 1088;  // the current folder
constexpr int stc2 = 1089;  // label of the file types
constexpr int stc3 = 1090;  // label of the file name
constexpr int stc4 = 1091;  // label of the drives
constexpr int lst1 = 1120;  // the files
constexpr int lst2 = 1121;  // the folders
constexpr int cmb1 = 1136;  // the file types
constexpr int cmb2 = 1137;  // the drives
constexpr int edt1 = 1152;  // the file name

#define FILEOKSTRING "commdlg_FileNameOK"

BOOL GetOpenFileName(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();

// CommDlgExtendedError's answers: 0 when the user cancelled or closed the dialog.
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_NOHOOK = 0x000B;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003; // the first two bytes of lpstrFile: the size needed
