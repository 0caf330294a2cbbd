// CppSource.h: the generated C++ source of one edition: resource bytes and program texts.
#pragma once

#include "ResourceScript.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct CppSourceOptions {
    std::string symbol_prefix;        // "Plenwick": PlenwickResourceData, PlenwickResourceSize
    std::vector<std::string> headers; // included first, so the definitions meet their declarations
    std::string made_from;            // named in the opening comment
};

// "const unsigned char <prefix>ResourceData[]", "const unsigned <prefix>ResourceSize" and one
// "const char <key>[]" per program text, with every byte above 126 written as an octal escape.
std::string MakeCppSource(const std::vector<uint8_t>& resource_data,
                          const std::vector<ProgramText>& texts, const CppSourceOptions& options);

// A C++ string literal holding exactly these bytes.
std::string CppStringLiteral(const std::string& bytes);

} // namespace rc
