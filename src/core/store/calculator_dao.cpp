#include "core/store/calculator_dao.h"

#include "core/model/model_text.h"
#include "core/store/calculator_dao_loan_events.h"
#include "core/store/calculator_dao_projection.h"
#include "core/store/calculator_dao_tax.h"

#include <algorithm>
#include <cstring>

namespace pl {

namespace {

const std::string kEmpty;

bool sameName(pugi::xml_node element, const char* name)
{
    return std::strcmp(element.name(), name) == 0;
}

} // namespace

TCalculatorDAO::TCalculatorDAO(const std::string& fileName, std::filesystem::path appFolder)
    : TCustomDAO(fileName)
    , m_appFolder(std::move(appFolder))
    , m_budgetHelper(*this)
    , m_demographicsHelper(*this)
    , m_actualHelper(*this)
    , m_historyHelper(*this, m_budgetHelper, m_actualHelper)
{
}

TCalculatorDAO::~TCalculatorDAO() = default;

// ---- Keys

bool TCalculatorDAO::IsPropertyElement(pugi::xml_node element)
{
    return element.type() == pugi::node_element && !sameName(element, PortfolioElement)
        && !sameName(element, DefaultsElement);
}

std::vector<pugi::xml_node> TCalculatorDAO::PropertyElements() const
{
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child = Root().first_child(); child; child = child.next_sibling()) {
        if (IsPropertyElement(child))
            elements.push_back(child);
    }
    std::stable_sort(elements.begin(), elements.end(),
        [](pugi::xml_node a, pugi::xml_node b) { return compareTextNoCase(a.name(), b.name()) < 0; });
    return elements;
}

std::vector<std::string> TCalculatorDAO::PropertyKeys() const
{
    std::vector<std::string> keys;
    for (pugi::xml_node element : PropertyElements())
        keys.emplace_back(element.name());
    return keys;
}

int TCalculatorDAO::PropertyCount() const
{
    int count = 0;
    for (pugi::xml_node child = Root().first_child(); child; child = child.next_sibling()) {
        if (IsPropertyElement(child))
            ++count;
    }
    return count;
}

// ---- Properties

const TBudgetData& TCalculatorDAO::StoredBudget(const TCalculatorData& property)
{
    // Switching to Budget mode would load the saved copy into the live budget; once
    // the copies are in use and another mode is shown, that copy is what is stored.
    if (property.WhatIfMode() != TCalculatorData::ModeBudget && property.WhatIfCopiesReady())
        return property.BaseBudget();
    return property.BudgetData();
}

std::unique_ptr<TCalculatorData> TCalculatorDAO::ReadProperty(const std::string& key) const
{
    const pugi::xml_node element = FindRootChild(key);
    if (!element || !IsPropertyElement(element))
        return nullptr;
    return ReadPropertyElement(element, *ReadDefaults());
}

std::unique_ptr<TCalculatorData> TCalculatorDAO::ReadPropertyElement(
    pugi::xml_node element, const TCalculatorDefaults& defaults) const
{
    auto property = std::make_unique<TCalculatorData>(m_appFolder);
    TUpdateGuard guard(*property);
    property->BudgetData().ApplyDefaults(defaults);

    property->SetID(element.attribute("value").value());
    property->SetTitle(ReadString(element, "Title", kEmpty));
    property->SetPropertyType(static_cast<TPropertyType>(ReadOrdinal(element, "PropertyType", ptEvaluating, ptSold)));

    const pugi::xml_node budget = FindChild(element, "Budget");
    if (TCalculatorDAOBudgetHelper::HasContent(budget))
        m_budgetHelper.Read(budget, property->BudgetData());
    m_demographicsHelper.Read(FindChild(element, "Demographics"), property->DemographicData());
    m_actualHelper.Read(FindChild(element, "Actual"), property->ActualData());
    m_historyHelper.Read(FindChild(element, "History"), property->History());
    property->SetProjection(ReadProjection(*this, element));
    property->SetLoanEvents(ReadLoanEvents(*this, element));
    property->SetTaxDetails(ReadTaxDetails(*this, element));
    return property;
}

Status TCalculatorDAO::WriteProperty(const std::string& key, const TCalculatorData& property)
{
    WritePropertyElement(GetRootChild(key, true), property);
    return Save();
}

