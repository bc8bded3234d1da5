#include "core/manage/portfolio_manager.h"

#include "core/model/date.h"
#include "core/model/guid.h"
#include "core/platform/atomic_file.h"
#include "core/platform/file_sys.h"
#include "core/store/connection.h"

#include <algorithm>
#include <system_error>

namespace pl {

namespace {

const char* const kDeleteQuestionStart = "WARNING\r\rYou are about to delete portfolio '";
const char* const kDeleteQuestionEnd = "'\r\rAre you sure you want to do this?\r\rTHIS CANNOT BE UNDONE!";

// Names to try for a file made now: the current second, then the following ones.
constexpr int kMaxNameAttempts = 100000;

} // namespace

TPortfolioManager::TPortfolioManager(std::string appFolder, std::vector<std::unique_ptr<TPropertiesDAO>> stores,
    TUserPrompts& prompts, const TProgress& progress)
    : m_appFolder(includeTrailingDelimiter(std::move(appFolder)))
    , m_prompts(prompts)
{
    // Portfolio files are named by their creation time, so name order is creation
    // order; directory listings here come in no particular order.
    std::stable_sort(stores.begin(), stores.end(),
        [](const auto& a, const auto& b) { return a && b ? a->Filename() < b->Filename() : static_cast<bool>(a); });
    for (auto& store : stores) {
        if (!store)
            continue;
        if (store->IsDamaged()) {
            m_loadErrors.push_back(store->OpenStatus().error());
            continue;
        }
        store->SetAppFolder(m_appFolder);
        auto portfolio = std::make_unique<TPortfolio>(std::move(store), m_prompts, progress);
        TPortfolio& loaded = *portfolio;
        m_portfolios.push_back(std::move(portfolio));
        if (loaded.Header().Version == 0) {
            const Status upgraded = UpgradePortfolio(loaded);
            if (!upgraded)
                m_loadErrors.push_back(upgraded.error());
        }
    }
}

TPortfolioManager::~TPortfolioManager() = default;

void TPortfolioManager::SetPropertyTypeDisplay(TPropertyType type)
{
    m_propertyTypeDisplay = type;
    for (const auto& portfolio : m_portfolios)
        portfolio->SetPropertyTypeDisplay(type);
}

void TPortfolioManager::SetDivMode(TFrequency value)
{
    m_divMode = value;
    for (const auto& portfolio : m_portfolios)
        portfolio->PropertyManager().SetDisplayDivision(value);
}

std::string TPortfolioManager::newPortfolioFileName() const
{
    // Two portfolios made (or upgraded) within one second would otherwise share a
    // file and overwrite each other; the next free second keeps the name's form.
    CivilDateTime now = decodeDateTime(nowLocal());
    now.millisecond = 500;
    const TDate start = encodeDateTime(now);
    const std::string folder = dataFolder(m_appFolder);
    std::string name;
    for (int second = 0; second < kMaxNameAttempts; ++second) {
        name = folder + timestampText(start + second / 86400.0) + ".xml";
        std::error_code error;
        const bool onDisk = std::filesystem::exists(std::filesystem::symlink_status(name, error));
        const bool open = std::any_of(m_portfolios.begin(), m_portfolios.end(),
            [&](const auto& portfolio) { return portfolio->DAO().Filename() == name; });
        if (!onDisk && !open)
            break;
    }
    return name;
}

Status TPortfolioManager::UpgradePortfolio(TPortfolio& portfolio)
{
    TPropertyManager& manager = portfolio.PropertyManager();
    UpgradeVersion0Portfolio(manager.Header(), manager.PropertyList());
    return portfolio.DAO().Rename(newPortfolioFileName());
}

Result<TPortfolio*> TPortfolioManager::NewPortfolio(const TPortfolioOptions& options)
{
    const std::string fileName = newPortfolioFileName();
    auto store = std::make_unique<TPropertiesDAO>(fileName, m_appFolder);
    if (!store->OpenStatus())
        return Result<TPortfolio*>::failure(store->OpenStatus().error());
    auto portfolio = std::make_unique<TPortfolio>(std::move(store), m_prompts);
    TPortfolioHeader& header = portfolio->Header();
    header = TPortfolioHeader();
    header.ID = NewGUIDString();
    header.Title = "Portfolio";
    header.Version = 1;
    header.FinYearStart = 1;
    portfolio->PropertyManager().SetDisplayDivision(m_divMode);
    portfolio->SetPropertyTypeDisplay(m_propertyTypeDisplay);

    if (options && !options(*portfolio)) {
        portfolio.reset();
        std::error_code error;
        std::filesystem::remove(fileName, error);
        return Result<TPortfolio*>(nullptr);
    }
    TPortfolio& added = *portfolio;
    m_portfolios.push_back(std::move(portfolio));
    if (m_events.OnPortfolioAdded)
        m_events.OnPortfolioAdded(added);
    return Result<TPortfolio*>(&added);
}

Result<TPortfolio*> TPortfolioManager::AddPortfolioCopy(const std::string& fileName)
{
    const std::string copyName = newPortfolioFileName();
    const Status copied = copyFileAtomic(fileName, copyName);
    if (!copied)
        return Result<TPortfolio*>::failure(copied.error());
    auto store = std::make_unique<TPropertiesDAO>(copyName, m_appFolder);
    if (store->IsDamaged() || !store->OpenStatus()) {
        const std::string error = store->OpenStatus().error();
        store.reset();
        std::error_code ignored;
        std::filesystem::remove(copyName, ignored);
        return Result<TPortfolio*>::failure(error);
    }
    auto portfolio = std::make_unique<TPortfolio>(std::move(store), m_prompts);
    portfolio->PropertyManager().SetDisplayDivision(m_divMode);
    portfolio->SetPropertyTypeDisplay(m_propertyTypeDisplay);
    TPortfolio& added = *portfolio;
    m_portfolios.push_back(std::move(portfolio));
    if (m_events.OnPortfolioAdded)
        m_events.OnPortfolioAdded(added);
    return Result<TPortfolio*>(&added);
}

Result<bool> TPortfolioManager::DeletePortfolio(const std::string& id)
{
    const auto found = std::find_if(
        m_portfolios.begin(), m_portfolios.end(), [&](const auto& portfolio) { return portfolio->ID() == id; });
    if (found == m_portfolios.end())
        return Result<bool>(false);
    TPortfolio& portfolio = **found;
    if (!m_prompts.confirm("Warning", kDeleteQuestionStart + portfolio.Title() + kDeleteQuestionEnd,
            TUserPrompts::Kind::Warning, true))
        return Result<bool>(false);

    // The file goes first: if it cannot, the portfolio would come back at the next
    // start without the pictures and documents of its properties.
    std::error_code error;
    std::filesystem::remove(portfolio.DAO().Filename(), error);
    if (error)
        return Result<bool>::failure("Could not delete " + portfolio.DAO().Filename() + ": " + error.message());

    portfolio.PropertyManager().DeleteAllProperties(false);
    if (m_events.OnPortfolioRemoving)
        m_events.OnPortfolioRemoving(portfolio);
    m_portfolios.erase(found);
    if (m_events.OnPortfolioDeleted)
        m_events.OnPortfolioDeleted();
    return Result<bool>(true);
}

TPortfolio* TPortfolioManager::FindPortfolio(const std::string& id) const
{
    for (const auto& portfolio : m_portfolios) {
        if (portfolio->ID() == id)
            return portfolio.get();
    }
    return nullptr;
}

Status TPortfolioManager::SaveAll(const TProgress& progress)
{
    // Every portfolio is written whatever the watcher answers: a half-saved set of
    // portfolios is worse than a slow one.
    std::uint64_t total = 0;
    for (const auto& portfolio : m_portfolios)
        total += portfolio->PropertyManager().PropertyList().size();
    std::uint64_t done = 0;
    (void)reportProgress(progress, 0, total);

    std::string failures;
    for (const auto& portfolio : m_portfolios) {
        const Status status = portfolio->PropertyManager().SavePortfolio([&](const TProgressStep& step) {
            ++done;
            (void)reportProgress(progress, done, total, step.Text);
            return true;
        });
        // The system's reason may name only the ".bak" copy: say first what it means.
        if (!status)
            failures += std::string(failures.empty() ? "" : "\r\r") + "The changes to the portfolio \""
                + portfolio->Title() + "\" were not saved; its file keeps what the last save wrote. " + status.error();
    }
    (void)reportProgress(progress, 0, 0);
    return failures.empty() ? Status() : Status::failure(failures);
}

void TPortfolioManager::BeginUpdate()
{
    for (const auto& portfolio : m_portfolios)
        portfolio->SuspendRefresh();
}

void TPortfolioManager::EndUpdate()
{
    for (const auto& portfolio : m_portfolios)
        portfolio->RefreshPortfolio();
}

std::vector<std::string> TPortfolioManager::CurrencyIDsInUse() const
{
    std::vector<std::string> ids;
    for (const auto& portfolio : m_portfolios) {
        ids.push_back(portfolio->Header().BaseCurrencyID);
        ids.push_back(portfolio->Header().DisplayCurrencyID);
    }
    return ids;
}

} // namespace pl
