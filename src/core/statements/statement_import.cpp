#include "core/statements/statement_import.h"

#include "core/manage/actual_journal.h"
#include "core/model/calculator_data.h"
#include "core/statements/statement_text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace pl {

bool TReviewLine::Assigned() const
{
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
    TStatement statement, const TStatementRules& rules, const TImportedLines& record, const TProgress& progress)
{
    std::vector<std::string> keys = StatementLineKeys(statement);
    std::vector<TReviewLine> review;
    // Reserved whole, so the keys in it stay where they are while it fills.
    review.reserve(statement.Lines.size());
    // A key seen twice in one statement (a bank ID given twice) is imported once.
    std::unordered_set<std::string_view> seen;
    seen.reserve(statement.Lines.size());
    const auto propose = [&](TLineAssignment& item, int rule) {
        item.Rule = rule;
        if (rule >= 0) {
            item.Property = rules.Rules()[static_cast<size_t>(rule)].Property;
            item.Type = rules.Rules()[static_cast<size_t>(rule)].Type;
        }
    };
    std::string partText;
    for (size_t k = 0; k < statement.Lines.size(); ++k) {
        if (k % 1000 == 0)
            (void)reportProgress(progress, k, statement.Lines.size()); // the review is made whole regardless
        TReviewLine& reviewed = review.emplace_back();
        reviewed.Line = std::move(statement.Lines[k]);
        reviewed.Key = std::move(keys[k]);
        reviewed.Duplicate = record.Contains(reviewed.Key) || !seen.insert(reviewed.Key).second;
        const TStatementLine& line = reviewed.Line;
        const int lineRule = rules.Match(line.Description, line.Account, line.Amount);
        if (line.Parts.empty()) {
            TLineAssignment& item = reviewed.Items.emplace_back();
            item.Amount = line.Amount;
            propose(item, lineRule);
        } else {
            reviewed.Items.reserve(line.Parts.size());
            for (const TStatementPart& part : line.Parts) {
                TLineAssignment& item = reviewed.Items.emplace_back();
                item.Amount = part.Amount;
                partText.assign(part.Category).append(" ").append(part.Memo);
                const int partRule = rules.Match(partText, line.Account, part.Amount);
                propose(item, partRule >= 0 ? partRule : lineRule);
            }
        }
        reviewed.Chosen = !reviewed.Duplicate && reviewed.Assigned();
    }
    (void)reportProgress(progress, statement.Lines.size(), statement.Lines.size()); // as above
    return review;
}

bool SplitReviewItem(TReviewLine& line, size_t index, Currency amount)
{
    if (index >= line.Items.size() || amount == Currency() || amount == line.Items[index].Amount)
        return false;
    TLineAssignment rest = line.Items[index];
    rest.Amount = line.Items[index].Amount - amount;
    rest.Rule = -1;
    line.Items[index].Amount = amount;
    line.Items.insert(line.Items.begin() + static_cast<long>(index) + 1, std::move(rest));
    return true;
}

Result<TRepaymentSplit> ScheduleSplitOfItem(
    const TReviewLine& line, size_t index, const std::vector<TCalculatorData*>& properties)
{
    using TSplit = Result<TRepaymentSplit>;
    if (index >= line.Items.size())
        return TSplit::failure("Choose the line to split first.");
    const TLineAssignment& item = line.Items[index];
    const std::optional<TScheduleLoan> loan = RepaymentLoanOfType(item.Type);
    if (!loan)
        return TSplit::failure("Only a loan repayment (journal type 802, 803, 812 or 813) can be split by the "
                               "loan schedule: choose the type first.");
    if (JournalAmount(item.Type, item.Amount) <= Currency())
        return TSplit::failure("Only money paid towards the loan can be split by the loan schedule.");
    for (const TCalculatorData* property : properties)
        if (property && property->Title() == item.Property)
            return SplitRepayment(*property, *loan, line.Line.Date, JournalAmount(item.Type, item.Amount));
    return TSplit::failure("Choose the property whose loan was repaid first.");
}

