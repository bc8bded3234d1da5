#pragma once

#include "core/calc/repayment_split.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"
#include "core/platform/progress.h"
#include "core/platform/result.h"
#include "core/statements/imported_lines.h"
#include "core/statements/statement_line.h"
#include "core/statements/statement_rules.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pl {

class TCalculatorData;
class TJournalItem;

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
// is made whole whatever it answers. The statement's lines move into the review (pass a
// statement that is no longer needed with std::move to spare copying them).
std::vector<TReviewLine> ReviewStatement(
    TStatement statement, const TStatementRules& rules, const TImportedLines& record, const TProgress& progress = {});

// Splits item index of line in two: the item keeps amount, a new item right after it
// (same property and type, no rule) takes the rest. Returns false, changing nothing,
// when index is not an item or amount is 0 or the whole of the item.
bool SplitReviewItem(TReviewLine& line, size_t index, Currency amount);

// The split of item index of line by its property's loan schedule, as the journal
// dialog splits a repayment (SplitRepayment): the item must be a loan repayment (journal
// type 802 or 803 for the main loan, 812 or 813 for the equity loan) of money going out,
// for a property of properties (found by title). Fails with the text to show otherwise,
// or with SplitRepayment's reason.
Result<TRepaymentSplit> ScheduleSplitOfItem(
    const TReviewLine& line, size_t index, const std::vector<TCalculatorData*>& properties);

// Replaces item index of line by the split's interest item and principal item, in that
// order (same property, no rule, signed as the line's money; a part of 0 is kept so the
// split reads as a pair). Returns false, changing nothing, when index is not an item or
// the split's amount is not the journal amount of the item.
bool SplitReviewItemBySchedule(TReviewLine& line, size_t index, const TRepaymentSplit& split);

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
    // The keys the import added to the record, and the journal items it added per
    // property, so the import can be taken back (UndoStatementLines).
    std::vector<std::string> Keys;
    std::vector<std::pair<TCalculatorData*, std::vector<TJournalItem*>>> Added;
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

// Takes an import back: removes the journal items it added (each journal notifies
// once) and its keys from record, and empties outcome's lists.
void UndoStatementLines(TImportOutcome& outcome, TImportedLines& record);

// Saves an import ApplyStatementLines made so that no line is ever lost nor imported
// twice: savePortfolio writes the journals, then record is written to recordFile. When
// the portfolio is not written, the import is taken back (the file on disk is as it
// was). When the record is not written, the import is taken back and the portfolio
// written again without it; should that fail too, the journals in memory stay taken
// back, so the next save of the portfolio removes the lines from its file. Fails with
// the reason and what became of the import, in the user's words.
Status SaveStatementImport(TImportOutcome& outcome, TImportedLines& record, const std::string& recordFile,
    const std::function<Status()>& savePortfolio);

} // namespace pl
