/*
 * Builds the tax-time tables (rental schedule, depreciation, capital gain) from calculated
 * schedules, using local cell makers that call FormatFloat without a locale argument instead of
 * going through TShownCells. Each builder pushes a bold header row, then one row per line of its
 * schedule, with totals in bold. ReportTableCsv flattens any such table to comma-separated text
 * through AppendCsvField, writing each cell's kept value rather than its shown text.
 */
#include "core/reports/tax_time_report.h"

#include "core/model/number_format.h"
#include "core/reports/report_text.h"

namespace pl {

namespace {

TReportCell text(const std::string& value, bool bold = false)
{
    TReportCell cell;
    cell.Kind = TReportKind::Text;
    cell.Text = value;
    cell.Bold = bold;
    return cell;
}

// Money always shows two decimals and is marked red below zero, whatever the caller asks.
TReportCell money(Currency value, bool bold = false)
{
    TReportCell cell;
    cell.Kind = TReportKind::Money;
    cell.Value = value;
    cell.Text = FormatFloat(value, MoneyPattern(true));
    cell.Right = true;
    cell.Bold = bold;
    cell.Red = value < Currency();
    return cell;
}

TReportCell percent(Currency value)
{
    TReportCell cell;
    cell.Kind = TReportKind::Percent;
    cell.Value = value;
    cell.Text = FormatFloat(value, patterns::Percent);
    cell.Right = true;
    return cell;
}

TReportCell number(Currency value, std::string_view pattern)
{
    TReportCell cell;
    cell.Kind = TReportKind::Number;
    cell.Value = value;
    // The sheet pattern is "0", so a worksheet shows a whole number whatever pattern gives the
    // shown text.
    cell.Pattern.push_back('0');
    cell.Text = FormatFloat(value, pattern);
    cell.Right = true;
    return cell;
}

// A row of the schedule: the label, then a cell per property and the owner's total.
template <typename Cell>
TReportRow scheduleRow(const std::string& label, const std::vector<TRentalSchedule>& properties,
    const TRentalSchedule& total, bool bold, Cell cell)
{
    // With no properties the row holds only the label: neither property columns nor the total
    // column appear.
    TReportRow row { text(label, bold) };
    for (const TRentalSchedule& schedule : properties)
        row.push_back(cell(schedule, false));
    // The cell maker gets owner true only for the total column, so the lambdas pick owner amounts
    // there and full amounts for each property.
    if (!properties.empty())
        row.push_back(cell(total, true));
    return row;
}

} // namespace

TReportTable RentalScheduleTable(const std::vector<TRentalSchedule>& properties, const TRentalSchedule& total)
{
    TReportTable table;
    table.Name = "Rental schedule " + total.Year.Title;
    TReportRow header { text("Category", true) };
    // Amount columns are headed on the right, over their amounts.
    for (const TRentalSchedule& schedule : properties) {
        header.push_back(text(schedule.Title, true));
        header.back().Right = true;
    }
    if (!properties.empty()) {
        header.push_back(text("Owner's total", true));
        header.back().Right = true;
    }
    table.Rows.push_back(header);

    // Rows follow total.Lines, so a category that only some properties have still gets a row; the
    // others show zero in it.
    for (size_t i = 0; i < total.Lines.size(); ++i) {
        const TScheduleLine& line = total.Lines[i];
        table.Rows.push_back(
            scheduleRow(line.Category, properties, total, false, [&](const TRentalSchedule& s, bool owner) {
                const TScheduleLine* own = s.Line(line.Category);
                // A property without this category shows 0.00, not an empty cell.
                return money(own ? (owner ? own->OwnerAmount : own->Amount) : Currency());
            }));
        // Total income goes right after the last line of a run of income lines. With Income,
        // Income, Deduction it follows the line at index 1; with no income lines there is no such
        // row.
        const bool lastIncome = line.Kind == TTaxLineKind::Income
            && (i + 1 == total.Lines.size() || total.Lines[i + 1].Kind != TTaxLineKind::Income);
        if (lastIncome)
            table.Rows.push_back(scheduleRow("Total income", properties, total, true,
                [](const TRentalSchedule& s, bool owner) { return money(owner ? s.OwnerIncome : s.Income, true); }));
    }
    table.Rows.push_back(scheduleRow("Total deductions", properties, total, true,
        [](const TRentalSchedule& s, bool owner) { return money(owner ? s.OwnerDeductions : s.Deductions, true); }));
    table.Rows.push_back(scheduleRow("Net rent", properties, total, true,
        [](const TRentalSchedule& s, bool owner) { return money(owner ? s.OwnerNet : s.Net, true); }));
    // Shares are shown per property; the total column gets an Empty cell.
    TReportRow share { text("Owner's share") };
    for (const TRentalSchedule& schedule : properties)
        share.push_back(percent(schedule.OwnerShare));
    if (!properties.empty())
        share.push_back(TReportCell {});
    table.Rows.push_back(share);
    // The owner flag is ignored here: each property column shows its owner's net, and the total
    // column shows total.OwnerNet, the same figure as the total cell of Net rent.
    table.Rows.push_back(scheduleRow("Owner's net rent", properties, total, true,
        [](const TRentalSchedule& s, bool) { return money(s.OwnerNet, true); }));
    return table;
}

TReportTable DepreciationTable(const TDepreciationSchedule& schedule, const std::string& title)
{
    TReportTable table;
    table.Name = "Depreciation " + title;
    table.Rows.push_back({ text("Year", true), text("Item", true), text("Kind", true), text("Cost", true),
        text("Rate", true), text("Days held", true), text("Opening value", true), text("Deduction", true),
        text("Closing value", true), text("Note", true) });
    // Each year's item rows are followed by two bold total rows, Plant then Capital works. The
    // total sits in the Deduction column and every other cell but the first two is Empty.
    for (const TDepreciationYear& year : schedule.Years) {
        for (const TDepreciationLine& line : year.Lines)
            table.Rows.push_back({ text(year.Year.Title), text(line.Description), text(DepreciationKindText(line.Kind)),
                money(line.Cost), percent(line.Rate), number(Currency::fromUnits(line.DaysHeld), patterns::Whole),
                money(line.Opening), money(line.Deduction), money(line.Closing), text(line.Note) });
        table.Rows.push_back(
            { text(year.Year.Title, true), text("Plant", true), {}, {}, {}, {}, {}, money(year.Plant, true), {}, {} });
        table.Rows.push_back({ text(year.Year.Title, true), text("Capital works", true), {}, {}, {}, {}, {},
            money(year.CapitalWorks, true), {}, {} });
    }
    return table;
}

TReportTable CapitalGainTable(const TCapitalGain& g, const std::string& title)
{
    TReportTable table;
    table.Name = "Capital gain " + title;
    const auto row = [&](const std::string& label, TReportCell cell) { table.Rows.push_back({ text(label), cell }); };
    TReportCell acquired;
    acquired.Kind = TReportKind::Date;
    acquired.Date = g.Acquired;
    acquired.Text = dateToText(g.Acquired);
    row("Acquired", acquired);
    // Copying acquired keeps the Date kind; only the serial and its text change.
    TReportCell sold = acquired;
    sold.Date = g.SaleDate;
    sold.Text = dateToText(g.SaleDate);
    row("Sold", sold);
    row("Months held", number(Currency::fromUnits(g.MonthsHeld), patterns::Whole));
    for (const TCostBaseLine& line : g.CostBaseLines)
        row(line.Label, money(line.Amount));
    row("Cost base", money(g.CostBase, true));
    row("Less capital works claimed", money(g.CapitalWorksClaimed));
    row("Reduced cost base", money(g.ReducedCostBase, true));
    row("Sale price", money(g.SalePrice));
    // The label follows the sign of the gain: a value below zero reads "Capital loss".
    row(g.Gain < Currency() ? "Capital loss" : "Capital gain", money(g.Gain, true));
    row("Owner's share", percent(g.OwnerShare));
    row("Owner's gain", money(g.OwnerGain));
    // For example, DiscountMonths 12 gives "12 months" and 1 gives "1 month".
    const std::string months = std::to_string(g.DiscountMonths) + (g.DiscountMonths == 1 ? " month" : " months");
    // A positive CapitalLoss wins over Discounted when the discount row's label is chosen.
    if (g.CapitalLoss > Currency())
        row("Discount (none on a loss)", money(g.Discount));
    else if (g.Discounted)
        row("Discount (held more than " + months + ")", money(g.Discount));
    else
        row("Discount (held " + months + " or less)", money(g.Discount));
    row("Taxable gain", money(g.TaxableGain, true));
    row("Other taxable income", money(g.OtherIncome));
    row("Tax on the gain", money(g.Tax, true));
    row("Marginal rate", percent(g.MarginalRate));
    row("After-tax proceeds", money(g.AfterTaxProceeds, true));
    return table;
}

std::string ReportTableCsv(const TReportTable& table)
{
    std::string out;
    for (const TReportRow& row : table.Rows) {
        bool first = true;
        for (const TReportCell& cell : row) {
            // Commas go only between fields, so a row never ends with one.
            if (!first)
                out += ',';
            first = false;
            std::string field;
            // Money, percentages and numbers are written from their kept value with
            // patterns::TwoDecimals, so the symbols and separators of their shown text do not
            // reach the file. Dates are written again from their serial.
            switch (cell.Kind) {
            case TReportKind::Money:
            case TReportKind::Percent:
            case TReportKind::Number:
                field = FormatFloat(cell.Value, patterns::TwoDecimals);
                break;
            case TReportKind::Date:
                field = dateToText(cell.Date);
                break;
            // Text and Empty cells give their Text, so an Empty cell leaves an empty field and
            // keeps its comma.
            default:
                field = cell.Text;
            }
            AppendCsvField(out, field);
        }
        out += "\n";
    }
    return out;
}

} // namespace pl
