#pragma once

#include "core/model/calculator_data.h"
#include "core/model/journal_item.h"
#include "core/store/calculator_dao.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>

namespace pl::test {

// A company with every field set, the texts derived from tag.
inline void fillCompany(TCompany& company, const std::string& tag)
{
    company.SetCompanyName(tag + " Pty Ltd");
    TContact& contact = company.Contact();
    contact.Name().SetTitle("Dr");
    contact.Name().SetFirstName(tag + " First");
    contact.Name().SetMiddleName("M");
    contact.Name().SetLastName("Last & <Co>");
    contact.Name().SetSuffix("Jr");
    contact.Phone().SetBusiness("02 1111 " + tag);
    contact.Phone().SetBusinessFax("02 2222");
    contact.Phone().SetMobile("0400 333");
    contact.Phone().SetHome("02 4444");
    contact.SetEmail(tag + "@example.com");
    company.Address().SetStreet("Level 2\r\n10 \"High\" St");
    company.Address().SetCity("Sydney");
    company.Address().SetPostalCode("2000");
    company.Address().SetState("NSW");
    company.Address().SetCountry("Australia");
    company.Phone().SetBusiness("02 9999 " + tag);
    company.Phone().SetMobile("0411");
    company.SetNotes("Notes of " + tag + "\r\nsecond line");
}

// A budget with every stored field set to a distinct value, varied by seed.
inline void fillBudget(TBudgetData& budget, int seed)
{
    const Currency s = Currency::fromUnits(seed);
    TLoan& loan = budget.Loan();
    loan.SetAlwaysCalculateRepayment(false);
    loan.SetRate(6.85_cur);
    loan.SetPeriod(25);
    loan.SetRepaymentType(rtIO);
    loan.SetFrequency(26);
    loan.SetRepayment(1234.5678_cur + s);
    TLoan& equity = budget.Equity();
    equity.SetRate(7.1_cur);
    equity.SetPeriod(15);
    equity.SetFrequency(12);
    TPropertyCost& pc = budget.PropertyCosts();
    pc.SetPurchasePrice(450000_cur + s);
    pc.SetDepositPercent(0_cur);
    pc.Deposit().SetValue(45000.5_cur);
    pc.Deposit().SetCostType(ctEquity);
    pc.SetBalanceCostType(ctLoan);
    pc.SetEstCurrentMarketValue(470000_cur);
    pc.SetEstCapitalAppreciation(-12500.25_cur);
    TClosingCost& cc = budget.ClosingCosts();
    cc.SetDefaultCostType(ctLoan);
    int i = 1;
    for (TCostItem* item : cc.Items()) {
        item->SetValue(Currency::fromUnits(100 * i) + 0.01_cur);
        item->SetCostType(static_cast<TCostType>(i % 3));
        ++i;
    }
    TRent& rent = budget.Rent();
    rent.SetWeeklyRent(520.5_cur + s);
    rent.SetOtherIncome(15_cur);
    rent.SetTaxBenefit(42.42_cur);
    rent.SetExpectedOccupancy(49);
    TOngoingCost& oc = budget.OngoingCosts();
    oc.SetPropertyManagementFeesPercent(7.7_cur);
    oc.SetMaintenanceCostsPercent(0_cur);
    oc.SetMaintenanceCostsWeekly(1800_cur);
    oc.SetOtherManagementCosts(1_cur);
    oc.SetBodyCorporateFees(2_cur);
    oc.SetCouncilRates(3_cur);
    oc.SetUtilityRates(4_cur);
    oc.SetLandTax(5_cur);
    oc.SetInsurancePremiums(6_cur);
    oc.SetMiscellaneous(7_cur);
    oc.SetCapitalCosts(8_cur);
    oc.SetDepreciation(9.9999_cur);
}

inline std::unique_ptr<TJournalItem> journalItem(int n, TJournalItemType type)
{
    return std::make_unique<TJournalItem>("{JOURNAL-" + std::to_string(n) + "}", 39448 + n + 0.5, type,
        Currency::fromUnits(n) + 0.25_cur, "Item " + std::to_string(n), n % 2 ? "" : "note\r\nline");
}

// A property with every stored field set: budget, demographics, a journal of
// journalItems items and history years whose titles are deliberately out of order.
inline std::unique_ptr<TCalculatorData> richProperty(int seed, int journalItems = 3, int historyYears = 2)
{
    auto property = std::make_unique<TCalculatorData>(std::filesystem::path());
    property->SetID("{PROPERTY-" + std::to_string(seed) + "}");
    property->SetTitle("12 Example St <" + std::to_string(seed) + ">");
    property->SetPropertyType(ptOwn);
    fillBudget(property->BudgetData(), seed);

    TDemographicsData& demo = property->DemographicData();
    TPropertyDetails& details = demo.PropertyDetails();
    details.SetImage("front.jpg");
    details.SetOfferDate(39448);
    details.SetOfferLapsesDate(39455.25);
    details.SetContractSignedDate(39460);
    details.SetContractUnconditionalDate(39470);
    details.SetPurchaseSettlementDate(39500);
    details.SetSaleSettlementDate(40000.5);
    details.SetPurchasingEntity("Family Trust");
    details.Address().SetStreet("12 Example St\r\nUnit 3");
    details.Address().SetCity("Newtown");
    details.Address().SetPostalCode("2042");
    details.Address().SetState("NSW");
    details.Address().SetCountry("Australia");
    details.SetNotes("Corner block\r\nnear station");
    fillCompany(demo.SellingAgent(), "selling");
    fillCompany(demo.ManagingAgent(), "managing");
    fillCompany(demo.PropertManager(), "manager");
    demo.TenantDetails().Contact().Name().SetFirstName("Tina");
    demo.TenantDetails().Contact().SetEmail("tina@example.com");
    demo.TenantDetails().SetNotes("Pays on time");
    fillCompany(demo.Solicitor(), "solicitor");
    fillCompany(demo.LoanFinancier(), "loan");
    fillCompany(demo.EquityFinancier(), "equity");
    fillCompany(demo.CashFinancier(), "cash");

    for (int n = 0; n < journalItems; ++n)
        property->ActualData().AddJournalItem(journalItem(n, n % 2 ? 321 : 802), false);

    for (int y = historyYears; y > 0; --y) {
        TBudgetData budget;
        fillBudget(budget, seed + y);
        TActualData actuals;
        for (int n = 0; n < journalItems; ++n)
            actuals.AddJournalItem(journalItem(100 * y + n, 803), false);
        const std::string title = std::to_string(2000 + y) + "/" + std::to_string(2001 + y);
        property->History().AddYear(title, budget, actuals, 39000 + y);
    }
    // Fixed IDs, so written files can be compared with reference files.
    int n = 0;
    for (const auto& year : property->History().HistoryYears())
        year->SetID("{YEAR-" + std::to_string(seed) + "-" + std::to_string(n++) + "}");
    return property;
}

// The file a DAO writes with property under "P000", in temp under name.
inline std::string writtenProperty(const TempFolder& temp, const std::string& name, const TCalculatorData& property)
{
    const std::string path = temp.file(name);
    TCalculatorDAO dao(path);
    EXPECT_TRUE(dao.WriteProperty("P000", property));
    return readFile(path);
}

// text as the XML library lays it out, with the group `group` of property "P000" taken
// out (it must be there) as a reader that does not know it would leave it; an empty
// group takes nothing out.
inline std::string withoutGroup(const std::string& text, const std::string& group)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration));
    if (!group.empty()) {
        pugi::xml_node property = doc.document_element().child("P000");
        EXPECT_TRUE(property.child(group.c_str())) << group;
        property.remove_child(group.c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

} // namespace pl::test
