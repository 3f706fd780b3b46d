// A Xandikos CalDAV server of the test's own on 127.0.0.1 and a free port, with its default
// calendar (user/calendars/calendar/) in the test's temporary folder. No login: it takes any.
// Stopped with the object.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/radicale.h"
#include "support/tempfolder.h"

namespace quillory::testing {

inline bool xandikosinstalled() {
    return std::system("command -v xandikos >/dev/null 2>&1") == 0;
}

class XandikosServer {
public:
    static constexpr const char* user = "anna";
    static constexpr const char* password = "any";

    explicit XandikosServer(const TempFolder& temp) : temp_(temp) {}
    ~XandikosServer() { stop(); }
    XandikosServer(const XandikosServer&) = delete;
    XandikosServer& operator=(const XandikosServer&) = delete;

    // Starts the server and waits until its calendar answers; false when it did not within ten seconds.
    bool start() {
        stop();
        port_ = RadicaleServer::freePort();
        const std::string folder = (temp_ / "xandikos").string(), port = std::to_string(port_);
        pid_ = fork();
        if (pid_ == 0) {
            // Its log goes nowhere: the tests say what went wrong.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execlp("xandikos", "xandikos", "--defaults", "-d", folder.c_str(), "-p", port.c_str(), "-l",
                   "127.0.0.1", static_cast<char*>(nullptr));
            _exit(127);
        }
        return RadicaleServer::listening(pid_, port_);
    }
    void stop() { RadicaleServer::stopServer(pid_); }
    std::string collection() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/user/calendars/calendar/";
    }
    // Its calendar is there from the start.
    bool makesItsCalendar() const { return true; }

private:
    const TempFolder& temp_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace quillory::testing
