#pragma once

#include <string>

namespace pl::updater {

// The updater's own texts beside those of the core's update check.
inline constexpr const char* kTitle = "PLUpdater";
inline constexpr const char* kRunNow = "Do you wan't to run this update now?";

// What a program item that was not run says about where it went.
inline std::string SavedProgramText(const std::string& file)
{
    return "The downloaded update has been saved to\r\r" + file
        + "\r\rPlease make sure Proplens is not open when running this update manually";
}

} // namespace pl::updater
