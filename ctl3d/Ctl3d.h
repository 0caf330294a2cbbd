// Ctl3d.h: the library's entries as a program binds them, and the flags of Ctl3dSubclassDlg.
#pragma once

#include "platform/Windows.h"

// Which kinds of control Ctl3dSubclassDlg gives the 3D look; CTL3D_ALL is every kind.
constexpr WORD CTL3D_BUTTONS = 0x0001;
constexpr WORD CTL3D_LISTBOXES = 0x0002;
constexpr WORD CTL3D_EDITS = 0x0004;
constexpr WORD CTL3D_COMBOS = 0x0008;
constexpr WORD CTL3D_ALL = 0xFFFF;

#define CTL3DAPI extern "C" __attribute__((visibility("default")))

// Registers a program instance with the library; 0 when it cannot be (the table is full).
CTL3DAPI WORD Ctl3dRegister(HINSTANCE instance);
// Forgets the instance: its creation hook goes and, with the last instance, the brushes.
// 0 when it was not registered.
CTL3DAPI WORD Ctl3dUnregister(HINSTANCE instance);
// From now on every dialog the registered instance's task makes (message boxes and the file
// dialog too) is subclassed with all its controls. 0 when the instance is not registered or
// the display cannot show the look.
CTL3DAPI WORD Ctl3dAutoSubclass(HINSTANCE instance);
// Subclasses one dialog and its controls of the kinds in flags (CTL3D_...).
CTL3DAPI WORD Ctl3dSubclassDlg(HWND dialog, WORD flags);
// Whether the display can show the look: at least 16 colours.
CTL3DAPI WORD Ctl3dEnabled();
// The system colours changed: the brushes are made again in the new colours.
CTL3DAPI WORD Ctl3dColorChange();
