#pragma once

#include "core/manage/portfolio.h"
#include "core/model/enumerations.h"
#include "core/platform/result.h"
#include "core/platform/user_prompts.h"
#include "core/store/properties_dao.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pl {

// What the portfolio manager tells the main window. Every member may be left unset.
struct TPortfolioManagerEvents {
    // A new portfolio was made: give it a tab after the others (not the active one).
    std::function<void(TPortfolio& portfolio)> OnPortfolioAdded;
    // A portfolio is about to go: free its tab and its view.
    std::function<void(TPortfolio& portfolio)> OnPortfolioRemoving;
    // A portfolio is gone: show the Home tab and rebuild the master summary.
    std::function<void()> OnPortfolioDeleted;
};

// Every open portfolio, in tab order: loads the portfolio files at start-up (and
// upgrades those of the first layout), creates and deletes portfolios, applies the
// property-type filter and the display period to all of them, brackets bulk changes
// and saves everything.
//
// The shell creates one manager at start-up on the stores of the portfolio files.
class TPortfolioManager {
public:
    using TPortfolioArray = std::vector<std::unique_ptr<TPortfolio>>;
    // The new portfolio's options dialog; false when cancelled.
    using TPortfolioOptions = std::function<bool(TPortfolio& portfolio)>;

    // Builds one portfolio per store, in the order of their file names (creation
    // order), reading its properties; a version-0 file is upgraded. A store whose file could
    // not be read is reported in LoadErrors and left out, so it is never saved over.
    // appFolder is the program folder (the data folder and the properties' folders
    // are below it).
    TPortfolioManager(std::string appFolder, std::vector<std::unique_ptr<TPropertiesDAO>> stores, TUserPrompts& prompts,
        const TProgress& progress = {});
    ~TPortfolioManager();
    TPortfolioManager(const TPortfolioManager&) = delete;
    TPortfolioManager& operator=(const TPortfolioManager&) = delete;

    const std::string& AppFolder() const { return m_appFolder; }
    const TPortfolioArray& Portfolios() const { return m_portfolios; }
    TPortfolioManagerEvents& Events() { return m_events; }
    // What went wrong while loading, one text per file naming it.
    const std::vector<std::string>& LoadErrors() const { return m_loadErrors; }

    // The property-type filter last applied (ptAll at first).
    TPropertyType PropertyTypeDisplay() const { return m_propertyTypeDisplay; }
    // Stores the filter and passes it to every portfolio.
    void SetPropertyTypeDisplay(TPropertyType type);

    // The display period last applied, in periods per year (52 at first).
    TFrequency DivMode() const { return m_divMode; }
    // Stores the period and gives it to every property of every portfolio.
    void SetDivMode(TFrequency value);

    // The first-layout step: property types below 3 go up by one, the file moves to a
    // new name made from the current local time ("data/yyyymmddhhmmss.xml", never an
    // existing file's) and the title becomes "Properties". The version becomes 1 with
    // the next save. Fails, with the file where it was, when the move fails.
    Status UpgradePortfolio(TPortfolio& portfolio);

    // Makes a new, empty portfolio in a file named after the current local time: a new
    // ID, title "Portfolio", version 1, financial year from January, the default
    // currencies. With options set, they are shown first; when cancelled, the file is
    // deleted and the result is none. A file name already in use moves on by seconds.
    Result<TPortfolio*> NewPortfolio(const TPortfolioOptions& options = {});

    // Adds a copy of a portfolio file kept elsewhere (the example shipped with the
    // program) as a new portfolio, in a file named like a new one; the copy keeps the
    // original's ID, title and properties, and the original is left as it is. A file
    // that cannot be copied or read is a failure, and then no portfolio and no copy
    // are left.
    Result<TPortfolio*> AddPortfolioCopy(const std::string& fileName);
    // Asks "WARNING ... delete portfolio '<title>' ..." and on Yes deletes the
    // portfolio with that ID: its file, then every property with its folders. The
    // result tells whether it was deleted; a file that cannot be deleted is a failure,
    // and then nothing was deleted.
    Result<bool> DeletePortfolio(const std::string& id);

    // The first portfolio with that ID, or none.
    TPortfolio* FindPortfolio(const std::string& id) const;

    // Saves every portfolio in order (each written whole, atomically). A portfolio
    // that fails does not stop the others; the failures are returned together, one
    // per line. progress hears (0, total) before the first property, (done, total)
    // after each, with the property's title, and (0, 0) when all are written; the
    // saving always finishes.
    Status SaveAll(const TProgress& progress = {});

    // Suspend and refresh every portfolio's view (bulk changes in between).
    void BeginUpdate();
    void EndUpdate();

    // The currencies chosen by any portfolio as its base or display currency.
    std::vector<std::string> CurrencyIDsInUse() const;

private:
    std::string newPortfolioFileName() const;

    std::string m_appFolder;
    TUserPrompts& m_prompts;
    TPortfolioManagerEvents m_events;
    TPropertyType m_propertyTypeDisplay = ptAll;
    TPortfolioArray m_portfolios;
    TFrequency m_divMode = 52;
    std::vector<std::string> m_loadErrors;
};

// BeginUpdate of the portfolio manager on construction, EndUpdate on destruction.
class TPortfolioUpdateGuard {
public:
    explicit TPortfolioUpdateGuard(TPortfolioManager& manager)
        : m_manager(manager)
    {
        m_manager.BeginUpdate();
    }
    ~TPortfolioUpdateGuard() { m_manager.EndUpdate(); }
    TPortfolioUpdateGuard(const TPortfolioUpdateGuard&) = delete;
    TPortfolioUpdateGuard& operator=(const TPortfolioUpdateGuard&) = delete;

private:
    TPortfolioManager& m_manager;
};

} // namespace pl
