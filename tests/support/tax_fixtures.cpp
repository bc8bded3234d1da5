#include "support/tax_fixtures.h"

#include "core/model/calculator_data.h"
#include "core/store/properties_dao.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace pl::test {

void writeDeductiblePortfolio(const std::string& fileName, const std::string& title,
    const std::vector<std::pair<std::string, Currency>>& councilRates, const std::string& baseCurrencyID)
{
    TPropertiesDAO dao(fileName);
    TPortfolioHeader header;
    static int count = 0;
    char id[64];
    std::snprintf(id, sizeof id, "{00000000-0000-0000-0001-%012d}", ++count);
    header.ID = id;
    header.Title = title;
    header.Version = 1;
    header.BaseCurrencyID = baseCurrencyID;
    std::vector<std::unique_ptr<TCalculatorData>> list;
    int number = 0;
    for (const auto& [propertyTitle, rates] : councilRates) {
        auto property = std::make_unique<TCalculatorData>(std::filesystem::path());
        std::snprintf(id, sizeof id, "{00000000-0000-0000-0002-%06d%06d}", count, ++number);
        property->SetID(id);
        property->SetTitle(propertyTitle);
        property->SetPropertyType(ptOwn);
        property->BudgetData().OngoingCosts().SetCouncilRates(rates);
        list.push_back(std::move(property));
    }
    if (const Status written = dao.WritePortfolio(header, list); !written)
        throw std::runtime_error(written.error());
    std::filesystem::remove(fileName + ".bak");
}

} // namespace pl::test
