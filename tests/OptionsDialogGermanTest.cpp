// OptionsDialogGermanTest.cpp: the Options and About dialogs of the German edition, linked with
// its resources: the same behaviour, and its own range messages byte for byte.
#define PLENWICK_GERMAN_EDITION 1
#include "tests/OptionsDialogTest.cpp"
