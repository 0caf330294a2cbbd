// LibraryLoader.h: LoadLibrary and FreeLibrary over shared objects, with usage counts.
#pragma once

#include "platform/Types.h"

#include <string>
#include <string_view>

namespace desktop {

class Desktop;

// Loads the library of that name, or counts one more use of it when a module of that name is
// already loaded. Returns its module handle (32 or more) or LoadLibrary's error number:
//   2  no such file (a bare name: in none of the search folders)
//   3  no such folder (a name with a path)
//   5  the file may not be opened, or the name is a folder
//   11 the file is not a loadable shared object (not ELF, another machine, an executable)
//   20 a library it needs, or a symbol it imports, is missing
//   0  out of memory or of handles
HINSTANCE LoadLibraryModule(Desktop& desktop, std::string_view name);

// One use less of a loaded library; at no uses it is unloaded and its handle freed. Built-in
// modules stay. Returns false when the handle is no library module.
bool FreeLibraryModule(Desktop& desktop, HINSTANCE handle);

// Where Windows shows its critical-error box for a file that cannot be opened (unless the error
// mode has SEM_NOOPENFILEERRORBOX). FIXME: show it with MessageBox once message boxes exist;
// until then it goes only to the module table's OpenFileErrorBoxHook.
void ShowOpenFileErrorBox(Desktop& desktop, const std::string& file_name);

} // namespace desktop
