// DesktopTest.h: the fixture of most tests: a fresh built-in desktop with its own WIN.INI.
#pragma once

#include "desktop/Desktop.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace testsupport {

desktop::DesktopConfig TestDesktopConfig(const TempFolder& folder);

class DesktopTest : public ::testing::Test {
  protected:
    DesktopTest() : m_scope(TestDesktopConfig(m_folder)) {}
    desktop::Desktop& Desk() { return m_scope.GetDesktop(); }
    const TempFolder& Folder() const { return m_folder; }
    std::filesystem::path WinIni() const { return m_folder / "WIN.INI"; }

  private:
    TempFolder m_folder;
    desktop::DesktopScope m_scope;
};

} // namespace testsupport
