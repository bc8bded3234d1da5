#include "ui/widgets/pending_edits.h"

#include <algorithm>

namespace pl::ui {

namespace {

// Every live pending edit, in the order made. Only the user-interface thread makes,
// destroys and commits them.
std::vector<TPendingEdit*>& registry()
{
    static std::vector<TPendingEdit*> edits;
    return edits;
}

} // namespace

TPendingEdit::TPendingEdit()
{
    registry().push_back(this);
}

TPendingEdit::~TPendingEdit()
{
    std::vector<TPendingEdit*>& edits = registry();
    // Views are mostly torn down newest first: search from the back.
    const auto found = std::find(edits.rbegin(), edits.rend(), this);
    if (found != edits.rend())
        edits.erase(std::next(found).base());
}

std::vector<TRefusedEdit> CommitPendingEdits()
{
    std::vector<TRefusedEdit> refused;
    // A commit recomputes figures and may refresh (never create or destroy) other
    // fields; a copy of the list keeps the walk safe all the same.
    const std::vector<TPendingEdit*> edits = registry();
    for (TPendingEdit* edit : edits) {
        const std::vector<TPendingEdit*>& live = registry();
        if (std::find(live.begin(), live.end(), edit) != live.end())
            edit->CommitPending(refused);
    }
    return refused;
}

std::string DescribeRefusals(const std::vector<TRefusedEdit>& refused)
{
    std::string text;
    for (const TRefusedEdit& edit : refused) {
        if (!text.empty())
            text += "\r";
        text += edit.Field.empty() ? std::string("A field") : edit.Field;
        text += ": " + edit.Reason + ".";
    }
    return text;
}

} // namespace pl::ui
