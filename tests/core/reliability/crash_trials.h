#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "save_paths.h"

namespace pl::test {

// What the files looked like after each trial of one save path.
struct TCrashTrialCounts {
    std::string path;
    int trials = 0;
    // Killed before anything was replaced: the file and its ".bak" as they were.
    int before = 0;
    // Killed after the ".bak" copy was made, before the file was replaced.
    int backupMade = 0;
    // Killed after the file was replaced, before the save returned.
    int replaced = 0;
    // The save returned before the kill.
    int finished = 0;
    // Trials after which temporary files stayed that no start removes (saves to
    // files the user places anywhere, see TSavePath::startRemovesTemporaries).
    int leftBehind = 0;
    // Size of the file the save writes.
    size_t fileBytes = 0;
    // How long one save takes here; kills land within 1.25 times this after the save starts.
    double saveMilliseconds = 0;
    // One text per trial that left anything else.
    std::vector<std::string> problems;
};

// Runs `trials` saves of path, each in a child process killed with SIGKILL at a random
// moment of its save, in a fresh folder below the system's temporary folder. After
// each kill the file must be the old or the new version (byte for byte, or by
// TSavePath::content), the ".bak" the one that goes with it, the file must open as at
// the next start, and that start must leave no temporary file behind.
TCrashTrialCounts runCrashTrials(const TSavePath& path, int trials, uint32_t seed);

} // namespace pl::test
