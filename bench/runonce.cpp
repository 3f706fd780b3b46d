// runonce: one process timed from its start to its end, for compare.py.
//
//   runonce OUTFILE PROGRAM [ARGS...]
//
// Runs PROGRAM with its standard output in OUTFILE (standard error discarded) and prints one line:
// wall, user and system time in microseconds, the peak resident memory in KiB and the exit status.
// The peak memory of a child counts what it inherited at the fork, so the children are started from
// this small, statically linked program rather than from the Python that drives the runs.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

long long microseconds(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
}

long long now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Usage: runonce OUTFILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const long long start = now();
    const pid_t child = fork();
    if (child == 0) {
        // As a shell's redirection does: the output file is emptied by the child, inside the time taken,
        // as the programs timed empty the files they write themselves.
        const int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        if (out < 0 || null < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (child < 0) {
        std::perror("runonce");
        return 2;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("runonce");
        return 2;
    }
    const long long wall = now() - start;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%lld %lld %lld %ld %d\n", wall, microseconds(usage.ru_utime), microseconds(usage.ru_stime),
                usage.ru_maxrss, code);
    return 0;
}
