// Types.h: the basic types, handles and structures of the Windows-3.x-style API.
#pragma once

#include <cstdint>

// Integers keep their 16-bit widths: int and UINT were 16 bits on the platform.
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;
using BOOL = int16_t;
using LONG = int32_t;
using COLORREF = uint32_t;

// WPARAM is 16 bits. LPARAM and LRESULT must carry a pointer on this machine (a string for
// LB_ADDSTRING, item data for owner-drawn list boxes), so they are pointer-wide; LOWORD and
// HIWORD read their low 32 bits as Windows 3.x did.
using WPARAM = uint16_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
// Window and class longs that may hold a procedure address are pointer-wide for the same reason.
using LONG_PTR = intptr_t;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Every handle is a 16-bit value; 0 means none.
using HANDLE = uint16_t;
using HWND = HANDLE;
using HMENU = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HTASK = HANDLE;
using HGDIOBJ = HANDLE;
using HDC = HANDLE;
using HBRUSH = HANDLE;
using HPEN = HANDLE;
using HBITMAP = HANDLE;
using HRGN = HANDLE;
using HFONT = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HGLOBAL = HANDLE;
using HRSRC = HANDLE;
using ATOM = uint16_t;

struct POINT {
    int16_t x;
    int16_t y;
};

struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
// A procedure of unknown type: cast to the real one before calling (void (*)() converts to any).
using FARPROC = void (*)();

constexpr WORD LOWORD(LPARAM l) {
    return static_cast<WORD>(static_cast<uint32_t>(l) & 0xFFFF);
}
constexpr WORD HIWORD(LPARAM l) {
    return static_cast<WORD>((static_cast<uint32_t>(l) >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD w) {
    return static_cast<BYTE>(w & 0xFF);
}
constexpr BYTE HIBYTE(WORD w) {
    return static_cast<BYTE>(w >> 8);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>((static_cast<uint32_t>(high) << 16) | low);
}
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>((static_cast<uint32_t>(high) << 16) | low);
}
// Integer resource names travel in a string pointer whose value is below 0x10000.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<uintptr_t>(name) < 0x10000;
}

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
