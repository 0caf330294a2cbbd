// Ctl3dBinding.h: the optional 3D-controls library Ctl3d.dll, bound by name at run time.
#pragma once

#include "platform/Windows.h"

// The library's module handle as LoadLibrary returned it; 0 before LoadCtl3d. A value below 32
// means the library is absent (after a failed load it is LoadLibrary's error number).
extern HINSTANCE Ctl3dModule;

// UseCtl3D allowed the library and it was loaded and registered; set by the program's start.
extern bool Ctl3dInUse;

// Loads Ctl3d.dll, with no error box for a missing file, and registers the program with it.
// True when it was loaded and registered.
bool LoadCtl3d();
// Unregisters the program and releases the library. The result of Ctl3dUnregister, or 0 when
// it was not called.
WORD FreeCtl3d();

// Start-up once UseCtl3D allows the library: loads it, lets it subclass the program's dialogs
// and settles ColouringEnabled (off when the library says it is enabled). True when the library
// is in use, the value for Ctl3dInUse. End with FreeCtl3d.
bool StartCtl3d();

// Each calls its entry of the library when the library is loaded and has that entry, and
// returns the entry's result; otherwise 0.
WORD TryCtl3dSubclassDlg(HWND dialog, WORD flags);
WORD TryCtl3dEnabled();
WORD TryCtl3dColorChange();
WORD TryCtl3dAutoSubclass(HINSTANCE instance);
