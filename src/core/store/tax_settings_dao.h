#pragma once

#include "core/model/tax_settings.h"
#include "core/platform/result.h"
#include "core/store/abstract_dao.h"

#include <string>

namespace pl {

// The tax time settings ("conf/TaxTime.xml"): below the root, the group "TaxTime"
// holds "YearStartMonth", "BorrowingThreshold", "BorrowingYears", "LowValueLimit",
// "LowValuePoolFirstRate", "LowValuePoolRate", "DiminishingValuePercent",
// "UsedPlantCutoff" (dd/mm/yyyy hh:mm), "CgtDiscountPercent", "CgtDiscountMonths",
// "IncomeTaxTables", "PlantCategory", "CapitalWorksCategory", "BorrowingCategory", then
// the lists "Categories" ("Category0", ...: "Name", "Kind" income, deduction, cost base
// or sale cost), "Mapping" ("Map0", ...: "Type", "Category") and "CapitalWorksRates"
// ("Rate0", ...: "Kind", "From", "To" as dd/mm/yyyy or empty, "Percent").
class TTaxSettingsDAO : public TAbstractDAO {
public:
    // The file below the program folder.
    static std::string TaxSettingsFileName(const std::string& appFolder);

    using TAbstractDAO::TAbstractDAO;

    // The settings of the file. A setting the file lacks, or cannot read, takes the
    // shipped value (DefaultTaxSettings); a list the file holds replaces the shipped
    // list, leaving out entries without a name, a journal type or a rate; a damaged
    // file gives the shipped settings. Fails only for settings that cannot be used:
    // a start month outside 1 to 12, borrowing years below 1, a discount outside 0 to
    // 100, or a mapping to a category the list does not have.
    Result<TTaxSettings> ReadTaxSettings() const;

    // Replaces the group by the settings and saves the file (atomically). Refused on a
    // damaged file, which stays as it is.
    Status WriteTaxSettings(const TTaxSettings& settings);
};

// Why the settings cannot be used, or an empty text when they can (see
// ReadTaxSettings).
std::string TaxSettingsProblem(const TTaxSettings& settings);

} // namespace pl
