// SessionManager.cpp: a small X session manager (XSMP) that tests start, so that the programs of
// a test take part in a session that can be asked to end.
//
// It listens on a local socket only and prints "SESSION_MANAGER=<address>" once clients can
// connect. Every client is registered ("registered"). A request of a global shutdown ("shutdown")
// asks every client to save, with interaction; the clients that ask to interact are let do so
// one at a time. When all have saved: "die" and Die to every client, unless one cancelled the
// shutdown ("cancelled"), then "shutdown-cancelled" to every client and the session goes on. It
// ends once the clients told to die have gone ("ended"), or when it is killed. With --hang-up it
// closes every client's connection when it asks to register, before it answers, as a manager
// that dies.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <X11/SM/SMproto.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <poll.h>
#include <string>
#include <utility>
#include <vector>

namespace {

void Say(const std::string& what) {
    std::printf("%s\n", what.c_str());
    std::fflush(stdout);
}

struct Member {
    SmsConn connection = nullptr;
    bool saving = false;
};

class Manager {
  public:
    explicit Manager(bool hang_up) : m_hang_up(hang_up) {}

    static Status NewClient(SmsConn connection, SmPointer data, unsigned long* mask,
                            SmsCallbacks* callbacks, char**) {
        auto* self = static_cast<Manager*>(data);
        self->m_members.push_back(std::make_unique<Member>());
        Member* member = self->m_members.back().get();
        member->connection = connection;
        *callbacks = {};
        callbacks->register_client = {Register, self};
        callbacks->interact_request = {InteractRequest, self};
        callbacks->interact_done = {InteractDone, self};
        callbacks->save_yourself_request = {SaveYourselfRequest, self};
        callbacks->save_yourself_phase2_request = {Phase2Request, self};
        callbacks->save_yourself_done = {SaveYourselfDone, self};
        callbacks->close_connection = {CloseConnection, self};
        callbacks->set_properties = {[](SmsConn, SmPointer, int count, SmProp** props) {
                                         for (int i = 0; i < count; ++i)
                                             SmFreeProperty(props[i]);
                                         std::free(props);
                                     },
                                     nullptr};
        callbacks->delete_properties = {[](SmsConn, SmPointer, int count, char** names) {
                                            for (int i = 0; i < count; ++i)
                                                std::free(names[i]);
                                            std::free(names);
                                        },
                                        nullptr};
        callbacks->get_properties = {[](SmsConn c, SmPointer) { SmsReturnProperties(c, 0, {}); },
                                     nullptr};
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
                SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
                SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask |
                SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
        return 1;
    }

    // The ICE connections of the members, to be read.
    std::vector<IceConn> Connections() const {
        std::vector<IceConn> all;
        for (const auto& m : m_members)
            all.push_back(SmsGetIceConnection(m->connection));
        return all;
    }
    // A connection that broke: the member leaves.
    void Gone(IceConn ice) {
        for (const auto& m : m_members)
            if (SmsGetIceConnection(m->connection) == ice) {
                Leave(m->connection);
                return;
            }
        IceCloseConnection(ice);
    }
    bool Ended() const { return m_dying && m_members.empty(); }
    // The connections to close now (--hang-up).
    void HangUp() {
        for (IceConn ice : std::exchange(m_hang_ups, {}))
            Gone(ice);
    }

  private:
    Member* Of(SmsConn connection) {
        for (const auto& m : m_members)
            if (m->connection == connection)
                return m.get();
        return nullptr;
    }

    static Status Register(SmsConn connection, SmPointer data, char* previous_id) {
        std::free(previous_id);
        Say("registered");
        auto* self = static_cast<Manager*>(data);
        if (self->m_hang_up) {
            // Gone before it answers, while the client waits for the answer.
            self->m_hang_ups.push_back(SmsGetIceConnection(connection));
            return 1;
        }
        char* id = SmsGenerateClientID(connection);
        if (!id)
            return 0;
        Status status = SmsRegisterClientReply(connection, id);
        std::free(id);
        return status;
    }

    static void SaveYourselfRequest(SmsConn connection, SmPointer data, int save_type,
                                    Bool shutdown, int interact_style, Bool fast, Bool global) {
        auto* self = static_cast<Manager*>(data);
        if (!global) {
            // A client's own save: it alone is asked.
            SmsSaveYourself(connection, save_type, False, interact_style, fast);
            if (Member* m = self->Of(connection))
                m->saving = true;
            return;
        }
        if (self->m_saving)
            return; // one shutdown at a time
        self->m_saving = true;
        self->m_shutdown = shutdown;
        self->m_cancelled = false;
        Say(shutdown ? "shutdown" : "checkpoint");
        for (const auto& m : self->m_members) {
            m->saving = true;
            SmsSaveYourself(m->connection, save_type, shutdown, interact_style, fast);
        }
        self->Check();
    }

    static void InteractRequest(SmsConn connection, SmPointer data, int) {
        auto* self = static_cast<Manager*>(data);
        self->m_interact_queue.push_back(connection);
        if (self->m_interact_queue.size() == 1)
            SmsInteract(connection);
    }

