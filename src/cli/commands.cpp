/*
 * Lists every proplens-cli subcommand with its one-line summary, help text and run function, all
 * declared in commands.h and defined in each command's own file. The table is built on the first
 * call and kept for the rest of the run, so each later call returns the same vector. A command
 * that is not a row here cannot be listed or run through this table, even if its Run function and
 * help text exist.
 */
#include "cli/commands.h"

namespace pl::cli {

const std::vector<TCommand>& Commands()
{
    // Each row pairs a name with a summary, the help string and the run function; the row order is
    // the order Commands() returns.
    static const std::vector<TCommand> commands = {
        { "figures", "every figure of a portfolio file as JSON or CSV", FiguresHelp, RunFigures },
        { "duty", "the duty of a tax table for an amount", DutyHelp, RunDuty },
        { "resave", "load a portfolio file and write it back as the program saves it", ResaveHelp, RunResave },
        { "export", "export a property of a portfolio file as a package (.plp)", ExportHelp, RunExport },
        { "import", "import a property package (.plp) into a portfolio file", ImportHelp, RunImport },
        { "loan-repayments", "the loan repayments calculator for one or two loans", LoanRepaymentsHelp,
            RunLoanRepayments },
        { "quick", "the quick calculators and the keypad", QuickHelp, RunQuick },
        { "import-statement", "a bank statement proposed for, or added to, the actuals journals", ImportStatementHelp,
            RunImportStatement },
        { "copy-budget", "the journal items Copy Budget to Actual would make", CopyBudgetHelp, RunCopyBudget },
        { "table-bands", "the bands of a tax table and their base amounts", TableBandsHelp, RunTableBands },
        { "tax-benefit", "the tax benefit estimator and its share-out over portfolios", TaxBenefitHelp, RunTaxBenefit },
        { "global-settings", "apply settings to the properties of a portfolio file", GlobalSettingsHelp,
            RunGlobalSettings },
        { "rollover", "roll properties of a portfolio file over into a financial year", RolloverHelp, RunRollover },
        { "rollover-period", "the title and closing date of a financial year", RolloverPeriodHelp, RunRolloverPeriod },
        { "project", "the hold-period projection of a property and its stress test", ProjectHelp, RunProject },
        { "schedule", "every repayment of a property's main or equity loan", ScheduleHelp, RunSchedule },
        { "tax-year", "the rental schedule of a tax year, per property and in all", TaxYearHelp, RunTaxYear },
        { "depreciation", "a property's depreciation schedule, year by year", DepreciationHelp, RunDepreciation },
        { "cgt", "the capital gain of selling a property and its tax", CgtHelp, RunCgt },
        { "history", "the History page of a property, year by year", HistoryHelp, RunHistory },
        { "report", "the rows of a printed report (details, budget, actuals, performance, summary)", ReportHelp,
            RunReport },
        { "charts", "the charts of a property or of a portfolio file", ChartsHelp, RunCharts },
        { "summary", "the Home tab's master summary of a program folder", SummaryHelp, RunSummary },
        { "lookup", "the map and suburb statistics addresses of an address", LookupHelp, RunLookup },
        { "update-offer", "the updates a manifest offers to a program folder", UpdateOfferHelp, RunUpdateOffer },
    };
    // Returned by reference; the static vector lives until the program ends, so callers may keep
    // the reference.
    return commands;
}

} // namespace pl::cli
