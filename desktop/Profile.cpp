// Profile.cpp: where WIN.INI lives.
#include "desktop/Profile.h"

namespace desktop {

ProfileFile::ProfileFile(std::filesystem::path path) : m_path(std::move(path)) {}

} // namespace desktop
