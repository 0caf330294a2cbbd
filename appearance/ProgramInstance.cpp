// ProgramInstance.cpp: the program's instance handles, set by WinMain.
#include "appearance/ProgramInstance.h"

HINSTANCE HInstance = 0;
HINSTANCE HPrevInst = 0;
