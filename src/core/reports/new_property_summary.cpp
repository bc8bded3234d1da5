/*
 * Writes the property wizard's closing summary as plain text lines taken from a TCalculatorData.
 * NewPropertySummary reads the title, the property details and the budget in a fixed order. It
 * adds a line only for a figure that is not zero, so the order is fixed but the number of lines
 * varies. Helpers flatten a multi-line street, join the non-empty address parts and describe a
 * loan with its optional repayment.
 */
#include "core/reports/new_property_summary.h"

#include "core/model/enumerations.h"
#include "core/model/number_format.h"

#include <cctype>

namespace pl {

namespace {

std::string money(Currency value, const std::string& symbol)
{
    return FormatMoney(value, symbol, true);
}

// A street typed over several lines, on one line.
std::string oneLine(const std::string& text)
{
    std::string line;
    // A break seen before any text is dropped. A run of breaks such as "\r\n" becomes a single ",
    // ", and a trailing break adds nothing. For example, "1 High St\r\nUnit 2\n" becomes "1 High
    // St, Unit 2".
    bool pendingBreak = false;
    for (char ch : text) {
        if (ch == '\r' || ch == '\n') {
            pendingBreak = !line.empty();
            continue;
        }
        if (pendingBreak) {
            line += ", ";
            pendingBreak = false;
        }
        line.push_back(ch);
    }
    return line;
}

// Skips empty parts, so no doubled commas appear. For example, { "", "Perth", "", "6000" } gives
// "Perth, 6000".
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

// Gives, for example, "Loan <amount> at 5.50% over 30 years (<repayment type>)". The amount is a
// whole-unit number, so it is converted with fromUnits before it is formatted.
std::string loanLine(const char* name, const TLoan& loan, const std::string& symbol)
{
    std::string line = std::string(name) + " " + money(Currency::fromUnits(loan.Amount()), symbol) + " at "
        + FormatFloat(loan.Rate(), "0.00") + "% over " + std::to_string(loan.Period()) + " years";
    // The repayment phrase is added only when a repayment is set.
    if (loan.Repayment() != Currency()) {
        // "Month" becomes "a month".
        std::string period = FrequencyText(loan.Frequency());
        for (char& ch : period)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        line += ", " + money(loan.Repayment(), symbol) + " a " + period;
    }
    return line + " (" + RepaymentTypeText(loan.RepaymentType()) + ")";
}

} // namespace

std::vector<std::string> NewPropertySummary(const TCalculatorData& property, const std::string& symbol)
{
    std::vector<std::string> lines;
    const TPropertyDetails& details = property.DemographicData().PropertyDetails();
    // Always the first line, even for an untitled property, so the summary is never empty.
    std::string title = property.Title().empty() ? "A property without a title" : "\"" + property.Title() + "\"";
    if (!details.PurchasingEntity().empty())
        title += ", bought by " + details.PurchasingEntity();
    lines.push_back(title);
    const TAddress& address = details.Address();
    // The "At" line appears only when some address part has text.
    if (const std::string where = joined(
            { oneLine(address.Street()), address.City(), address.State(), address.PostalCode(), address.Country() });
        !where.empty())
        lines.push_back("At " + where);

    const TBudgetData& budget = property.BudgetData();
    const TPropertyCost& costs = budget.PropertyCosts();
    // The deposit is named only when its effective amount is not zero. The balance's cost type
    // follows whenever a price is set.
    if (costs.PurchasePrice() != Currency()) {
        std::string line = "Purchase price " + money(costs.PurchasePrice(), symbol);
        if (costs.EffectiveDeposit() != Currency())
            line += ", deposit " + money(costs.EffectiveDeposit(), symbol) + " from "
                + CostTypeText(costs.Deposit().CostType());
        line += ", the balance from " + CostTypeText(costs.BalanceCostType());
        lines.push_back(line);
    }
    if (const Currency closing = budget.ClosingCosts().TotalClosingCosts(); closing != Currency())
        lines.push_back("Closing costs " + money(closing, symbol));
    const TRent& rent = budget.Rent();
    if (rent.WeeklyRent() != Currency())
        lines.push_back("Rent " + money(rent.WeeklyRent(), symbol) + " a week, let "
            + std::to_string(rent.ExpectedOccupancy()) + " weeks a year");
    // Loan amounts are whole numbers compared with 0, while the other figures are compared with a
    // zero Currency.
    if (budget.Loan().Amount() != 0)
        lines.push_back(loanLine("Loan", budget.Loan(), symbol));
    if (budget.Equity().Amount() != 0)
        lines.push_back(loanLine("Equity loan", budget.Equity(), symbol));
    if (budget.CashNeeded() != Currency())
        lines.push_back("Cash needed " + money(budget.CashNeeded(), symbol));
    if (const Currency ongoing = budget.OngoingCosts().TotalOngoingFull(); ongoing != Currency())
        lines.push_back(
            "Ongoing costs " + money(ongoing, symbol) + " a year, with the loan repayments and depreciation");
    return lines;
}

} // namespace pl
