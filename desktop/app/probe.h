#pragma once
#include <cstdio>
#include <cstdlib>
#include <ctime>
inline void probe(const char* what) {
    timespec c, m;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
    clock_gettime(CLOCK_MONOTONIC, &m);
    const char* t0 = std::getenv("T0");
    const double wall = (m.tv_sec * 1e9 + m.tv_nsec - (t0 ? std::atof(t0) : 0)) / 1e6;
    std::fprintf(stderr, "PROBE %s %.3f %.3f\n", what, c.tv_sec * 1e3 + c.tv_nsec / 1e6, wall);
}
