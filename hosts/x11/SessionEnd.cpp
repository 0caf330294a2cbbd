// SessionEnd.cpp: the shutdown request to the X session manager.
#include "hosts/x11/SessionEnd.h"

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <array>
#include <csignal>
#include <cstdlib>

namespace hosts::x11 {

namespace {

// Whether the connection broke or the manager answered with an error since the request began.
// libICE's and libSM's handlers are process-wide and are handed no context: this flag is theirs.
bool broken = false;

// A session manager that goes away while it is asked must not end Plenwick: libICE's handlers
// exit the process and a write to its closed socket raises SIGPIPE. For the request's time they
// only note the failure, and SIGPIPE is ignored (the write then fails, which libICE reports).
class QuietFailures {
  public:
    QuietFailures()
        : m_io(IceSetIOErrorHandler([](IceConn) { broken = true; })),
          m_ice(IceSetErrorHandler(
              [](IceConn, Bool, int, unsigned long, int, int, IcePointer) { broken = true; })),
          m_sm(SmcSetErrorHandler(
              [](SmcConn, Bool, int, unsigned long, int, int, SmPointer) { broken = true; })) {
        broken = false;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &m_pipe);
    }
    ~QuietFailures() {
        sigaction(SIGPIPE, &m_pipe, nullptr);
        SmcSetErrorHandler(m_sm);
        IceSetErrorHandler(m_ice);
        IceSetIOErrorHandler(m_io);
    }
    QuietFailures(const QuietFailures&) = delete;
    QuietFailures& operator=(const QuietFailures&) = delete;

  private:
    IceIOErrorHandler m_io;
    IceErrorHandler m_ice;
    SmcErrorHandler m_sm;
    struct sigaction m_pipe {};
};

} // namespace

bool RequestSessionEnd(std::string& why) {
    const char* manager = std::getenv("SESSION_MANAGER");
    if (!manager || !*manager) {
        why = "no session manager runs (SESSION_MANAGER is not set)";
        return false;
    }
    QuietFailures quiet;
    // A client of the session only for this request: no callbacks are needed, as it leaves at
    // once (the manager does not wait for a client that has gone).
    SmcCallbacks callbacks{};
    std::array<char, 256> error{};
    char* client_id = nullptr;
    SmcConn connection =
        SmcOpenConnection(nullptr, nullptr, SmProtoMajor, SmProtoMinor, 0, &callbacks, nullptr,
                          &client_id, static_cast<int>(error.size()), error.data());
    if (!connection) {
        why = std::string("the session manager cannot be reached: ") + error.data();
        return false;
    }
    SmcRequestSaveYourself(connection, SmSaveBoth, True /* shutdown */, SmInteractStyleAny,
                           False /* fast */, True /* global */);
    IceFlush(SmcGetIceConnection(connection));
    bool sent = !broken;
    SmcCloseConnection(connection, 0, nullptr);
    std::free(client_id);
    if (!sent)
        why = "the session manager went away before it took the request";
    return sent;
}

} // namespace hosts::x11
