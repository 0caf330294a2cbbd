// TaskActions.h: carrying out the command the task list closed with.
#pragma once

#include "platform/Windows.h"
#include "resources/ResourceIds.h" // the commands, CMD_...

// Carries the command out on the Selection, the whole TaskList or the desktop, then releases
// the Selection. CMD_RUN only releases it: the caller shows the Run dialog first.
void ExecuteCommand(int16_t command);

// The kill question for a window title: prefix, title cut to fit, suffix, at most 255 bytes.
void BuildKillQuestion(const char* title, char* question, int size);
