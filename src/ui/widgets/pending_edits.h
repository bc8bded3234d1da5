#pragma once

#include <string>
#include <vector>

namespace pl::ui {

// A typed value that could not be written: the field it is in (its accessible name)
// and why it was refused (the reason quotes the text as typed).
struct TRefusedEdit {
    std::string Field;
    std::string Reason;
};

// Something on screen that can hold typed text not yet written to the model: a figure
// field, a record's text fields. Each registers itself for its lifetime, so one call
// writes every one of them before the program saves, prints, exports, closes or shows
// something else, whichever window or page holds the focus.
class TPendingEdit {
public:
    TPendingEdit();
    virtual ~TPendingEdit();
    TPendingEdit(const TPendingEdit&) = delete;
    TPendingEdit& operator=(const TPendingEdit&) = delete;

    // Writes what the user typed and has not been written yet; a typed text that cannot
    // be written stays on screen, marked, and is added to refused.
    virtual void CommitPending(std::vector<TRefusedEdit>& refused) = 0;
};

// Writes every pending edit of the program, in the order the fields were made.
// Returns the typed values that were refused (not written); empty when all went in.
std::vector<TRefusedEdit> CommitPendingEdits();

// The refused values as one message for the user, a line each: the field, what was
// typed and why it cannot be kept ("Depreciation: "abc" is not a number."). Empty for
// none.
std::string DescribeRefusals(const std::vector<TRefusedEdit>& refused);

} // namespace pl::ui
