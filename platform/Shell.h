// Shell.h: starting programs and opening documents (the SHELL module).
#pragma once

#include "platform/Types.h"

// Results of ShellExecute: above 32 is success.
constexpr HINSTANCE SE_ERR_OOM = 0;
constexpr HINSTANCE SE_ERR_FNF = 2; // file not found
constexpr HINSTANCE SE_ERR_PNF = 3; // path not found
constexpr HINSTANCE SE_ERR_ACCESSDENIED = 5;
constexpr HINSTANCE SE_ERR_NOMEM = 8;
constexpr HINSTANCE SE_ERR_INVALIDEXE = 11; // not a program that can be started
constexpr HINSTANCE SE_ERR_NOASSOC = 31;    // no program to open this kind of file

HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                       LPCSTR directory, int showCommand);
