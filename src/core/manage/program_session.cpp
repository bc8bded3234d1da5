#include "core/manage/program_session.h"

#include "core/archive/extract_journal.h"
#include "core/backup/backup_restore.h"
#include "core/manage/property_files.h"
#include "core/manage/startup_files.h"

namespace pl {

TProgramSession::TProgramSession(const std::string& appFolder, TUserPrompts& prompts, const TProgress& progress)
    : m_appFolder(appFolder)
{
    // A restore killed half-way is finished before anything reads the data folders;
    // one that cannot be finished leaves its work folder for the backup utility.
    const Status recovered = CompleteInterruptedRestore(appFolder);
    // So is an update killed while its files went into place.
    const Status updated = CompleteInterruptedExtraction(appFolder);
    CreateFolders(appFolder);
    InstallPendingTools(appFolder);
    m_connection = std::make_unique<TProgramConnection>(appFolder);
    TProgramConnection& connection = *m_connection;
    m_currencies = std::make_unique<TCurrencyManager>(&connection.CurrencyDAO());
    m_tables = std::make_unique<TCalculatorTableManager>(connection.TablesDAO().ReadTables(), &connection.TablesDAO());
    m_portfolios
        = std::make_unique<TPortfolioManager>(appFolder, std::move(connection.PortfolioDAOs()), prompts, progress);
    m_contacts = std::make_unique<TContactsManager>(&connection.ContactsDAO());
    // Pictures an earlier version kept loose in "images" go to their properties'
    // folders now, before the start-up clean-up deletes what is left loose.
    AdoptLegacyPictures(*m_portfolios, nowLocal());

    m_openErrors = connection.OpenErrors();
    if (!updated)
        m_openErrors.insert(m_openErrors.begin(), updated.error());
    if (!recovered)
        m_openErrors.insert(m_openErrors.begin(), recovered.error());
    const std::vector<std::string>& loadErrors = m_portfolios->LoadErrors();
    m_openErrors.insert(m_openErrors.end(), loadErrors.begin(), loadErrors.end());
}

TProgramSession::~TProgramSession()
{
    // The managers refer to the stores: they go first, in the reverse order.
    m_contacts.reset();
    m_portfolios.reset();
    m_tables.reset();
    m_currencies.reset();
    m_connection.reset();
}

Status TProgramSession::CleanUpAtStart()
{
    DeleteLooseImages(AppFolder());
    DeleteWorkFolders(AppFolder());
    return m_tables->MergeTables(TTablesDAO::MergeFileName(AppFolder()));
}

} // namespace pl
