// DialogColouring.cpp: the program's own colouring of its dialogs.
#include "appearance/DialogColouring.h"

bool ColouringEnabled = false;