bool SplitReviewItemBySchedule(TReviewLine& line, size_t index, const TRepaymentSplit& split)
{
    if (index >= line.Items.size() || JournalAmount(line.Items[index].Type, line.Items[index].Amount) != split.Amount)
        return false;
    TLineAssignment interest = line.Items[index];
    interest.Type = split.InterestType;
    interest.Amount = -split.Interest; // money out, as the bank signs it
    interest.Rule = -1;
    TLineAssignment principal = interest;
    principal.Type = split.PrincipalType;
    principal.Amount = -split.Principal;
    line.Items[index] = std::move(interest);
    line.Items.insert(line.Items.begin() + static_cast<long>(index) + 1, std::move(principal));
    return true;
}

TStatementRule RuleFromReviewItem(const TReviewLine& line, size_t index)
{
    TStatementRule rule;
    rule.Contains = FoldDescription(line.Line.Description);
    rule.Account = line.Line.Account;
    rule.Sign = line.Line.Amount < Currency() ? TRuleSign::Out : TRuleSign::In;
    if (index < line.Items.size()) {
        rule.Property = line.Items[index].Property;
        rule.Type = line.Items[index].Type;
    }
    return rule;
}

std::vector<TImportTotal> ImportTotals(const std::vector<TReviewLine>& lines)
{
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
    // The first property of each title, found once per title rather than per item.
    std::unordered_map<std::string_view, TCalculatorData*> byTitle;
    byTitle.reserve(properties.size());
    for (TCalculatorData* property : properties)
        if (property)
            byTitle.emplace(property->Title(), property);
    const auto find = [&](const std::string& title) -> TCalculatorData* {
        const auto found = byTitle.find(title);
        return found == byTitle.end() ? nullptr : found->second;
    };
    // Every line is checked before the first journal changes, so a refused import
    // leaves every journal as it was.
    std::map<TCalculatorData*, std::vector<TJournalEntry>> entries;
    std::vector<TCalculatorData*> order;
    TImportOutcome outcome;
    for (const TReviewLine& line : lines) {
        if (!line.Chosen)
            continue;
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
            if (!entries.count(property))
                order.push_back(property);
            entries[property].push_back(
                { item.Type, line.Line.Date, JournalAmount(item.Type, item.Amount), line.Line.Description });
            ++outcome.Items;
        }
        ++outcome.Lines;
    }
    for (TCalculatorData* property : order)
        outcome.Added.emplace_back(property, AddJournalEntries(property->ActualData(), entries[property]));
    for (const TReviewLine& line : lines)
        if (line.Chosen) {
            record.Add(line.Key);
            outcome.Keys.push_back(line.Key);
        }
    return outcome;
}

void UndoStatementLines(TImportOutcome& outcome, TImportedLines& record)
{
    for (auto& [property, items] : outcome.Added)
        DeleteJournalEntries(property->ActualData(), items);
    for (const std::string& key : outcome.Keys)
        record.Remove(key);
    outcome.Added.clear();
    outcome.Keys.clear();
}

Status SaveStatementImport(TImportOutcome& outcome, TImportedLines& record, const std::string& recordFile,
    const std::function<Status()>& savePortfolio)
{
    if (const Status saved = savePortfolio(); !saved) {
        UndoStatementLines(outcome, record);
        return Status::failure(saved.error()
            + "\n\nNothing was imported: the journals are as they were before the import. Import again once "
              "the portfolio can be saved.");
    }
    const Status kept = record.Save(recordFile);
    if (kept)
        return Status();
    UndoStatementLines(outcome, record);
    if (const Status resaved = savePortfolio(); !resaved)
        return Status::failure(kept.error() + "\n\nThe record of imported lines could not be written, so the "
            + "import was taken back, but the portfolio could not be saved without it either (" + resaved.error()
            + "). Save the portfolio once it can be written: that removes the lines from its file, so none is "
              "imported twice.");
    return Status::failure(kept.error()
        + "\n\nThe record of imported lines could not be written, so the import was taken back and the "
          "portfolio saved as it was before. Import again once the record can be written.");
}

} // namespace pl
