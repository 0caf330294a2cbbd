// EditionTexts.h: the program texts of the edition being built (code page 1252, "\r" breaks lines).
#pragma once

// Each edition defines them from its Texts.txt, through the resource compiler.
extern const char TxtCommandLabel[];   // label of the Run dialog's command field
extern const char TxtHistoryTitle[];   // first, disabled item of the command history menu
extern const char TxtLaunchFailed[];   // appended to a path that could not be started
extern const char TxtFilterPrograms[]; // file type filter for programs
extern const char TxtFilterAll[];      // file type filter for all files
extern const char TxtRunTitle[];       // title of the Run dialog
extern const char TxtKillPrefix[];     // kill question, before the window title
extern const char TxtKillSuffix[];     // kill question, after the window title
extern const char TxtHistoryRange[];   // Options: history length out of range
extern const char TxtLinesRange[];     // Options: number of list lines out of range
extern const char TxtOutOfMemory[];    // the one fatal error: memory ran out
