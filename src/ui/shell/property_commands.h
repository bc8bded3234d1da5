#pragma once

#include "core/model/enumerations.h"
#include "core/platform/result.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace pl {
class TCalculatorData;
class TPortfolio;
class TProgramSession;
class TPropertyManager;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TdmMainActions;
class TPortfolioFrame;
struct TViewServices;

// What the property commands see of the main window.
struct TPropertyCommandsWindow {
    // The portfolio tab at a tab index (none for the Home tab), the number of tabs and
    // the index of the active one.
    std::function<TPortfolioFrame*(int index)> Tab;
    std::function<int()> TabCount;
    std::function<int()> ActiveIndex;
    // The property type the selector shows (ptAll when it shows none), and the selector
    // switched to "All" with the portfolios following it.
    std::function<TPropertyType()> ShownType;
    std::function<void()> ShowAllTypes;
    // The window's commands made available again after the active portfolio changed.
    std::function<void()> Refresh;
    // A message in the status bar for a while.
    std::function<void(const QString& message)> Status;
};

// The commands on a portfolio's properties, for the menus, the toolbar and the property
// pop-up menu: new, create from, rename, delete, copy and move to another portfolio,
// the roll-over, export and import of property packages and recalculating every
// repayment. tag is the RuntimeTag of the property a command acts on (the one whose
// tab the user chose); an unknown tag does nothing.
class TPropertyCommands {
public:
    // The dialogs show over parent; the packages take their documents and pictures
    // from appFolder; the portfolios and currencies are session's; the questions, file
    // choosers and property dialogs come from services. All must outlive the commands.
    TPropertyCommands(QWidget& parent, std::string appFolder, TProgramSession& session, const TViewServices& services,
        TPropertyCommandsWindow window);

    // Runs the commands from the property entries of actions, on the active portfolio
    // and, where a command needs one, its current property.
    void Connect(TdmMainActions& actions);

    // A new property ("Property N", evaluating), shown after switching an "Own" or
    // "Sold" display to "All".
    void NewProperty(TPortfolio& portfolio);
    // A new property made from that one, with its figures, documents and pictures.
    void CreateNewPropertyFrom(TPortfolio& portfolio, int32_t tag);
    void RenameProperty(TPortfolio& portfolio, int32_t tag);
    // Delete after the warning question.
    void DeleteProperty(TPortfolio& portfolio, int32_t tag);
    void DeleteAllProperties(TPortfolio& portfolio);
    // Copy or move that property into the portfolio with that ID (see the core's
    // CopyPropertyToPortfolio and MovePropertyToPortfolio).
    void CopyPropertyTo(TPortfolio& source, int32_t tag, const std::string& targetPortfolioID);
    void MovePropertyTo(TPortfolio& source, int32_t tag, const std::string& targetPortfolioID);
    // The Rollover Manager on that portfolio; its view is refreshed afterwards.
    void RollOver(TPortfolio& portfolio);
    // The current property into a package file the user names.
    void ExportProperty();
    // A property from a package file the user chooses, into the active portfolio.
    void ImportProperty();
    // The property of package (a file opened from outside, such as the desktop's file
    // manager) into the active portfolio, or the first one when the Home tab is active.
    // Without any portfolio the user is told to make one first.
    void ImportPropertyFile(const QString& package);
    // After asking, every loan and equity repayment of the active portfolio's
    // properties that are shown and not sold.
    void CalculateAllRepayments();

    // The portfolio on the active tab (none on the Home tab) and the RuntimeTag of its
    // current property (-1 when it has none).
    TPortfolio* ActivePortfolio() const;
    int32_t CurrentPropertyTag() const;

private:
    TPortfolioFrame* activeTab() const;
    // The new-property wizard on a working property of the portfolio.
    bool showPropertyWizard(const TPortfolio& portfolio, TCalculatorData& working);
    // Shows the property in the portfolio's tab and refreshes the commands.
    void showProperty(TPortfolio& portfolio, const TCalculatorData* property);
    // Copy or move through the core's transfer, then show the property made.
    void transferProperty(TPortfolio& source, int32_t tag, const std::string& targetPortfolioID,
        Result<TCalculatorData*> (*transfer)(TPropertyManager&, int32_t, TPropertyManager&, TUserPrompts&));

    QWidget& m_parent;
    std::string m_appFolder;
    TProgramSession& m_session;
    const TViewServices& m_services;
    TPropertyCommandsWindow m_window;
};

} // namespace pl::ui
