// HostSession.h: what a host runs on its desktop: the program, and the launcher that the user
// can start again and again (a double click on the empty desktop, or Ctrl+Esc) while the
// desktop's applications go on between programs.
#pragma once

#include "desktop/kernel/Programs.h"
#include "hosts/HostInput.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace hosts {

struct HostProgram {
    std::string module;
    std::span<const uint8_t> resources;
    desktop::ProgramEntry entry = nullptr;
};

class HostSession {
  public:
    // wait: the host's input; blocks until it has delivered input through input (or the user
    // asked for the launcher) and returns true, or returns false when no more input will come.
    using InputWait = std::function<bool()>;
    HostSession(HostInput& input, InputWait wait, std::optional<HostProgram> launcher);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    enum class End {
        ProgramEnded, // the program returned (a session without a launcher)
        InputEnded,   // the input ended: the script is over, the window was closed
        WindowsEnded, // a program ended Windows (ExitWindows)
    };
    struct Result {
        End end = End::ProgramEnded;
        int exit_code = 0; // of the program, when it ended
    };
    // Runs the program when it has an entry. With a launcher the desktop then goes on: the
    // simulated applications get their messages and the launcher starts whenever asked, until
    // the input ends or Windows is ended. Launches may also come while a program runs: the
    // launcher then runs nested on the same desktop and sees the running instance.
    Result Run(const HostProgram& program);

    // How many times the launcher was started.
    int Launches() const { return m_launches; }

  private:
    bool NextInput();

    HostInput& m_input;
    InputWait m_wait;
    std::optional<HostProgram> m_launcher;
    int m_launches = 0;
};

} // namespace hosts
