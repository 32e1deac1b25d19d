#pragma once
// Processor time of this process so far (user and system), in seconds: what
// the wait benchmarks compare with the wall time of their wait.
#include <sys/resource.h>

namespace tekora::bench {

inline double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace tekora::bench
