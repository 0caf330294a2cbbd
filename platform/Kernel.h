// Kernel.h: tasks, modules and libraries, callback instances, the profile and strings (KERNEL).
#pragma once

#include "platform/Types.h"

#include <cstdarg>

// The program's entry, called by the platform once its task and message queue exist.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// Profile services on WIN.INI
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// Modules and libraries
constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
HINSTANCE LoadLibrary(LPCSTR name);
void FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);
HMODULE GetModuleHandle(LPCSTR name);
int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);
UINT SetErrorMode(UINT mode);

// Callback instances: a procedure made callable from another module's code.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);

// Fatal errors
void FatalAppExit(UINT action, LPCSTR message);

// Strings
int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
LPSTR lstrcat(LPSTR dst, LPCSTR src);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
int wvsprintf(LPSTR buffer, LPCSTR format, va_list args);
int wsprintf(LPSTR buffer, LPCSTR format, ...);
