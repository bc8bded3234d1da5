#pragma once

#include "core/model/actual_data.h"
#include "core/model/base_object.h"
#include "core/model/budget_data.h"
#include "core/model/demographics_data.h"
#include "core/model/enumerations.h"
#include "core/model/history.h"
#include "core/model/loan_events.h"
#include "core/model/projection_assumptions.h"
#include "core/model/tax_details.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace pl {

// One property: identity and status, the live budget with the two saved copies of the
// "What If" mode, demographics, the journal of actuals and the history of closed
// years.
//
// Changes of the parts are reported through four events, each raised with the
// property as sender and only while its notification is enabled: a budget change
// raises OnBudgetChange, and so on; a history change first renumbers the budget years.
// The property's own OnChange is raised by its own setters and the what-if operations.
class TCalculatorData : public TBaseObject {
public:
    // What-if modes.
    static constexpr uint8_t ModeBudget = 0;
    static constexpr uint8_t ModeWhatIf = 1;

    // appFolder is the program folder, below which SetID makes the property's images
    // and docs folders; with an empty path no folders are made. Draws a RuntimeTag that
    // no other live property has. Portfolio defaults are not applied: the creator of a
    // new property calls BudgetData().ApplyDefaults.
    explicit TCalculatorData(std::filesystem::path appFolder);
    ~TCalculatorData() override;

    const std::filesystem::path& AppFolder() const { return m_appFolder; }

    // Periods per year by which views divide annual figures; not stored. Setting it
    // passes the value to the live budget, the actuals and the history (not to the
    // saved copies); the property itself does not notify.
    TFrequency DisplayDivision() const { return m_displayDivision; }
    void SetDisplayDivision(TFrequency value);

    // Identity of the property. A different non-empty ID gets a folder of its own
    // name inside the program folder's "images" and "docs" folders (made with any
    // missing parents; an ID that is not a plain folder name gets none); then the
    // property notifies, also for an empty ID.
    const std::string& ID() const { return m_id; }
    void SetID(const std::string& value);

    // The property's folders for pictures and documents: "images/{ID}" and
    // "docs/{ID}" below the program folder; empty when there is no program folder or
    // the ID is empty or not a plain folder name.
    std::filesystem::path ImagesFolder() const;
    std::filesystem::path DocsFolder() const;

    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& value) { setField(m_title, value); }
    TPropertyType PropertyType() const { return m_propertyType; }
    void SetPropertyType(TPropertyType value) { setField(m_propertyType, value); }

    // Identifies the property's tab in the portfolio view; unique among the
    // properties alive in this program, non-negative, not stored.
    int32_t RuntimeTag() const { return m_runtimeTag; }

    // ModeBudget or ModeWhatIf.
    uint8_t WhatIfMode() const { return m_whatIfMode; }
    // Whether the two saved copies have been filled (on the first switch of mode).
    bool WhatIfCopiesReady() const { return m_copiesReady; }
    // The saved Budget-mode figures (current while in What If mode).
    const TBudgetData& BaseBudget() const { return m_baseBudget; }
    // The saved What-If figures (current while in Budget mode, after What If was used).
    const TBudgetData& WhatIfBudget() const { return m_whatIfBudget; }

    // The live budget shown and edited, whichever mode is active. It is never
    // replaced; switching modes copies figures into it.
    TBudgetData& BudgetData() { return m_budgetData; }
    const TBudgetData& BudgetData() const { return m_budgetData; }
    TDemographicsData& DemographicData() { return m_demographicData; }
    const TDemographicsData& DemographicData() const { return m_demographicData; }
    TActualData& ActualData() { return m_actualData; }
    const TActualData& ActualData() const { return m_actualData; }
    THistory& History() { return m_history; }
    const THistory& History() const { return m_history; }

    // The owner's assumptions for the hold-period projection; a different value
    // notifies.
    const TProjectionAssumptions& Projection() const { return m_projection; }
    void SetProjection(const TProjectionAssumptions& value) { setField(m_projection, value); }

    // The start dates, interest-only years and events of the two loans, which the loan
    // schedules read; a different value notifies.
    const TLoanEvents& LoanEvents() const { return m_loanEvents; }
    void SetLoanEvents(const TLoanEvents& value) { setField(m_loanEvents, value); }

    // The owner's share, the depreciation schedule and where the Depreciation figures
    // come from, which tax time reads; a different value notifies.
    const TTaxDetails& TaxDetails() const { return m_taxDetails; }
    void SetTaxDetails(const TTaxDetails& value) { setField(m_taxDetails, value); }

    void SetOnBudgetChange(TNotifyEvent handler) { m_onBudgetChange = std::move(handler); }
    void SetOnDemographicsChange(TNotifyEvent handler) { m_onDemographicsChange = std::move(handler); }
    void SetOnActualChange(TNotifyEvent handler) { m_onActualChange = std::move(handler); }
    void SetOnHistoryChange(TNotifyEvent handler) { m_onHistoryChange = std::move(handler); }

    // BeginUpdate (inherited) suspends the property, then the live budget,
    // demographics, actuals and history.
    // Ends the parts' updates, re-enables and notifies, then raises the budget,
    // demographics, actuals and history events once each, in that order.
    void EndUpdate() override;

    // Switches between Budget (0) and What If (1). The first switch fills both saved
    // copies with the live figures. Switching saves the live figures into the copy of
    // the mode being left and loads the copy of the mode entered; other modes are
    // stored without copying. Notifies unless the mode is unchanged.
    void ChangeWhatIfMode(uint8_t mode);
    // Makes the live figures the budget and switches to Budget mode: from What If all
    // three budgets end equal; from Budget mode it only refreshes the saved budget.
    void AcceptWhatIf();
    // Discards the what-if figures: the saved budget becomes the what-if copy and, in
    // What If mode, the live figures at once. Notifies.
    void ResetWhatIf();

    // Copies DisplayDivision, ID, Title, PropertyType, the source's Budget-mode
    // figures (whatever mode the source is in; the source is not changed), the
    // demographics, actuals, history, projection assumptions, loan events and tax details. This property's own what-if
    // state stays.
    void Assign(const TCalculatorData& source);

private:
    void raise(const TNotifyEvent& event);
    void historyChanged();
    void renumberBudgetYears();
    // Loads a saved copy into the live budget, keeping the live budget's year and
    // display period (they belong to the property, not to the figures).
    void loadIntoLive(TBudgetData& saved);

    std::filesystem::path m_appFolder;
    TFrequency m_displayDivision = 52;
    std::string m_id;
    std::string m_title;
    TPropertyType m_propertyType = ptAll;
    int32_t m_runtimeTag = 0;
    uint8_t m_whatIfMode = ModeBudget;
    bool m_copiesReady = false;
    TBudgetData m_baseBudget;
    TBudgetData m_whatIfBudget;
    TBudgetData m_budgetData;
    TDemographicsData m_demographicData;
    TActualData m_actualData;
    THistory m_history;
    TProjectionAssumptions m_projection;
    TLoanEvents m_loanEvents;
    TTaxDetails m_taxDetails;
    TNotifyEvent m_onBudgetChange;
    TNotifyEvent m_onDemographicsChange;
    TNotifyEvent m_onActualChange;
    TNotifyEvent m_onHistoryChange;
};

} // namespace pl