void TCalculatorDAO::WritePropertyElement(pugi::xml_node element, const TCalculatorData& property)
{
    pugi::xml_attribute id = element.attribute("value");
    if (!id)
        id = element.append_attribute("value");
    id.set_value(property.ID().c_str());
    WriteString(element, "Title", property.Title());
    WriteInteger(element, "PropertyType", property.PropertyType());
    m_budgetHelper.Write(GetChild(element, "Budget", true), StoredBudget(property));
    m_demographicsHelper.Write(GetChild(element, "Demographics", true), property.DemographicData());
    m_actualHelper.Write(GetChild(element, "Actual", true), property.ActualData());
    m_historyHelper.Write(GetChild(element, "History", true), property.History());
    WriteProjection(*this, element, property.Projection());
    WriteLoanEvents(*this, element, property.LoanEvents());
    WriteTaxDetails(*this, element, property.TaxDetails());
}

// ---- Defaults for new properties

std::unique_ptr<TCalculatorDefaults> TCalculatorDAO::ReadDefaults() const
{
    auto defaults = std::make_unique<TCalculatorDefaults>();
    const pugi::xml_node group = FindRootChild(DefaultsElement);
    if (ElementCount(group) == 0)
        return defaults;

    // Rates, percentages and loan periods that are present but unreadable give 0.
    const auto amount = [&](const char* name, Currency groupDefault) {
        return FindChild(group, name) ? ReadCurrency(group, name, Currency()) : groupDefault;
    };
    const auto period = [&](const char* name, int32_t groupDefault) {
        return FindChild(group, name) ? ReadInteger(group, name, 0) : groupDefault;
    };
    TCalculatorDefaults& d = *defaults;
    d.SetLoanRate(amount("LoanRate", Currency::fromUnits(7)));
    d.SetLoanPeriod(period("LoanPeriod", 30));
    d.SetLoanRepaymentType(ReadRepaymentType(group, "LoanPIorIO", rtPI));
    d.SetLoanFrequency(ReadFrequency(group, "LoanFrequency", 12));
    d.SetEquityRate(amount("EquityRate", Currency::fromUnits(7)));
    d.SetEquityPeriod(period("EquityPeriod", 30));
    d.SetEquityRepaymentType(ReadRepaymentType(group, "EquityPIorIO", rtPI));
    d.SetEquityFrequency(ReadFrequency(group, "EquityFrequency", 12));
    d.SetBalanceCostType(ReadCostType(group, "PurchasePriceCostType", ctCash));
    d.SetDepositCostType(ReadCostType(group, "DepositCostType", ctCash));
    d.SetDepositPercent(amount("DepositPercent", Currency::fromUnits(20)));
    d.SetOutgoingsCostType(ReadCostType(group, "AllClosingCostsCostType", ctCash));
    d.SetOccupancy(ReadInteger(group, "OccupancyPerAnum", 52));
    d.SetManagementFeesPercent(amount("ManagementFeesPercent", Currency::fromUnits(7)));
    d.SetMaintenanceCostsPercent(amount("MaintenanceCostsPercent", Currency::fromUnits(5)));
    return defaults;
}

void TCalculatorDAO::writeDefaults(const TCalculatorDefaults& d)
{
    const pugi::xml_node group = GetRootChild(DefaultsElement, true);
    WriteCurrency(group, "LoanRate", d.LoanRate());
    WriteWholeAmount(group, "LoanPeriod", d.LoanPeriod());
    WriteInteger(group, "LoanPIorIO", d.LoanRepaymentType());
    WriteInteger(group, "LoanFrequency", d.LoanFrequency());
    WriteCurrency(group, "EquityRate", d.EquityRate());
    WriteWholeAmount(group, "EquityPeriod", d.EquityPeriod());
    WriteInteger(group, "EquityPIorIO", d.EquityRepaymentType());
    WriteInteger(group, "EquityFrequency", d.EquityFrequency());
    WriteInteger(group, "PurchasePriceCostType", d.BalanceCostType());
    WriteInteger(group, "DepositCostType", d.DepositCostType());
    WriteCurrency(group, "DepositPercent", d.DepositPercent());
    WriteInteger(group, "AllClosingCostsCostType", d.OutgoingsCostType());
    WriteWholeAmount(group, "OccupancyPerAnum", d.Occupancy());
    WriteCurrency(group, "ManagementFeesPercent", d.ManagementFeesPercent());
    WriteCurrency(group, "MaintenanceCostsPercent", d.MaintenanceCostsPercent());
}

Status TCalculatorDAO::WriteDefaults(const TCalculatorDefaults& defaults)
{
    writeDefaults(defaults);
    return Save();
}

} // namespace pl
