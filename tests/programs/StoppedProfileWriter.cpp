// StoppedProfileWriter.cpp: a profile writer that stops for good once its temporary file is
// written, to be killed there. Its rename, which the profile code calls to put the new file in
// place, instead prints the temporary file's path on standard output and waits on standard
// input; at its end the program exits without renaming.
#include "desktop/profile/IniFile.h"
#include "desktop/profile/Profile.h"

#include <cstdio>
#include <unistd.h>

extern "C" int rename(const char* from, const char*) {
    std::printf("%s\n", from);
    std::fflush(stdout);
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    _exit(1);
}

// Usage: stopped-profile-writer WIN.INI: writes ShowIcons=0 into [Plenwick].
int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    desktop::ProfileFile file(argv[1]);
    file.Update([](desktop::IniFile& ini) { return ini.SetValue("Plenwick", "ShowIcons", "0"); });
    return 3; // the rename never returns
}
