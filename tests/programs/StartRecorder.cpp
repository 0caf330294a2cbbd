// StartRecorder.cpp: a program that writes where it was started and with which arguments to
// the file (or FIFO) named by PLENWICK_RECORD, one line each: the folder, then the arguments.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* record = std::getenv("PLENWICK_RECORD");
    if (!record)
        return 2;
    std::FILE* out = std::fopen(record, "w");
    if (!out)
        return 3;
    char folder[4096];
    std::fprintf(out, "%s\n", getcwd(folder, sizeof folder) ? folder : "?");
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    return 0;
}
