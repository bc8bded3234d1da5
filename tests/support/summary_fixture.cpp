#include "support/summary_fixture.h"

#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/currency_item.h"
#include "core/model/demographics_data.h"
#include "core/store/currency_dao.h"
#include "core/store/properties_dao.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace pl::test {

namespace {

struct TFixtureProperty {
    const char* ID;
    const char* Title;
    TPropertyType Type;
    Currency Price;
    Currency WeeklyRent;
    Currency CouncilRates;
    Currency Depreciation;
};

void writePortfolio(const ProgramFolder& folder, const std::string& fileName, const std::string& id,
    const std::string& title, const std::string& baseCurrency, const std::vector<TFixtureProperty>& properties)
{
    TPropertiesDAO dao(folder.data() + fileName);
    TPortfolioHeader header;
    header.ID = id;
    header.Title = title;
    header.Version = 1;
    header.BaseCurrencyID = baseCurrency;
    std::vector<std::unique_ptr<TCalculatorData>> list;
    for (const TFixtureProperty& fixture : properties) {
        auto property = std::make_unique<TCalculatorData>(std::filesystem::path());
        property->SetID(fixture.ID);
        property->SetTitle(fixture.Title);
        property->SetPropertyType(fixture.Type);
        TBudgetData& budget = property->BudgetData();
        budget.PropertyCosts().SetPurchasePrice(fixture.Price);
        budget.PropertyCosts().SetEstCurrentMarketValue(fixture.Price);
        budget.Rent().SetWeeklyRent(fixture.WeeklyRent);
        budget.OngoingCosts().SetCouncilRates(fixture.CouncilRates);
        budget.OngoingCosts().SetDepreciation(fixture.Depreciation);
        TAddress& address = property->DemographicData().PropertyDetails().Address();
        address.SetStreet(std::string("1 ") + fixture.Title + " Street");
        address.SetCity("Perth");
        list.push_back(std::move(property));
    }
    if (const Status written = dao.WritePortfolio(header, list); !written)
        throw std::runtime_error(written.error());
    std::filesystem::remove(folder.data() + fileName + ".bak");
}

} // namespace

void writeSummaryFixture(const ProgramFolder& folder)
{
    std::filesystem::create_directories(folder.data());
    writePortfolio(folder, "20200101000000.xml", kHousesID, "Houses", "",
        {
            { "villa", "Villa", ptEvaluating, 100000_cur, 300_cur, 20800_cur, 0_cur },
            { "unit4", "Unit 4", ptOwn, 200000_cur, 400_cur, 5200_cur, 1040_cur },
            { "shed", "Shed", ptSold, 50000_cur, 100_cur, 0_cur, 0_cur },
        });
    writePortfolio(folder, "20200101000001.xml", kFlatsID, "Flats", "EU",
        { { "flat1", "Flat 1", ptOwn, 300000_cur, 500_cur, 10400_cur, 0_cur } });

    std::filesystem::create_directories(folder.root() + "conf");
    TCurrencyDAO currencies(TCurrencyDAO::CurrencyFileName(folder.root()));
    TCurrencyDAO::TCurrencyList list;
    auto euro = std::make_unique<TCurrencyItem>();
    euro->SetID("EU");
    euro->SetCountry("Europe");
    euro->SetCurrencySymbol("E");
    euro->SetRate(2_cur);
    list.push_back(std::move(euro));
    if (const Status written = currencies.WriteCurrencies(list); !written)
        throw std::runtime_error(written.error());
}

} // namespace pl::test
