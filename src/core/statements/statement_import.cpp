/*
 * Turns a read statement into journal items in stages: ReviewStatement keys each line, flags
 * duplicates and lets the rules propose a property and type per item; edits go through
 * SplitReviewItem and RuleFromReviewItem; ImportTotals sums what would be booked;
 * ApplyStatementLines checks every chosen line, then writes the journals and records the keys. The
 * TImportedLines record is only read while reviewing and is written by a successful apply, which
 * checks it again so a line recorded after the review is still refused.
 */
#include "core/statements/statement_import.h"

#include "core/manage/actual_journal.h"
#include "core/model/calculator_data.h"
#include "core/statements/statement_text.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

namespace pl {

bool TReviewLine::Assigned() const
{
    // An empty item list counts as unassigned, so an item-less line can never pass as assigned.
    return !Items.empty()
        && std::all_of(Items.begin(), Items.end(), [](const TLineAssignment& item) { return item.Assigned(); });
}

bool TReviewLine::Balanced() const
{
    Currency sum;
    for (const TLineAssignment& item : Items)
        sum = sum + item.Amount;
    return sum == Line.Amount;
}

// The listed types keep the bank's sign; every other type negates it, so a -50 payment becomes a
// journal amount of 50.
Currency JournalAmount(TJournalItemType type, Currency statementAmount)
{
    switch (type) {
    case 303:
    case 308:
    case 309:
    case 321:
    case 322:
    case 323:
    case 801:
    case 804:
    case 811:
    case 814:
    case 821:
        return statementAmount;
    default:
        return -statementAmount;
    }
}

std::vector<TReviewLine> ReviewStatement(
    const TStatement& statement, const TStatementRules& rules, const TImportedLines& record, const TProgress& progress)
{
    const std::vector<std::string> keys = StatementLineKeys(statement);
    std::vector<TReviewLine> review;
    review.reserve(statement.Lines.size());
    // A key seen twice in one statement (a bank ID given twice) is imported once.
    std::unordered_set<std::string> seen;
    seen.reserve(statement.Lines.size());
    // A rule of -1 leaves Property and Type empty, so the item stays unassigned and its line
    // unchosen.
    const auto propose = [&](TLineAssignment& item, int rule) {
        item.Rule = rule;
        if (rule >= 0) {
            item.Property = rules.Rules()[static_cast<size_t>(rule)].Property;
            item.Type = rules.Rules()[static_cast<size_t>(rule)].Type;
        }
    };
    for (size_t k = 0; k < statement.Lines.size(); ++k) {
        if (k % 1000 == 0)
            (void)reportProgress(progress, k, statement.Lines.size()); // the review is made whole regardless
        const TStatementLine& line = statement.Lines[k];
        TReviewLine reviewed;
        reviewed.Line = line;
        reviewed.Key = keys[k];
        // A line is a duplicate when the record already holds its key or when an earlier line of
        // this statement had the same key; of repeats within the statement only the first can be
        // chosen.
        reviewed.Duplicate = record.Contains(keys[k]) || !seen.insert(keys[k]).second;
        const int lineRule = rules.Match(line.Description, line.Account, line.Amount);
        if (line.Parts.empty()) {
            TLineAssignment item;
            item.Amount = line.Amount;
            propose(item, lineRule);
            reviewed.Items.push_back(std::move(item));
        } else {
            for (const TStatementPart& part : line.Parts) {
                TLineAssignment item;
                item.Amount = part.Amount;
                const int partRule = rules.Match(part.Category + " " + part.Memo, line.Account, part.Amount);
                // A part with no matching rule of its own falls back to the whole line's rule.
                propose(item, partRule >= 0 ? partRule : lineRule);
                reviewed.Items.push_back(std::move(item));
            }
        }
        reviewed.Chosen = !reviewed.Duplicate && reviewed.Assigned();
        review.push_back(std::move(reviewed));
    }
    (void)reportProgress(progress, statement.Lines.size(), statement.Lines.size()); // as above
    return review;
}

bool SplitReviewItem(TReviewLine& line, size_t index, Currency amount)
{
    // Refuses a zero amount or one equal to the whole item, either of which would leave an empty
    // item; an amount larger than the item leaves a rest of the opposite sign.
    if (index >= line.Items.size() || amount == Currency() || amount == line.Items[index].Amount)
        return false;
    // For an item of 100 split at 30, the item becomes 30 and a copy with 70 and no rule is
    // inserted right after it.
    TLineAssignment rest = line.Items[index];
    rest.Amount = line.Items[index].Amount - amount;
    rest.Rule = -1;
    line.Items[index].Amount = amount;
    line.Items.insert(line.Items.begin() + static_cast<long>(index) + 1, std::move(rest));
    return true;
}

TStatementRule RuleFromReviewItem(const TReviewLine& line, size_t index)
{
    TStatementRule rule;
    rule.Contains = FoldDescription(line.Line.Description);
    rule.Account = line.Line.Account;
    // A negative line amount gives Out; zero or positive gives In.
    rule.Sign = line.Line.Amount < Currency() ? TRuleSign::Out : TRuleSign::In;
    if (index < line.Items.size()) {
        rule.Property = line.Items[index].Property;
        rule.Type = line.Items[index].Type;
    }
    return rule;
}

std::vector<TImportTotal> ImportTotals(const std::vector<TReviewLine>& lines)
{
    // Keyed by property title then type, so walking the map yields the promised order; unassigned
    // items of a chosen line are left out.
    std::map<std::pair<std::string, TJournalItemType>, TImportTotal> totals;
    for (const TReviewLine& line : lines) {
        if (!line.Chosen)
            continue;
        for (const TLineAssignment& item : line.Items) {
            if (!item.Assigned())
                continue;
            TImportTotal& total = totals[{ item.Property, item.Type }];
            total.Property = item.Property;
            total.Type = item.Type;
            total.Amount = total.Amount + JournalAmount(item.Type, item.Amount);
            ++total.Items;
        }
    }
    std::vector<TImportTotal> ordered;
    for (auto& [key, total] : totals)
        ordered.push_back(std::move(total));
    return ordered;
}

Result<TImportOutcome> ApplyStatementLines(
    const std::vector<TReviewLine>& lines, const std::vector<TCalculatorData*>& properties, TImportedLines& record)
{
    const auto fail = [](const TReviewLine& line, const std::string& reason) {
        return Result<TImportOutcome>::failure("line " + std::to_string(line.Line.SourceLine) + ": " + reason);
    };
    // Linear search by title; null entries are passed over and the first property with the title
    // wins.
    const auto find = [&](const std::string& title) -> TCalculatorData* {
        for (TCalculatorData* property : properties)
            if (property && property->Title() == title)
                return property;
        return nullptr;
    };
    // Every line is checked before the first journal changes, so a refused import
    // leaves every journal as it was.
    std::map<TCalculatorData*, std::vector<TJournalEntry>> entries;
    std::vector<TCalculatorData*> order;
    TImportOutcome outcome;
    for (const TReviewLine& line : lines) {
        if (!line.Chosen)
            continue;
        // The record is checked again here, so a line recorded since the review is refused too.
        if (line.Duplicate || record.Contains(line.Key))
            return fail(line, "the line was imported before");
        if (!line.Assigned())
            return fail(line, "the line has no property or no journal type");
        if (!line.Balanced())
            return fail(line, "its items do not add up to the line's amount");
        for (const TLineAssignment& item : line.Items) {
            TCalculatorData* property = find(item.Property);
            if (!property)
                return fail(line, "the portfolio has no property \"" + item.Property + "\"");
            // order keeps each property at its first use, so journals are written in the order the
            // lines name them, not in pointer order.
            if (!entries.count(property))
                order.push_back(property);
            entries[property].push_back(
                { item.Type, line.Line.Date, JournalAmount(item.Type, item.Amount), line.Line.Description });
            ++outcome.Items;
        }
        ++outcome.Lines;
    }
    // Each property gets all its entries in a single AddJournalEntries call.
    for (TCalculatorData* property : order)
        (void)AddJournalEntries(property->ActualData(), entries[property]); // the journal owns the items
    // Keys are recorded only after every journal was written, one for each chosen line.
    for (const TReviewLine& line : lines)
        if (line.Chosen)
            record.Add(line.Key);
    return outcome;
}

} // namespace pl
