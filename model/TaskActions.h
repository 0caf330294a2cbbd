// TaskActions.h: carrying out the command the task list closed with.
#pragma once

#include "platform/Windows.h"

// The command identifiers shared by the task list's buttons, its menu and the dialog result.
enum TaskCommand : int16_t {
    CMD_SWITCHTO = 1,
    CMD_CANCEL = 2,
    CMD_ENDTASK = 110,
    CMD_MINIMIZE = 111,
    CMD_MINIMIZEOTHERS = 112,
    CMD_MINIMIZEALL = 113,
    CMD_CASCADE = 114,
    CMD_TILEVERTICAL = 115,
    CMD_TILEHORIZONTAL = 116,
    CMD_ARRANGEICONS = 117,
    CMD_INVISIBLE = 130,
    CMD_VISIBLE = 131,
    CMD_ONTOP = 132,
    CMD_NOTONTOP = 133,
    CMD_KILL = 134,
    CMD_RUN = 135,
    CMD_EXITWINDOWS = 136,
};

// Carries the command out on the Selection, the whole TaskList or the desktop, then releases
// the Selection. CMD_RUN only releases it: the caller shows the Run dialog first.
void ExecuteCommand(int16_t command);

// The kill question for a window title: prefix, title cut to fit, suffix, at most 255 bytes.
void BuildKillQuestion(const char* title, char* question, int size);
