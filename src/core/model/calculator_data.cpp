#include "core/model/calculator_data.h"

#include <limits>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <utility>

namespace pl {

namespace {

// The runtime tags of the properties alive in this program.
class TRuntimeTags {
public:
    int32_t draw()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::uniform_int_distribution<int32_t> range(0, std::numeric_limits<int32_t>::max());
        int32_t tag = range(m_engine);
        while (!m_used.insert(tag).second)
            tag = range(m_engine);
        return tag;
    }

    void release(int32_t tag)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_used.erase(tag);
    }

private:
    std::mutex m_mutex;
    std::mt19937 m_engine { std::random_device {}() };
    std::set<int32_t> m_used;
};

TRuntimeTags& runtimeTags()
{
    static TRuntimeTags tags;
    return tags;
}

// IDs name folders; one that is not a single plain folder name (a path, "..", a
// control character) must not reach outside the program's folders.
bool isPlainFolderName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char ch : name) {
        if (ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < ' ')
            return false;
    }
    return true;
}

} // namespace

TCalculatorData::TCalculatorData(std::filesystem::path appFolder)
    : m_appFolder(std::move(appFolder))
    , m_runtimeTag(runtimeTags().draw())
{
    m_budgetData.SetOnChange([this](TBaseObject*) { raise(m_onBudgetChange); });
    m_demographicData.SetOnChange([this](TBaseObject*) { raise(m_onDemographicsChange); });
    m_actualData.SetOnChange([this](TBaseObject*) { raise(m_onActualChange); });
    m_history.SetOnChange([this](TBaseObject*) { historyChanged(); });
    addUpdateChild(m_budgetData);
    addUpdateChild(m_demographicData);
    addUpdateChild(m_actualData);
    addUpdateChild(m_history);
}

TCalculatorData::~TCalculatorData()
{
    runtimeTags().release(m_runtimeTag);
}

void TCalculatorData::SetDisplayDivision(TFrequency value)
{
    m_displayDivision = value;
    m_budgetData.SetDisplayDivision(value);
    m_actualData.SetDisplayDivision(value);
    m_history.SetDisplayDivision(value);
}

void TCalculatorData::SetID(const std::string& value)
{
    if (value == m_id)
        return;
    m_id = value;
    // A folder that cannot be made is not an error here: storing a picture or a
    // document in it reports the failure.
    std::error_code error;
    for (const std::filesystem::path& folder : { ImagesFolder(), DocsFolder() }) {
        if (!folder.empty())
            std::filesystem::create_directories(folder, error);
    }
    Changed();
}

std::filesystem::path TCalculatorData::ImagesFolder() const
{
    if (m_appFolder.empty() || !isPlainFolderName(m_id))
        return {};
    return m_appFolder / "images" / m_id;
}

std::filesystem::path TCalculatorData::DocsFolder() const
{
    if (m_appFolder.empty() || !isPlainFolderName(m_id))
        return {};
    return m_appFolder / "docs" / m_id;
}

void TCalculatorData::EndUpdate()
{
    TBaseObject::EndUpdate();
    raise(m_onBudgetChange);
    raise(m_onDemographicsChange);
    raise(m_onActualChange);
    raise(m_onHistoryChange);
}

void TCalculatorData::ChangeWhatIfMode(uint8_t mode)
{
    if (mode == m_whatIfMode)
        return;
    m_whatIfMode = mode;
    if (!m_copiesReady) {
        m_baseBudget.Assign(m_budgetData);
        m_whatIfBudget.Assign(m_budgetData);
        m_copiesReady = true;
    }
    if (mode == ModeBudget) {
        m_whatIfBudget.Assign(m_budgetData);
        loadIntoLive(m_baseBudget);
    } else if (mode == ModeWhatIf) {
        m_baseBudget.Assign(m_budgetData);
        loadIntoLive(m_whatIfBudget);
    }
    Changed();
}

void TCalculatorData::AcceptWhatIf()
{
    m_baseBudget.Assign(m_budgetData);
    ChangeWhatIfMode(ModeBudget);
}

void TCalculatorData::ResetWhatIf()
{
    m_whatIfBudget.Assign(m_baseBudget);
    if (m_whatIfMode == ModeWhatIf)
        loadIntoLive(m_whatIfBudget);
    Changed();
}

void TCalculatorData::Assign(const TCalculatorData& source)
{
    if (&source == this)
        return;
    SetDisplayDivision(source.DisplayDivision());
    SetID(source.ID());
    SetTitle(source.Title());
    SetPropertyType(source.PropertyType());
    // The source's Budget-mode figures: its saved budget while it shows other
    // figures, else its live budget. This is what switching the source to Budget mode
    // and back would show, without disturbing the source.
    const bool showsBudget = source.WhatIfMode() == ModeBudget || !source.WhatIfCopiesReady();
    m_budgetData.Assign(showsBudget ? source.BudgetData() : source.BaseBudget());
    m_demographicData.Assign(source.DemographicData());
    m_actualData.Assign(source.ActualData());
    m_history.Assign(source.History());
    SetProjection(source.Projection());
    SetLoanEvents(source.LoanEvents());
    SetTaxDetails(source.TaxDetails());
    renumberBudgetYears();
}

void TCalculatorData::raise(const TNotifyEvent& event)
{
    if (NotifyEnabled() && event)
        event(this);
}

void TCalculatorData::historyChanged()
{
    renumberBudgetYears();
    raise(m_onHistoryChange);
}

void TCalculatorData::renumberBudgetYears()
{
    const auto& years = m_history.HistoryYears();
    m_budgetData.SetBudgetYear(static_cast<int32_t>(years.size()));
    for (size_t i = 0; i < years.size(); ++i)
        years[i]->BudgetData().SetBudgetYear(static_cast<int32_t>(i));
}

void TCalculatorData::loadIntoLive(TBudgetData& saved)
{
    // A saved copy may predate a roll-over or a change of the display period made
    // while the other mode was shown.
    saved.SetBudgetYear(m_budgetData.BudgetYear());
    saved.SetDisplayDivision(m_budgetData.DisplayDivision());
    m_budgetData.Assign(saved);
}

} // namespace pl
