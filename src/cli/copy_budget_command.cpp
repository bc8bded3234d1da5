// proplens-cli copy-budget: the journal that "Copy Budget to Actual" would make.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "core/manage/copy_budget.h"

namespace pl::cli {

// Printed for --help; the items are written in the order BudgetToActualItems returns them.
const char* const CopyBudgetHelp
    = "Usage: proplens-cli copy-budget FILE KEY\n"
      "\n"
      "Prints, as one JSON object, the journal items that \"Copy Budget to Actual\" would\n"
      "make for the property stored under KEY (\"P000\", ...) in the portfolio file FILE:\n"
      "{\"key\", \"title\", \"items\": [{\"type\", \"name\", \"amount\"}, ...]} in journal order,\n"
      "amounts as strings with four decimals. The figures are the Budget-mode ones, also\n"
      "for a property saved in What If mode. Nothing is written.\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong, FILE cannot be read or\n"
      "holds no property KEY.\n";

TCommandResult RunCopyBudget(const std::vector<std::string>& args)
{
    const auto fail
        = [](const std::string& text) { return TCommandResult::badInput(commandError("copy-budget", text)); };
    // The command takes no options; only --help is recognised.
    TArgs parsed({}, {});
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli copy-budget --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(CopyBudgetHelp);
    if (parsed.positional().size() != 2)
        return fail("expected FILE KEY (see proplens-cli copy-budget --help)");
    const std::string& fileName = parsed.positional()[0];
    const std::string& key = parsed.positional()[1];

    // Fails with exit 2 when the file cannot be read or holds no property KEY.
    const auto opened = TPropertySession::Open(fileName, key);
    if (!opened)
        return fail(opened.error());
    const TCalculatorData& property = *opened.value().Property;
    std::vector<TJsonObject> items;
    // Each item carries its numeric type, the journal text for that type and its amount, written
    // with four decimals.
    for (const TBudgetActualItem& item : BudgetToActualItems(property))
        items.push_back(TJsonObject()
                            .number("type", item.Type)
                            .text("name", JournalItemTypeText(item.Type))
                            .amount("amount", item.Amount));
    // Nothing is saved: the session is only read, and the items go to stdout.
    return TCommandResult::ok(
        TJsonObject().text("key", key).text("title", property.Title()).objects("items", items).str() + "\n");
}

} // namespace pl::cli
