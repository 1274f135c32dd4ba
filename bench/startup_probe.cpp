// Times a program from its start until a window whose title begins with the given text is mapped
// on the X server (Qt adds the application's display name to a title),
// then ends it and reports its peak resident memory.
//
//   startup_probe TITLE TIMEOUT_MS PROGRAM [ARGS...]
//
// Prints one line "<milliseconds> <peak RSS in KiB>". The clock starts just before fork(); the
// window counts as shown when the server reports it mapped (the X server's MapNotify on the root
// window), which the program cannot make earlier by itself. Nothing in the measured program is
// changed. Exit status 1 on a timeout or when the program ends first.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

std::string property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string value;
    if (r != nullptr) {
        value.assign(static_cast<const char*>(xcb_get_property_value(r)),
                     static_cast<std::size_t>(xcb_get_property_value_length(r)));
        std::free(r);
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE TIMEOUT_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const double timeoutMs = std::atof(argv[2]);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_probe: cannot connect to the X server\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME"); // the round trip also applies the mask
    const int xfd = xcb_get_file_descriptor(c);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        std::perror("startup_probe: exec");
        _exit(127);
    }

    double shown = -1;
    while (shown < 0) {
        const double left = start + timeoutMs - nowMs();
        if (left <= 0)
            break;
        pollfd p{xfd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left < 20 ? left + 1 : 20));
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const double at = nowMs();
            if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY && shown < 0) {
                const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
                if (property(c, w, netWmName).starts_with(title) ||
                    property(c, w, XCB_ATOM_WM_NAME).starts_with(title))
                    shown = at;
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c))
            break;
        int status = 0;
        if (shown < 0 && waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: %s ended before its window was shown\n", argv[3]);
            return 1;
        }
    }

    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    xcb_disconnect(c);
    if (shown < 0) {
        std::fprintf(stderr, "startup_probe: no window \"%s\" within %.0f ms\n", title.c_str(), timeoutMs);
        return 1;
    }
    std::printf("%.3f %ld\n", shown - start, usage.ru_maxrss);
    return 0;
}
