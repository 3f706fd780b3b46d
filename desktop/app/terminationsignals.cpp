#include "desktop/app/terminationsignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cassert>
#include <cerrno>
#include <csignal>

namespace quillory {

namespace {

// The handler may only write to a descriptor: the number of the signal goes
// through a socket pair that the event loop watches.
int sockets[2] = {-1, -1};
constexpr int handled[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onSignal(int signalNumber) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(sockets[0], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    assert(sockets[0] < 0 && "one TerminationSignals per process");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return;
    ::fcntl(sockets[0], F_SETFL, ::fcntl(sockets[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(sockets[1], F_SETFL, ::fcntl(sockets[1], F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : handled) ::sigaction(s, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (sockets[0] < 0) return;
    for (const int s : handled) std::signal(s, SIG_DFL);
    delete notifier_;
    ::close(sockets[0]);
    ::close(sockets[1]);
    sockets[0] = sockets[1] = -1;
}

void TerminationSignals::readPending() {
    unsigned char byte = 0;
    while (::read(sockets[1], &byte, 1) == 1) emit received(byte);
}

}  // namespace quillory
