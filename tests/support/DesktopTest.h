// DesktopTest.h: the fixture of most tests: a fresh built-in desktop with its own WIN.INI.
#pragma once

#include "desktop/Desktop.h"
#include "desktop/scenery/SimulatedApps.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace testsupport {

// The system's own texts are English unless a test asks for another language, whatever the
// locale the tests run in.
desktop::DesktopConfig TestDesktopConfig(const TempFolder& folder,
                                         desktop::Language language = desktop::Language::English);

// Builds the applications of a desktop description; a mistake in it fails the test.
desktop::BuiltDesktop BuildFromText(desktop::Desktop& desktop, std::string_view text);

// The top-level windows from front to back.
std::vector<HWND> TopLevelOrder();

// A control's rectangle in its parent's client coordinates.
RECT ControlRect(HWND control);

class DesktopTest : public ::testing::Test {
  protected:
    explicit DesktopTest(desktop::Language language = desktop::Language::English)
        : m_scope(TestDesktopConfig(m_folder, language)) {}
    desktop::Desktop& Desk() { return m_scope.GetDesktop(); }
    const TempFolder& Folder() const { return m_folder; }
    std::filesystem::path WinIni() const { return m_folder / "WIN.INI"; }
    desktop::BuiltDesktop Build(std::string_view text) { return BuildFromText(Desk(), text); }

  private:
    TempFolder m_folder;
    desktop::DesktopScope m_scope;
};

} // namespace testsupport
