// main.cpp: plenwick-rc, the resource compiler: shared layout + edition texts -> C++ source.
#include "CppSource.h"
#include "ResourceEncoder.h"
#include "ResourceScript.h"
#include "TextTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Arguments {
    std::string layout;
    std::string texts;
    std::string output;
    std::string res_output;
    std::string name = "Plenwick";
    std::vector<std::string> headers;
};

const char usage_text[] =
    "usage: plenwick-rc --layout FILE.rc --texts Texts.txt --output FILE.cpp\n"
    "                   [--name PREFIX] [--header HEADER.h]... [--res FILE.res]\n"
    "Compiles the shared layout with one edition's texts into a C++ source holding the\n"
    "resources in the 16-bit .res layout (PREFIXResourceData, PREFIXResourceSize) and the\n"
    "program texts; --res also writes the bare .res bytes.\n";

// Reads the command line as pairs of option and value. A repeated option replaces the earlier
// value, except --header, which collects them in order. False means the caller should print the
// usage text.
bool ParseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Every option needs a value, so one standing last is an error.
        if (i + 1 == argc)
            return false;
        std::string value = argv[++i];
        if (option == "--layout")
            args.layout = value;
        else if (option == "--texts")
            args.texts = value;
        else if (option == "--output")
            args.output = value;
        else if (option == "--res")
            args.res_output = value;
        else if (option == "--name")
            args.name = value;
        else if (option == "--header")
            args.headers.push_back(value);
        else
            return false;
    }
    // Also covers a run without arguments, where the loop never starts.
    return !args.layout.empty() && !args.texts.empty() && !args.output.empty();
}

// Writes beside the target and renames, so a failed run never leaves half a file behind.
bool WriteFile(const std::string& path, const std::string& contents) {
    // In the target's own directory, so that the rename stays within one file system.
    std::string temporary = path + ".tmp";
    {
        // Binary mode keeps the .res bytes exact; text mode on Windows would turn each '\n' into
        // two bytes. The enclosing block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // A failed open or write leaves the stream in a failed state, so this one test after
        // flushing reports those as well.
        if (!out.flush()) {
            std::cerr << path << ": error: cannot be written\n";
            return false;
        }
    }
    std::error_code error;
    // The error_code overload reports failure without throwing, so it ends up as a message and a
    // false return.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::cerr << path << ": error: cannot be written: " << error.message() << "\n";
        return false;
    }
    return true;
}

} // namespace

// Exits with 2 for a bad command line, 1 for a source fault or a failed write, and 0 on success.
int main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::cerr << usage_text;
        return 2;
    }
    try {
        // The texts come first because ParseLayout resolves the layout's keys against them.
        // Parsing and encoding both finish before the first WriteFile, so a source fault leaves
        // earlier outputs untouched.
        rc::TextTable texts = rc::TextTable::Read(args.texts);
        rc::ResourceScript script =
            rc::ParseLayout(args.layout, rc::ReadSourceFile(args.layout), texts);
        std::vector<uint8_t> res = rc::EncodeResFile(script.resources);
        rc::CppSourceOptions options;
        options.symbol_prefix = args.name;
        options.headers = args.headers;
        // Keeps only the last parts of the paths: "src/app.rc" with "editions/de/Texts.txt" gives
        // "app.rc and de/Texts.txt", the same wherever the tree is checked out.
        options.made_from = std::filesystem::path(args.layout).filename().string() + " and " +
                            std::filesystem::path(args.texts).parent_path().filename().string() +
                            "/" + std::filesystem::path(args.texts).filename().string();
        if (!WriteFile(args.output, rc::MakeCppSource(res, script.program_texts, options)))
            return 1;
        // Runs after the C++ source has been replaced, so a failure here returns 1 with that file
        // already new.
        if (!args.res_output.empty() &&
            !WriteFile(args.res_output, std::string(res.begin(), res.end())))
            return 1;
    } catch (const rc::SourceError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
