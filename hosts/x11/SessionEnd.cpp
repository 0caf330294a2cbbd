// SessionEnd.cpp: the shutdown request to the X session manager.
#include "hosts/x11/SessionEnd.h"

#include <X11/SM/SMlib.h>
#include <array>
#include <cstdlib>

namespace hosts::x11 {

bool RequestSessionEnd(std::string& why) {
    const char* manager = std::getenv("SESSION_MANAGER");
    if (!manager || !*manager) {
        why = "no session manager runs (SESSION_MANAGER is not set)";
        return false;
    }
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
    SmcCloseConnection(connection, 0, nullptr);
    std::free(client_id);
    return true;
}

} // namespace hosts::x11
