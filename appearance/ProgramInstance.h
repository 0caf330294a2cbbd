// ProgramInstance.h: the program's instance handles, kept in the lowest layer that registers
// anything with them (the DlgElement class, the 3D-controls library).
#pragma once

#include "platform/Windows.h"

extern HINSTANCE HInstance; // this program's instance
extern HINSTANCE HPrevInst; // another running instance of the program, 0 when none
