// Windows.h: the whole Windows-3.x-style API that the program is written against.
#pragma once

#include "platform/CommDlg.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/Menus.h"
#include "platform/Messages.h"
#include "platform/Painting.h"
#include "platform/Resources.h"
#include "platform/Shell.h"
#include "platform/Types.h"
#include "platform/User.h"
