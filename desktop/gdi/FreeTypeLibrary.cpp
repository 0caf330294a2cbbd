// FreeTypeLibrary.cpp: starting and stopping FreeType.
#include "desktop/gdi/FreeTypeLibrary.h"

#include <stdexcept>

namespace desktop {

FreeTypeLibrary::FreeTypeLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType could not be initialised");
    m_library.reset(library);
}

} // namespace desktop
