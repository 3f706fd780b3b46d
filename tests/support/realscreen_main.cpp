// Tests that need a real X server and a window manager: this program starts its own Xvfb
// (1600 x 1000, on a display number the server picks) and openbox, runs Qt on the xcb platform at
// twice the scale, and ends both again. The other window tests use the offscreen platform.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

pid_t start(const char* program, std::initializer_list<const char*> arguments, int keepfd = -1) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        if (keepfd < 0 && std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
        if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
        execvp(program, argv.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Waits until a window manager has announced itself on the display.
bool waitForWindowManager(const std::string& display) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
        bool found = false;
        if (xcb_connection_has_error(c) == 0) {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            const char name[] = "_NET_SUPPORTING_WM_CHECK";
            xcb_intern_atom_reply_t* atom =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
            if (atom != nullptr && atom->atom != XCB_NONE) {
                xcb_get_property_reply_t* p = xcb_get_property_reply(
                    c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
                found = p != nullptr && xcb_get_property_value_length(p) > 0;
                free(p);
            }
            free(atom);
        }
        xcb_disconnect(c);
        if (found) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no server.
    for (int k = 1; k < argc; ++k)
        if (std::string(argv[k]) == "--gtest_list_tests") return RUN_ALL_TESTS();

    int pipeFd[2];
    if (pipe(pipeFd) != 0) return 2;
    const std::string fd = std::to_string(pipeFd[1]);
    const pid_t xvfb = start(
        "Xvfb", {"-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, pipeFd[1]);
    close(pipeFd[1]);
    char number[16] = {};
    const ssize_t got = read(pipeFd[0], number, sizeof number - 1);
    close(pipeFd[0]);
    if (got <= 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        stop(xvfb);
        return 2;
    }
    const std::string display = ":" + std::to_string(std::atoi(number));
    setenv("DISPLAY", display.c_str(), 1);
    const pid_t openbox = start("openbox", {});
    if (!waitForWindowManager(display)) {
        std::fprintf(stderr, "openbox did not start on %s\n", display.c_str());
        stop(openbox);
        stop(xvfb);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationDisplayName(QStringLiteral("Quillory"));
        result = RUN_ALL_TESTS();
    }
    stop(openbox);
    stop(xvfb);
    return result;
}
