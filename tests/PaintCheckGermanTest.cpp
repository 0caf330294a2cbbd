// PaintCheckGermanTest.cpp: the paint check over the documentation's scripts, played on the
// German edition, linked with its resources.
#define PLENWICK_GERMAN_EDITION 1
#include "tests/PaintCheckTest.cpp"
