// HostSession.cpp: running programs and the launcher on the host's desktop.
#include "hosts/HostSession.h"

#include "desktop/Desktop.h"
#include "desktop/messages/Messaging.h"

namespace hosts {

HostSession::HostSession(HostInput& input, InputWait wait, std::optional<HostProgram> launcher)
    : m_input(input), m_wait(std::move(wait)), m_launcher(std::move(launcher)) {
    m_input.Desktop().SetInputSource([this](desktop::Desktop&) { return NextInput(); });
}

HostSession::~HostSession() {
    m_input.Desktop().SetInputSource({});
}

// The desktop's input source. A request for the launcher starts it right here, nested in
// whatever waits for input, as Windows started a program from inside the system's own loop.
bool HostSession::NextInput() {
    bool more = m_wait();
    if (m_input.TakeLaunchRequest() && m_launcher) {
        ++m_launches;
        desktop::RunProgram(m_input.Desktop(), m_launcher->module, m_launcher->resources,
                            m_launcher->entry);
        return true;
    }
    return more;
}

HostSession::Result HostSession::Run(const HostProgram& program) {
    desktop::Desktop& d = m_input.Desktop();
    Result result;
    try {
        if (program.entry)
            result.exit_code =
                desktop::RunProgram(d, program.module, program.resources, program.entry);
        if (!m_launcher)
            return result;
        // Between programs the host is the loop that waits: the other applications still run.
        for (;;) {
            desktop::RunOtherTasks(d);
            d.WaitForInput("the desktop");
        }
    } catch (const desktop::InputExhausted&) {
        result.end = End::InputEnded;
    } catch (const desktop::SessionEnded&) {
        result.end = End::WindowsEnded;
    }
    return result;
}

} // namespace hosts
