#pragma once

namespace pl {

// Files among the data folders that belong to the installation rather than to its
// data: a restore keeps the installation's own instead of taking the archive's.

// The record of the last update information the updater accepted, below the program
// folder.
inline constexpr const char* kAcceptedManifestFile = "conf/manifest-stamp.txt";

} // namespace pl
