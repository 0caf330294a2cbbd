// ResourceIds.h: the numbers of the program's templates, menu, controls, menu items and commands,
// shared by the resource layout (Plenwick.rc reads this file), the program and the tests.
#pragma once

#include <cstdint>

// Dialog templates and the menu.
constexpr int16_t DLG_TASKLIST = 10;      // the task list, text form
constexpr int16_t DLG_TASKLISTICONS = 11; // the task list, icon form
constexpr int16_t DLG_OPTIONS = 12;       // Options
constexpr int16_t DLG_ABOUT = 19;         // About
constexpr int16_t MENU_TASKLIST = 1;      // the popup menu of the task list box

// Commands: buttons and menu items that close the task list; its result; carried out by the
// main loop and ExecuteCommand.
constexpr int16_t CMD_SWITCHTO = 1;
constexpr int16_t CMD_CANCEL = 2;
constexpr int16_t CMD_ENDTASK = 110;
constexpr int16_t CMD_MINIMIZE = 111;
constexpr int16_t CMD_MINIMIZEOTHERS = 112;
constexpr int16_t CMD_MINIMIZEALL = 113;
constexpr int16_t CMD_CASCADE = 114;
constexpr int16_t CMD_TILEVERTICAL = 115;
constexpr int16_t CMD_TILEHORIZONTAL = 116;
constexpr int16_t CMD_ARRANGEICONS = 117;
constexpr int16_t CMD_INVISIBLE = 130;
constexpr int16_t CMD_VISIBLE = 131;
constexpr int16_t CMD_ONTOP = 132;
constexpr int16_t CMD_NOTONTOP = 133;
constexpr int16_t CMD_KILL = 134;
constexpr int16_t CMD_RUN = 135;
constexpr int16_t CMD_EXITWINDOWS = 136;

// Controls and menu items that the dialogs handle themselves.
constexpr int16_t IDC_TASKLIST = 100;        // the task list box
constexpr int16_t IDC_SHOWINVISIBLE = 120;   // check box and item: show invisible, now
constexpr int16_t IDC_ARRANGESELECTED = 121; // check box and item: arrange only selected, now
constexpr int16_t IDC_FULLFORM = 127;        // the "v" button: short or full form
constexpr int16_t IDC_SHORTMARK = 128;       // its top is the bottom of the short form
constexpr int16_t IDC_FULLMARK = 129;        // its top is the bottom of the full form
constexpr int16_t IDC_OPTIONS = 140;         // Options...
constexpr int16_t IDC_ABOUT = 199;           // About...
constexpr int16_t IDC_OPT_SHOWICONS = 180;   // an option: its check box and menu item
constexpr int16_t IDC_OPT_SHOWINVISIBLE = 181;
constexpr int16_t IDC_OPT_SHOWFULLDIALOG = 182;
constexpr int16_t IDC_OPT_MINIMIZEOTHERS = 183;
constexpr int16_t IDC_OPT_SAVEPOSITION = 184;
constexpr int16_t IDC_OPT_ARRANGESELECTED = 185;
constexpr int16_t IDC_OPT_CLOSEONLYIFSWITCHING = 186;
constexpr int16_t IDC_OPT_LINESWITHICONS = 187; // an edit field of the Options dialog
constexpr int16_t IDC_OPT_LINESWITHOUTICONS = 188;
constexpr int16_t IDC_OPT_USEPATTERN = 189;
constexpr int16_t IDC_OPT_DONTSORT = 190; // the three sort orders, SortTasks 0 to 2
constexpr int16_t IDC_OPT_SORTALPHABETICALLY = 191;
constexpr int16_t IDC_OPT_SORTREVERSE = 192;
constexpr int16_t IDC_OPT_PLACENORMAL = 193; // the three places of invisible tasks, 0 to 2
constexpr int16_t IDC_OPT_PLACEATBEGINNING = 194;
constexpr int16_t IDC_OPT_PLACEATEND = 195;
constexpr int16_t IDC_OPT_HISTORYLENGTH = 196; // an edit field of the Options dialog
constexpr int16_t IDC_BACKGROUND = 1000;       // each dialog's full-size DlgElement
constexpr int16_t IDC_PANEL1 = 1001;           // DlgElement frames, from the top
constexpr int16_t IDC_PANEL2 = 1002;
constexpr int16_t IDC_PANEL3 = 1003;
constexpr int16_t IDC_HISTORYFIRST = 1280; // the command history menu's items, Command1 to
constexpr int16_t IDC_HISTORYLAST = 1299;  // Command20
constexpr int16_t IDC_STATIC = -1;         // a control nothing refers to
