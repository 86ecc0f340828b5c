/*
 * Loads benchmark inputs from the directory TESSVANE_BENCH_INPUTS names and reads memory figures
 * from the process's /proc status file.
 */
#include "bench/bench_inputs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace tessvane::bench {

ByteBuffer benchInput(std::string_view fileName) {
    const std::string path = std::string(TESSVANE_BENCH_INPUTS) + "/" + std::string(fileName);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "missing benchmark input %s: run bench/make_inputs.sh first\n", path.c_str());
        std::exit(2);
    }
    return ByteBuffer(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

namespace {

long statusKib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Matches the field as a prefix of the line. stol skips the padding after the colon and
        // stops before the " kB" unit.
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(field.size()));
        }
    }
    // Reached when the file cannot be opened or lacks the field.
    return 0;
}

}  // namespace

long residentKib() { return statusKib("VmRSS:"); }

long peakResidentKib() { return statusKib("VmHWM:"); }

void resetPeakResident() {
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        // Writing 5 here resets the peak that VmHWM reports. If the file cannot be opened, the
        // peak is left as it was.
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

}  // namespace tessvane::bench
