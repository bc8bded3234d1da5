#pragma once

#include "core/model/date.h"

#include <string>
#include <string_view>
#include <vector>

namespace pl {

// What a manifest item does once downloaded (the kind number of its line).
enum TUpdateKind : int {
    ukSaveFile = 0, // saved as the file
    ukRunProgram = 1, // saved, then offered to run
    ukUnzip = 2, // unpacked into the target folder
    ukReplaceFile = 3, // replaces the file (".zip" unpacks, ".exe" runs)
    ukExclusive = 4, // offered alone (".zip" unpacks, ".exe" runs, else nothing)
};

// One update item, as a manifest line describes it:
//   name=date;source-url;file;title;description;target-folder;kind
struct TVersionRec {
    std::string ItemName; // before the first "="; the key in conf/version.txt
    TDate ReleaseDate = 0; // 0 when unreadable
    std::string SourceURL; // the download address is SourceURL + ItemFile
    std::string ItemFile;
    std::string ItemTitle;
    std::string ItemDescription;
    std::string TargetFolder; // relative to the program folder; empty: "updates"
    int ItemKind = 0; // 0 when unreadable
};

// Reads "dd/mm/yyyy" (one or two digits for the day and month, four for the year, from
// 1900 on) as a date; 0 for anything else, two-digit years and impossible dates included.
TDate ParseUpdateDate(std::string_view text);

// The items of a manifest, one per line holding "=", in order. A byte order mark is
// skipped and line ends may be LF or CRLF; blank lines and lines without "=" are left
// out. Fields missing from the end of a line are empty. When a name occurs again
// (ignoring ASCII letter case), that line is read with the value of the first line of
// the name.
std::vector<TVersionRec> ParseManifest(std::string_view text);

// Whether two item names are the same item: equal ignoring ASCII letter case.
bool SameItemName(std::string_view a, std::string_view b);

} // namespace pl
