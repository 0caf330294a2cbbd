// PlenwickOnX.cpp: starting Plenwick and the test client on a test's display.
#include "tests/support/PlenwickOnX.h"

#include <fstream>

namespace testsupport {

PlenwickOnX::PlenwickOnX(const XSession& x, std::filesystem::path folder, std::string program,
                         std::string client)
    : m_x(x), m_folder(std::move(folder)), m_program(std::move(program)),
      m_client_program(std::move(client)) {}

Process PlenwickOnX::Start(const std::string& settings) const {
    std::filesystem::path ini = m_folder / "WIN.INI";
    std::ofstream(ini) << "[Plenwick]\n" << settings << "\n";
    return Process({m_program}, {"DISPLAY=" + m_x.Display(), "PLENWICK_WININI=" + ini.string(),
                                 "LC_ALL=C", "PLENWICK_HOST=", "PLENWICK_DESKTOP=",
                                 "PLENWICK_SCRIPT=", "PLENWICK_SCREENSHOT=", "PLENWICK_SCREEN="});
}

std::vector<uint32_t> PlenwickOnX::StartClient(const std::string& description) {
    std::filesystem::path file = m_folder / "windows.txt";
    std::ofstream(file) << description;
    m_client = Process({m_client_program, file.string()}, {"DISPLAY=" + m_x.Display()});
    return ReadyWindows(m_client);
}

uint32_t PlenwickOnX::WaitForWindow(const std::string& name) const {
    uint32_t found = 0;
    PollUntil([&] {
        found = m_x.FindByName(name);
        auto info = found ? m_x.Info(found) : std::nullopt;
        return info && info->viewable;
    });
    return found;
}

} // namespace testsupport
