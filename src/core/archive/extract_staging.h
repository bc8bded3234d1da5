#pragma once

#include "core/platform/result.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace pl {

// A private folder inside an extraction's target where a cabinet is unpacked before
// anything reaches the target itself. Files go in by their relative parts, already
// checked to be safe names; once all are in, they are moved into the target. The
// folder and whatever is still in it are removed when the staging ends.
//
// Nothing is written through a symbolic link: a link among the folders on the way to
// a destination refuses the move, and a link at the destination itself is replaced,
// not followed.
class TExtractStaging {
public:
    TExtractStaging() = default;
    ~TExtractStaging();
    TExtractStaging(const TExtractStaging&) = delete;
    TExtractStaging& operator=(const TExtractStaging&) = delete;

    // Creates the target folder (with missing parents) and the staging folder in it.
    Status create(const std::filesystem::path& target);

    // Takes over the existing staging folder staging of target that an extraction
    // killed half-way left, to move what it holds into place; it is removed when the
    // staging ends. Fails when either is not a folder (a link is not one).
    Status adopt(const std::filesystem::path& target, const std::filesystem::path& staging);

    // Keeps the staging folder when the staging ends (for a journal that will finish
    // its moves) and returns it.
    std::filesystem::path release() { return std::exchange(m_staging, {}); }

    // The staging folder (empty before create or adopt).
    const std::filesystem::path& folder() const { return m_staging; }

    // The staging path for a file, with its folders created; an earlier file of the same
    // name is removed.
    Result<std::filesystem::path> prepare(const std::vector<std::string>& parts);

    // Checks, before anything moves, that the file can go to its place in the target:
    // no folder on the way is a link or a file, and the place is not a folder.
    Status checkDestination(const std::vector<std::string>& parts) const;

    // Moves the staged file into the target, creating missing folders on the way and
    // replacing a file (or link) already there. Each move is one rename, made through
    // fileSystem() (so tests can end the process after any of them).
    Status moveIntoPlace(const std::vector<std::string>& parts) const;

private:
    std::filesystem::path m_target;
    std::filesystem::path m_staging;
};

} // namespace pl
