#pragma once

#include "core/update/update_manifest.h"

#include <string>
#include <vector>

namespace pl {

class TInstalledDates;

// The items of a manifest to offer, in manifest order: those with a readable release
// date later than the installed one. A name is offered once (its first line). An
// offered item of kind 4 becomes the only offer and ends the scan.
std::vector<TVersionRec> SelectOfferedItems(const std::vector<TVersionRec>& manifest, const TInstalledDates& installed);

// The kind that decides how an item is applied: for kinds 3 and 4 the file's
// extension, ignoring case, decides (".zip" unpacks as kind 2, ".exe" runs as kind 1);
// every other kind stays as it is.
int EffectiveKind(int manifestKind, const std::string& itemFile);

// Whether an applied item gets its date recorded: every kind but a kind-4 program,
// which is offered again at the next check.
bool ShouldRecord(int manifestKind, int effectiveKind);

// The trusted comment an item's signature must carry: its manifest line's
// name=dd/mm/yyyy, so that the signature of one item or release fits no other.
std::string ItemTrustedComment(const TVersionRec& item);

} // namespace pl
