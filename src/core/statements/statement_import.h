#pragma once

#include "core/model/currency.h"
#include "core/model/enumerations.h"
#include "core/platform/progress.h"
#include "core/platform/result.h"
#include "core/statements/imported_lines.h"
#include "core/statements/statement_line.h"
#include "core/statements/statement_rules.h"

#include <string>
#include <vector>

namespace pl {

class TCalculatorData;

// One journal item a statement line is to become: the property (by title), the journal
// type and the part of the line's amount it takes (signed as the bank signs it).
struct TLineAssignment {
    std::string Property;
    TJournalItemType Type = 0;
    Currency Amount;
    // The rule that proposed it; -1 when none did (set or changed by hand).
    int Rule = -1;

    bool Assigned() const { return !Property.empty() && Type != 0; }
};

// A statement line under review: its key, whether it was imported before, whether it
// is to be imported, and the journal items it becomes (one, or several for a split
// line; their amounts add up to the line's).
struct TReviewLine {
    TStatementLine Line;
    std::string Key;
    bool Duplicate = false;
    bool Chosen = false;
    std::vector<TLineAssignment> Items;

    // Whether every item has a property and a type.
    bool Assigned() const;
    // Whether the items add up to the line's amount.
    bool Balanced() const;
};

// The amount a journal item of type records for money moving by statementAmount:
// receipts and values (purchase and sale 303, 308, 309, income 321-323, loan and equity
// amounts and balances 801, 804, 811, 814, cash 821) take it as it is; every cost and
// repayment type takes money going out as a positive amount.
Currency JournalAmount(TJournalItemType type, Currency statementAmount);

// The review of a statement: each line keyed (StatementLineKeys), marked a duplicate
// when the record holds its key, and proposed by the first matching rule. A line with
// split parts gets one item per part, each proposed by the rule matching the part's
// category and memo, else by the line's own rule. A line is chosen when it is no
// duplicate and every item is assigned. progress is told every 1,000 lines; the review
// is made whole whatever it answers.
std::vector<TReviewLine> ReviewStatement(const TStatement& statement, const TStatementRules& rules,
    const TImportedLines& record, const TProgress& progress = {});

// Splits item index of line in two: the item keeps amount, a new item right after it
// (same property and type, no rule) takes the rest. Returns false, changing nothing,
// when index is not an item or amount is 0 or the whole of the item.
bool SplitReviewItem(TReviewLine& line, size_t index, Currency amount);

// The rule that would have proposed item index of line as it now stands: the line's
// description (folded) as the text, the line's account and the way its money goes,
// and the item's property and type.
TStatementRule RuleFromReviewItem(const TReviewLine& line, size_t index);

// The journal amount of the chosen items per property and type, in order of property
// title then type.
struct TImportTotal {
    std::string Property;
    TJournalItemType Type = 0;
    Currency Amount;
    int Items = 0;
};
std::vector<TImportTotal> ImportTotals(const std::vector<TReviewLine>& lines);

// What an import did.
struct TImportOutcome {
    int Lines = 0;
    int Items = 0;
};

// Adds the chosen lines to the current-year journals of properties (found by title),
// one journal item per assignment, dated as the line, described as the line and with
// the journal amount of its type, and adds their keys to record. Everything is checked
// before anything changes: a chosen line that is a duplicate, not fully assigned, whose
// items do not add up to it, or that names a property properties does not hold fails
// with "line N: REASON" (N the statement line) and nothing is touched. Each property's
// journal notifies once.
Result<TImportOutcome> ApplyStatementLines(
    const std::vector<TReviewLine>& lines, const std::vector<TCalculatorData*>& properties, TImportedLines& record);

} // namespace pl
