// DesktopTest.cpp: the configuration of a test desktop.
#include "tests/support/DesktopTest.h"

namespace testsupport {

desktop::DesktopConfig TestDesktopConfig(const TempFolder& folder) {
    desktop::DesktopConfig config;
    config.win_ini = folder / "WIN.INI";
    return config;
}

} // namespace testsupport
