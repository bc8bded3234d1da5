#pragma once

#include "cli/cli_args.h"
#include "cli/portfolio_session.h"
#include "core/model/date.h"
#include "core/platform/result.h"

#include <optional>
#include <string>
#include <vector>

namespace pl::cli {

// The arguments of "rollover".
struct TRolloverArgs {
    bool Help = false;
    std::string File;
    std::string Out;
    int Year = 0;
    // The FILE's start month is needed to turn --today into a year: kept until then.
    std::optional<std::string> Today;
    std::vector<std::string> Keys;
    bool All = false;
    // -1 for every type, else the property type's number.
    int Type = -1;
    bool ClearBudget = false;
    bool ClearActuals = false;
    bool Replace = false;
};

// A month 1 to 12, or none.
std::optional<int> parseMonth(const std::optional<std::string>& text);

// The year of --year Y (1900 to 2100) or the start year of the period holding
// --today yyyy-mm-dd for a financial year starting in month; exactly one is given.
Result<int> chosenYear(const TArgs& parsed, int month);

// The date of "yyyy-mm-dd"; none for any other text or an impossible date.
std::optional<TDate> parseIsoDate(const std::string& text);

// "yyyy-mm-dd", with "Thh:mm:ss.zzz" when withTime.
std::string isoDateTime(TDate date, bool withTime);

// Splits and checks the arguments; the reason when they are wrong. --key may be
// repeated and take comma-separated keys.
std::optional<std::string> parseRolloverArgs(const std::vector<std::string>& args, TRolloverArgs& out);

// The element keys to roll over, in file order for --all; also resolves --today
// against the file's start month. Fails on an unknown key.
Result<std::vector<std::string>> chosenKeys(const TPortfolioSession& session, TRolloverArgs& request);

} // namespace pl::cli
