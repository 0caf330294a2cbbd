// ModuleResources.h: the program module's compiled resources (dialogs, menu, pattern bitmap).
#pragma once

// The edition's resources in the 16-bit .res layout, as the resource compiler made them from
// Plenwick.rc and the edition's Texts.txt; register them with the program's module.
extern const unsigned char PlenwickResourceData[];
extern const unsigned PlenwickResourceSize; // bytes in PlenwickResourceData
