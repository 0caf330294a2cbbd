// PlenwickOnX.h: Plenwick and the test client started on a test's own X display, each run with a
// WIN.INI of its own, and the windows that tests wait for there.
#pragma once

#include "tests/support/XSession.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class PlenwickOnX {
  public:
    // program: Plenwick's executable; client: the test client's (client-windows).
    PlenwickOnX(const XSession& x, std::filesystem::path folder, std::string program,
                std::string client);

    // Starts Plenwick on the display with these lines in the [Plenwick] section; the
    // environment of the test's runner cannot choose another host or desktop.
    Process Start(const std::string& settings = "") const;
    // Starts the test client with these windows (its file format); their ids once all are on
    // the display, none when it did not get so far. The client runs until the fixture ends.
    std::vector<uint32_t> StartClient(const std::string& description);
    Process& Client() { return m_client; }
    // A viewable window of this name, once there is one; 0 when none came.
    uint32_t WaitForWindow(const std::string& name) const;

  private:
    const XSession& m_x;
    std::filesystem::path m_folder;
    std::string m_program, m_client_program;
    Process m_client;
};

} // namespace testsupport
