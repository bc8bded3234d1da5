#pragma once

#include "cli/cli_args.h"
#include "cli/json_text.h"
#include "core/calc/capital_gains.h"
#include "core/calc/depreciation.h"
#include "core/calc/rental_schedule.h"
#include "core/model/tax_settings.h"
#include "core/platform/result.h"

#include <string>

namespace pl::cli {

// The tax settings a tax command uses: the file --tax-settings names, else
// "conf/TaxTime.xml" of the program folder that holds the portfolio file (its parent's
// parent), else the settings shipped with the program. Fails when a named or found
// file cannot be read or holds settings that cannot be used.
Result<TTaxSettings> TaxSettingsFor(const TArgs& parsed, const std::string& dataFile);

// The tables file a tax command uses: --tables, else "conf/Tables.xml" of the program
// folder that holds the portfolio file. Fails when neither is there.
Result<std::string> TablesFileFor(const TArgs& parsed, const std::string& dataFile);

// The JSON of a tax year's rental schedule, a depreciation schedule and a capital gain.
// The schedule's members are appended to out (which may hold members already).
TJsonObject RentalScheduleJson(const TRentalSchedule& schedule, TJsonObject out = {});
TJsonObject DepreciationJson(const TDepreciationSchedule& schedule, TJsonObject out = {});
TJsonObject CapitalGainJson(const TCapitalGain& gain, TJsonObject out = {});

} // namespace pl::cli
