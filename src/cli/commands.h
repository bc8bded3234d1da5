/*
 * Declares the shape of one proplens-cli subcommand and, for each command, its run function and
 * help text, which commands.cpp gathers into the table that Commands() returns. Each run function
 * takes the arguments meant for its command and returns a TCommandResult carrying the exit code
 * together with either the output or the error text. Adding a command needs its run function and
 * help declared here, both defined in its own file, and a row in that table.
 */
#pragma once

#include "cli/cli_args.h"

#include <string>
#include <vector>

namespace pl::cli {

// One subcommand of proplens-cli.
struct TCommand {
    // The word that names the command, such as "cgt".
    const char* Name;
    // One line for the command list.
    const char* Summary;
    // The text of "COMMAND --help".
    const char* Help;
    // A plain function pointer, so every entry can be a constant row of the static table; it gets
    // the command's own arguments.
    TCommandResult (*Run)(const std::vector<std::string>& args);
};

// Every command, in the order of the usage text.
const std::vector<TCommand>& Commands();

// The order of these declarations does not matter; the listing order comes from the table in
// Commands().
TCommandResult RunDuty(const std::vector<std::string>& args);
TCommandResult RunFigures(const std::vector<std::string>& args);
TCommandResult RunResave(const std::vector<std::string>& args);
TCommandResult RunExport(const std::vector<std::string>& args);
TCommandResult RunImport(const std::vector<std::string>& args);
TCommandResult RunLoanRepayments(const std::vector<std::string>& args);
TCommandResult RunQuick(const std::vector<std::string>& args);
TCommandResult RunCopyBudget(const std::vector<std::string>& args);
TCommandResult RunHistory(const std::vector<std::string>& args);
TCommandResult RunReport(const std::vector<std::string>& args);
TCommandResult RunCharts(const std::vector<std::string>& args);
TCommandResult RunTableBands(const std::vector<std::string>& args);
TCommandResult RunTaxBenefit(const std::vector<std::string>& args);
TCommandResult RunGlobalSettings(const std::vector<std::string>& args);
TCommandResult RunRollover(const std::vector<std::string>& args);
TCommandResult RunRolloverPeriod(const std::vector<std::string>& args);
TCommandResult RunProject(const std::vector<std::string>& args);
TCommandResult RunSummary(const std::vector<std::string>& args);
TCommandResult RunLookup(const std::vector<std::string>& args);
TCommandResult RunUpdateOffer(const std::vector<std::string>& args);
TCommandResult RunSchedule(const std::vector<std::string>& args);
TCommandResult RunTaxYear(const std::vector<std::string>& args);
TCommandResult RunDepreciation(const std::vector<std::string>& args);
TCommandResult RunCgt(const std::vector<std::string>& args);
TCommandResult RunImportStatement(const std::vector<std::string>& args);

// Each help text is a constant string defined in its command's file and printed as it stands for
// COMMAND --help.
extern const char* const DutyHelp;
extern const char* const FiguresHelp;
extern const char* const ResaveHelp;
extern const char* const ExportHelp;
extern const char* const ImportHelp;
extern const char* const LoanRepaymentsHelp;
extern const char* const QuickHelp;
extern const char* const CopyBudgetHelp;
extern const char* const HistoryHelp;
extern const char* const ReportHelp;
extern const char* const ChartsHelp;
extern const char* const TableBandsHelp;
extern const char* const TaxBenefitHelp;
extern const char* const GlobalSettingsHelp;
extern const char* const RolloverHelp;
extern const char* const RolloverPeriodHelp;
extern const char* const ProjectHelp;
extern const char* const SummaryHelp;
extern const char* const LookupHelp;
extern const char* const UpdateOfferHelp;
extern const char* const ScheduleHelp;
extern const char* const TaxYearHelp;
extern const char* const DepreciationHelp;
extern const char* const CgtHelp;
extern const char* const ImportStatementHelp;

} // namespace pl::cli
