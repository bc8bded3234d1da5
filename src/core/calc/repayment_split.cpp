#include "core/calc/repayment_split.h"

#include <cmath>
#include <string>

namespace pl {

std::optional<TScheduleLoan> RepaymentLoanOfType(TJournalItemType code)
{
    switch (code) {
    case 802:
    case 803:
        return slMain;
    case 812:
    case 813:
        return slEquity;
    default:
        return std::nullopt;
    }
}

Result<TRepaymentSplit> SplitRepayment(
    const TCalculatorData& property, TScheduleLoan which, TDate date, Currency amount)
{
    const std::string name = which == slEquity ? "equity loan" : "main loan";
    if (amount <= Currency())
        return Result<TRepaymentSplit>::failure("Type the amount repaid first: only an amount above 0 can be split.");
    Result<TLoanSchedule> schedule = ScheduleLoan(property, which);
    if (!schedule.ok())
        return Result<TRepaymentSplit>::failure(schedule.error());
    const std::vector<TLoanScheduleRow>& rows = schedule.value().Rows;
    if (rows.empty())
        return Result<TRepaymentSplit>::failure(
            "The " + name + " has no schedule: give it an amount, a term and a repayment frequency.");
    // A journal date may carry the time it was entered; the schedule's are whole days.
    const TDate day = std::floor(date);
    const TLoanScheduleRow* due = nullptr;
    for (const TLoanScheduleRow& row : rows) {
        if (row.Date > day)
            break;
        due = &row;
    }
    if (!due)
        return Result<TRepaymentSplit>::failure("The " + name + "'s first repayment is due on "
            + dateToText(rows.front().Date) + ": a repayment before it cannot be split by the schedule.");

    TRepaymentSplit split;
    split.Loan = which;
    split.Date = date;
    split.Due = due->Date;
    split.Number = due->Number;
    split.Amount = amount;
    split.Interest = std::min(due->Interest, amount);
    split.Principal = amount - split.Interest;
    split.InterestType = which == slEquity ? 812 : 802;
    split.PrincipalType = which == slEquity ? 813 : 803;
    return split;
}

} // namespace pl
