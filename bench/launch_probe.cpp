// Starts a program and reports, from the X server's own events, how long it
// took until its first top-level window was mapped, and then its resident
// memory a given time after the start.
//
//   launch_probe REPORT RSS_AFTER_MS -- PROGRAM [ARGS...]
//
// The probe subscribes to the root window's substructure events before the
// fork, so the MapNotify of the program's first top-level window cannot be
// missed; the clock starts just before exec. Once the window is mapped it
// writes "pid <pid>" and "map_ms <ms>" to REPORT, waits until RSS_AFTER_MS
// after the start, appends "rss_kb <kB>" and a final "ready" line, and then
// waits for the program to end (its exit status is the probe's).
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: launch_probe REPORT RSS_AFTER_MS -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* reportPath = argv[1];
    const int rssAfterMs = std::atoi(argv[2]);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "launch_probe: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[4], argv + 4);
        std::perror("launch_probe: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("launch_probe: fork");
        return 2;
    }

    // The first map of a child of the root that is not an override-redirect
    // popup: with no window manager under Xvfb that is the program's window.
    double mapMs = -1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (mapMs < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mapMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        }
        if (mapMs >= 0) break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "launch_probe: the program ended before mapping a window\n");
            return 1;
        }
        if (poll(&connection, 1, 1000) < 0 && errno != EINTR) return 2;
    }

    std::ofstream report(reportPath);
    report << "pid " << pid << "\nmap_ms " << mapMs << "\n" << std::flush;
    std::this_thread::sleep_until(start + std::chrono::milliseconds(rssAfterMs));
    report << "rss_kb " << residentKb(pid) << "\nready\n" << std::flush;
    report.close();
    XCloseDisplay(display);

    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
