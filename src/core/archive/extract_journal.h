#pragma once

#include "core/platform/result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pl {

// The journal of a staged extraction into the program folder (an update's zip), so a
// kill half-way through the moves into place never leaves the program half old and
// half new: CompleteInterruptedExtraction finishes it at the next run of the main
// program, the backup utility or the updater, before anything else touches the folder.

// The journal's file, directly in the program folder.
inline constexpr const char* kExtractJournalName = ".extract-journal";

// Writes the journal of one extraction as it goes. Paths are kept relative to the
// program folder (the journal's own folder), so a folder that was moved in between
// still finishes. Every write is atomic: the journal names either the staging alone
// (the unpacking has not finished: the next run removes the staging) or the staging
// and every file to move (the staged set is complete and checked: the next run moves
// what is still staged into place).
class TExtractJournal {
public:
    // Nothing is recorded for an empty journalFile (an extraction of another kind).
    // The journal goes when this ends, unless its moves began and did not end.
    explicit TExtractJournal(std::string journalFile);
    ~TExtractJournal();
    TExtractJournal(const TExtractJournal&) = delete;
    TExtractJournal& operator=(const TExtractJournal&) = delete;

    // Records that staging, inside target, is being filled.
    Status Staging(const std::filesystem::path& staging, const std::filesystem::path& target);

    // Records that every file of files (relative parts below target, each already
    // staged) is to be moved into place: from here on a kill is finished forward.
    Status Moving(const std::vector<std::vector<std::string>>& files);

    // The moves are done: the journal goes.
    void Done();

private:
    Status write(bool moving, const std::vector<std::vector<std::string>>& files);

    std::string m_file;
    bool m_moving = false; // the moves began and have not ended
    std::filesystem::path m_staging; // relative to the journal's folder
    std::filesystem::path m_target;
};

// Finishes what an extraction killed half-way left in appFolder, with the program
// folder's lock held: a journal whose files were to be moved has every file still
// staged moved into place (replacing the old one); a journal of an unfinished
// unpacking has its staging removed. Then the journal goes, and so do staging folders
// (".extract-" and six characters) that an extraction killed before it wrote its
// journal left directly in appFolder or in one of its folders. A journal naming
// anything outside appFolder, or that does not read, is removed without acting on it.
// Links are never followed. Fails (with the reason) when a file could not be put in
// place; the journal then stays for the next run.
Status CompleteInterruptedExtraction(const std::string& appFolder);

} // namespace pl