    static void InteractDone(SmsConn connection, SmPointer data, Bool cancel_shutdown) {
        auto* self = static_cast<Manager*>(data);
        std::erase(self->m_interact_queue, connection);
        if (cancel_shutdown && self->m_shutdown && !self->m_cancelled) {
            self->m_cancelled = true;
            Say("cancelled");
            self->m_interact_queue.clear();
            for (const auto& m : self->m_members)
                SmsShutdownCancelled(m->connection);
            return;
        }
        if (!self->m_interact_queue.empty())
            SmsInteract(self->m_interact_queue.front());
    }

    static void Phase2Request(SmsConn connection, SmPointer) { SmsSaveYourselfPhase2(connection); }

    static void SaveYourselfDone(SmsConn connection, SmPointer data, Bool) {
        auto* self = static_cast<Manager*>(data);
        if (Member* m = self->Of(connection))
            m->saving = false;
        self->Check();
    }

    static void CloseConnection(SmsConn connection, SmPointer data, int count, char** reasons) {
        SmFreeReasons(count, reasons);
        static_cast<Manager*>(data)->Leave(connection);
    }

    void Leave(SmsConn connection) {
        IceConn ice = SmsGetIceConnection(connection);
        std::erase(m_interact_queue, connection);
        std::erase_if(m_members, [&](const auto& m) { return m->connection == connection; });
        SmsCleanUp(connection);
        IceSetShutdownNegotiation(ice, False);
        IceCloseConnection(ice);
        if (m_dying && m_members.empty())
            Say("ended");
        else
            Check();
    }

    // Once every member has saved: the session ends, unless the shutdown was cancelled.
    void Check() {
        if (!m_saving || m_dying)
            return;
        for (const auto& m : m_members)
            if (m->saving)
                return;
        m_saving = false;
        if (!m_shutdown)
            return;
        if (m_cancelled) {
            Say("shutdown-cancelled");
            return;
        }
        m_dying = true;
        Say("die");
        if (m_members.empty()) {
            Say("ended");
            return;
        }
        for (const auto& m : m_members)
            SmsDie(m->connection);
    }

    bool m_hang_up;
    std::vector<IceConn> m_hang_ups;
    std::vector<std::unique_ptr<Member>> m_members;
    std::deque<SmsConn> m_interact_queue;
    bool m_saving = false, m_shutdown = false, m_cancelled = false, m_dying = false;
};

// Only clients of this machine's local sockets are let in; they need no other authentication.
Bool LocalOnly(char* host_name) {
    return host_name && std::strncmp(host_name, "local/", 6) == 0 ? True : False;
}

} // namespace

int main(int argc, char** argv) {
    // A connection that breaks is dealt with where it is read: the default handler would exit,
    // and a write to a client that has gone would raise SIGPIPE.
    IceSetIOErrorHandler([](IceConn) {});
    std::signal(SIGPIPE, SIG_IGN);
    Manager manager(argc > 1 && std::strcmp(argv[1], "--hang-up") == 0);
    char error[256] = "";
    if (!SmsInitialize("plenwick-tests", "1.0", Manager::NewClient, &manager, LocalOnly,
                       sizeof error, error)) {
        std::fprintf(stderr, "session-manager: %s\n", error);
        return 2;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session-manager: %s\n", error);
        return 2;
    }
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], LocalOnly);
        char* address = IceGetListenConnectionString(listeners[i]);
        if (std::strncmp(address, "local/", 6) == 0) {
            if (local.empty())
                Say(std::string("SESSION_MANAGER=") + address);
            local.push_back(listeners[i]);
        }
        std::free(address);
    }
    if (local.empty()) {
        std::fprintf(stderr, "session-manager: no local socket to listen on\n");
        return 2;
    }
    std::vector<IceConn> pending;
    while (!manager.Ended()) {
        std::vector<pollfd> fds;
        for (IceListenObj l : local)
            fds.push_back({IceGetListenConnectionNumber(l), POLLIN, 0});
        std::vector<IceConn> connections = manager.Connections();
        // A connection set up for a member is read as the member's.
        std::erase_if(pending, [&](IceConn c) {
            return std::find(connections.begin(), connections.end(), c) != connections.end();
        });
        connections.insert(connections.end(), pending.begin(), pending.end());
        for (IceConn c : connections)
            fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        for (size_t i = 0; i < local.size(); ++i)
            if (fds[i].revents) {
                IceAcceptStatus status;
                if (IceConn c = IceAcceptConnection(local[i], &status))
                    pending.push_back(c);
            }
        for (size_t i = 0; i < connections.size(); ++i) {
            if (!fds[local.size() + i].revents)
                continue;
            IceConn c = connections[i];
            bool was_pending = std::find(pending.begin(), pending.end(), c) != pending.end();
            Bool reply_ready = False;
            IceProcessMessagesStatus status = IceProcessMessages(c, nullptr, &reply_ready);
            if (status == IceProcessMessagesConnectionClosed) {
                std::erase(pending, c); // closed and freed by the library
                continue;
            }
            IceConnectStatus setup = IceConnectionStatus(c);
            if (was_pending && (status == IceProcessMessagesIOError ||
                                setup == IceConnectRejected || setup == IceConnectIOError)) {
                std::erase(pending, c);
                IceCloseConnection(c);
            } else if (!was_pending && status == IceProcessMessagesIOError) {
                manager.Gone(c);
            }
            manager.HangUp();
        }
    }
    IceFreeListenObjs(count, listeners);
    return 0;
}
