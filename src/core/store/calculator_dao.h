#pragma once

#include "core/model/calculator_data.h"
#include "core/model/calculator_defaults.h"
#include "core/platform/result.h"
#include "core/store/calculator_dao_budget.h"
#include "core/store/calculator_dao_helpers.h"
#include "core/store/custom_dao.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <vector>

namespace pl {

// A file holding properties, each as one element directly below the root named by
// its key ("P000", "P001", ... in a portfolio file, "property" in an exported one),
// with the property's ID in its "value" attribute. Children of a property element, in
// order: "Title", "PropertyType", "Budget", "Demographics", "Actual", "History",
// "Projection" when the property has projection assumptions, and "LoanEvents" when
// its loans have events.
//
// The root children "Portfolio" (the header of a portfolio file) and "PropDefaults"
// (the defaults for new properties) are no properties; every other root child is one,
// whatever its name.
class TCalculatorDAO : public TCustomDAO {
public:
    // Root children that are not properties.
    static constexpr const char* PortfolioElement = "Portfolio";
    static constexpr const char* DefaultsElement = "PropDefaults";

    // Opens (or creates) the file. Properties read from it get appFolder as their
    // program folder, below which setting their ID makes their "images" and "docs"
    // folders; with an empty path no folders are made.
    explicit TCalculatorDAO(const std::string& fileName, std::filesystem::path appFolder = {});
    ~TCalculatorDAO() override;

    const std::filesystem::path& AppFolder() const { return m_appFolder; }
    void SetAppFolder(std::filesystem::path folder) { m_appFolder = std::move(folder); }

    // Whether a root child is a property element.
    static bool IsPropertyElement(pugi::xml_node element);

    // The names of every property element, sorted without regard to letter case
    // (ASCII letters folded, otherwise byte order; "P100" < "P1000" < "P101"). Equal
    // names keep document order.
    std::vector<std::string> PropertyKeys() const;
    // The property elements in the order of PropertyKeys.
    std::vector<pugi::xml_node> PropertyElements() const;
    // The number of property elements.
    int PropertyCount() const;

    // A new property read from the element named key, or nullptr when there is none.
    // The portfolio defaults are applied to the budget first, so a property without a
    // "Budget" keeps them; everything else missing takes the format's own defaults.
    // The whole read happens inside one BeginUpdate/EndUpdate of the property.
    std::unique_ptr<TCalculatorData> ReadProperty(const std::string& key) const;
    // The same for a property element, with defaults already read.
    std::unique_ptr<TCalculatorData> ReadPropertyElement(
        pugi::xml_node element, const TCalculatorDefaults& defaults) const;

    // Writes the property under key (creating the element when missing), then saves
    // (deferred while DeferSave is set). The stored budget is always the Budget-mode
    // figures: in What If mode the saved budget copy is written, and the property is
    // not touched. Existing elements are overwritten, never removed, so write only
    // into an emptied root or a new file.
    Status WriteProperty(const std::string& key, const TCalculatorData& property);
    // The write without the save.
    void WritePropertyElement(pugi::xml_node element, const TCalculatorData& property);

    // The defaults for new properties. Without a "PropDefaults" group (or with an
    // empty one) they are those of a new TCalculatorDefaults (48 weeks, 7.5 %
    // management fee); inside the group a missing element gives the group's own
    // default (52 weeks, 7 % management fee, otherwise the same), and an unreadable
    // rate, percentage or loan period gives 0.
    std::unique_ptr<TCalculatorDefaults> ReadDefaults() const;
    // Writes all fifteen elements of "PropDefaults" (created when missing), then saves.
    Status WriteDefaults(const TCalculatorDefaults& defaults);

    // The budget that is stored for a property: its Budget-mode figures.
    static const TBudgetData& StoredBudget(const TCalculatorData& property);

protected:
    void writeDefaults(const TCalculatorDefaults& defaults);

private:
    std::unique_ptr<TCalculatorData> readPropertyElement(
        pugi::xml_node element, const TCalculatorDefaults& defaults) const;

    std::filesystem::path m_appFolder;
    TCalculatorDAOBudgetHelper m_budgetHelper;
    TCalculatorDAODemographicsHelper m_demographicsHelper;
    TCalculatorDAOActualHelper m_actualHelper;
    TCalculatorDAOHistoryHelper m_historyHelper;
};

} // namespace pl
