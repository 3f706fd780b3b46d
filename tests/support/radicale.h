// A Radicale CalDAV server of the test's own on 127.0.0.1 and a free port, with one user in a
// plain htpasswd file and its storage in the test's temporary folder. Stopped with the object.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/tempfolder.h"

namespace quillory::testing {

inline bool radicaleinstalled() {
    return std::system("command -v radicale >/dev/null 2>&1") == 0;
}

// The Python that Radicale is installed for: the interpreter of its program's first line.
inline std::string radicalepython() {
    FILE* pipe = popen("head -n 1 \"$(command -v radicale)\"", "r");
    char line[512] = {};
    if (pipe) {
        if (!std::fgets(line, sizeof line, pipe)) line[0] = 0;
        pclose(pipe);
    }
    std::string text = line;
    if (!text.starts_with("#!")) return "python3";
    text = text.substr(2, text.find_first_of(" \n") - 2);
    return text.empty() ? "python3" : text;
}

class RadicaleServer {
public:
    static constexpr const char* user = "anna";
    static constexpr const char* password = "s3cret pass";

    explicit RadicaleServer(const TempFolder& temp) : temp_(temp) {
        port_ = freePort();
        writeBytes(temp / "radicale.users", std::string(user) + ":" + password + "\n");
        writeBytes(
            temp / "radicale.conf",
            "[server]\nhosts = 127.0.0.1:" + std::to_string(port_) +
                "\n[auth]\ntype = htpasswd\nhtpasswd_filename = " + (temp / "radicale.users").string() +
                "\nhtpasswd_encryption = plain\ndelay = 0\n[rights]\ntype = owner_only\n"
                "[storage]\nfilesystem_folder = " +
                (temp / "radicale-storage").string() + "\n[logging]\nlevel = error\n");
    }
    ~RadicaleServer() { stop(); }
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    // Starts the server and waits until it takes connections; false when it did not within ten seconds.
    bool start() {
        stop();
        const std::string config = (temp_ / "radicale.conf").string(), python = radicalepython();
        pid_ = fork();
        if (pid_ == 0) {
            execlp(python.c_str(), python.c_str(), QUILLORY_RADICALE_SCRIPT, config.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        return listening(pid_, port_);
    }
    // Ends the server at once, as a crash or a lost network would.
    void stop() { stopServer(pid_); }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string collection() const { return base() + user + "/reminders/"; }

    // A port no one listens on now, and whether one takes connections (for the other servers too).
    static int freePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        close(s);
        return ntohs(address.sin_port);
    }
    static bool accepts(int port) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(s);
        return ok;
    }
    // Waits up to 10 s for a server process just started to take connections on port; false (and
    // pid -1) when it ended first.
    static bool listening(pid_t& pid, int port) {
        for (int k = 0; k < 400; ++k) {
            if (accepts(port)) return true;
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
    // Ends a server process at once, as a crash or a lost network would.
    static void stopServer(pid_t& pid) {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    const TempFolder& temp_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace quillory::testing
