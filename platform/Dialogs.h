// Dialogs.h: dialog boxes from templates, the dialog manager's keyboard interface, dialog items
// and message boxes (the USER module).
#pragma once

#include "platform/Types.h"

// Dialog styles: the low word of a dialog template's style.
constexpr DWORD DS_ABSALIGN = 0x0001;   // the position is in screen coordinates, not the owner's
constexpr DWORD DS_SYSMODAL = 0x0002;   // system-modal while it runs
constexpr DWORD DS_LOCALEDIT = 0x0020;  // edit controls keep their text locally (no effect here)
constexpr DWORD DS_SETFONT = 0x0040;    // the template names the dialog font
constexpr DWORD DS_MODALFRAME = 0x0080; // the heavy frame of a modal dialog
constexpr DWORD DS_NOIDLEMSG = 0x0100;  // no WM_ENTERIDLE to the owner (none is ever sent here)

// Window bytes of the dialog class. Each value is pointer-wide, so that a dialog procedure or a
// pointer fits: DWL_MSGRESULT holds a message's result when the dialog procedure returns TRUE,
// DWL_DLGPROC the dialog procedure, DWL_USER whatever the application keeps there. The dialog
// manager's own state follows; a class of its own for dialogs reserves DLGWINDOWEXTRA bytes.
constexpr int DWL_MSGRESULT = 0;
constexpr int DWL_DLGPROC = 8;
constexpr int DWL_USER = 16;
constexpr int DLGWINDOWEXTRA = 48;

// Dialog messages
constexpr UINT DM_GETDEFID = 0x0400; // WM_USER + 0
constexpr UINT DM_SETDEFID = 0x0401; // WM_USER + 1
constexpr WORD DC_HASDEFID = 0x534B; // HIWORD of DM_GETDEFID's answer when there is a default

// Standard command ids
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// MessageBox
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_MODEMASK = 0x3000;

// Creating and running dialogs. DialogBox returns EndDialog's result, or -1 when the template
// cannot be found or the dialog cannot be created.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam);
void EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// Dialog items
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Dialog units
void MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();
void AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

// Message boxes: the id of the button chosen, 0 when the box cannot be made.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
