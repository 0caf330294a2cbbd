// ClientProcess.cpp: the processes of windows through the X-Resource extension, and kills.
#include "hosts/x11/ClientProcess.h"

#include "hosts/x11/PropertyReply.h"

#include <array>
#include <csignal>
#include <memory>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <xcb/res.h>

namespace hosts::x11 {

namespace {

using ClientIdsReply = std::unique_ptr<xcb_res_query_client_ids_reply_t, XcbFree>;

bool HasResources(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* res = xcb_get_extension_data(c, &xcb_res_id);
    return res && res->present;
}

xcb_res_query_client_ids_cookie_t AskProcess(xcb_connection_t* c, xcb_window_t window) {
    xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    return xcb_res_query_client_ids(c, 1, &spec);
}

uint32_t TakeProcess(xcb_connection_t* c, xcb_res_query_client_ids_cookie_t cookie) {
    ClientIdsReply reply(xcb_res_query_client_ids_reply(c, cookie, nullptr));
    if (!reply)
        return 0;
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem;
         xcb_res_client_id_value_next(&it))
        if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
            xcb_res_client_id_value_value_length(it.data) == 1)
            return *xcb_res_client_id_value_value(it.data);
    return 0;
}

// Whether the client says it runs on this machine (WM_CLIENT_MACHINE this host's name, short or
// whole, or absent). The process the server sees for another machine's client is only the one
// that relays its connection here (ssh's): never that program's.
bool OnThisMachine(xcb_connection_t* c, xcb_window_t window) {
    PropertyReply reply = TakeProperty(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 0, 64));
    std::string machine(PropertyBytes(reply.get()));
    machine = machine.substr(0, machine.find('\0'));
    if (machine.empty())
        return true;
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) != 0)
        return false;
    std::string here = host.data();
    auto short_name = [](const std::string& name) { return name.substr(0, name.find('.')); };
    return machine == here || machine == "localhost" ||
           (short_name(machine) == short_name(here) &&
            (machine.find('.') == std::string::npos || here.find('.') == std::string::npos));
}

} // namespace

std::vector<uint32_t> ProcessesOf(const XcbConnection& x,
                                  const std::vector<xcb_window_t>& windows) {
    std::vector<uint32_t> processes(windows.size(), 0);
    if (!HasResources(x.Get()))
        return processes;
    // Every window of a connection is that connection's process: one question per connection
    // (the window ids it picks share the bits outside the server's mask), asked by its first
    // window; by each of its windows only when that one went away and the answer is none.
    uint32_t client_mask = x.Setup()->resource_id_mask;
    std::unordered_map<uint32_t, size_t> asked_by; // connection bits -> the window asked
    std::vector<std::pair<size_t, xcb_res_query_client_ids_cookie_t>> cookies;
    for (size_t i = 0; i < windows.size(); ++i)
        if (asked_by.emplace(windows[i] & ~client_mask, i).second)
            cookies.emplace_back(i, AskProcess(x.Get(), windows[i]));
    for (auto& [i, cookie] : cookies)
        processes[i] = TakeProcess(x.Get(), cookie);
    cookies.clear();
    for (size_t i = 0; i < windows.size(); ++i) {
        size_t first = asked_by.at(windows[i] & ~client_mask);
        if (first == i)
            continue;
        processes[i] = processes[first];
        if (processes[first] == 0)
            cookies.emplace_back(i, AskProcess(x.Get(), windows[i]));
    }
    for (auto& [i, cookie] : cookies)
        processes[i] = TakeProcess(x.Get(), cookie);
    return processes;
}

KillOutcome KillProgramOf(const XcbConnection& x, xcb_window_t window) {
    xcb_connection_t* c = x.Get();
    const uint32_t ours = static_cast<uint32_t>(getpid());
    uint32_t process =
        HasResources(c) && OnThisMachine(c, window) ? TakeProcess(c, AskProcess(c, window)) : 0;
    if (process == ours)
        return KillOutcome::Refused;
    if (process != 0) {
        // Hold the process, then make sure the window is still its: a number read a moment ago
        // could otherwise have gone to another process since.
        int held = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(process), 0));
        bool signalled = false;
        if (held >= 0) {
            if (TakeProcess(c, AskProcess(c, window)) == process)
                signalled = syscall(SYS_pidfd_send_signal, held, SIGKILL, nullptr, 0) == 0;
            close(held);
        }
        if (signalled)
            return KillOutcome::Signalled;
    }
    // No process proved (another machine, no X-Resource, gone or not ours to signal): the
    // window's connection, unless the window is gone or ours.
    auto geometry = std::unique_ptr<xcb_get_geometry_reply_t, XcbFree>(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const xcb_setup_t* setup = x.Setup();
    bool our_window = (window & ~setup->resource_id_mask) == setup->resource_id_base;
    if (!geometry || our_window)
        return KillOutcome::Refused;
    xcb_kill_client(c, window);
    x.Flush();
    return KillOutcome::Disconnected;
}

} // namespace hosts::x11
