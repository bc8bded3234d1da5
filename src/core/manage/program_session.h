#pragma once

#include "core/manage/contacts_manager.h"
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio_manager.h"
#include "core/platform/progress.h"
#include "core/platform/result.h"
#include "core/platform/user_prompts.h"
#include "core/store/config_dao.h"
#include "core/store/connection.h"
#include "core/store/contacts_dao.h"
#include "core/store/currency_dao.h"
#include "core/store/properties_dao.h"
#include "core/tables/calculator_table_manager.h"
#include "core/tables/tables_dao.h"

#include <memory>
#include <string>
#include <vector>

namespace pl {

// The program's stores over its five store classes.
using TProgramConnection = TBasicConnection<TConfigDAO, TTablesDAO, TCurrencyDAO, TContactsDAO, TPropertiesDAO>;

// Everything the program opens from its program folder, opened the one way the main
// program, the command-line companion and the tests share:
//   1. the six program folders, where missing, and the tools the updater left;
//   2. the stores (configuration, tables, currencies, contacts, one per portfolio file);
//   3. the managers: currencies, tax tables, portfolios (reading every property,
//      upgrading a file of the earlier layout), contacts;
//   4. the pictures an earlier version kept loose in "images", moved into their
//      properties' folders.
// Files that could not be read are collected in OpenErrors (the program carries on
// without them and never writes over them). The managers go before the stores they
// use. Nothing is cleaned up until CleanUpAtStart is called.
class TProgramSession {
public:
    // Opens appFolder. prompts answers the portfolios' questions while they load
    // (and afterwards; it must outlive the session); progress hears the title of each
    // property read.
    TProgramSession(const std::string& appFolder, TUserPrompts& prompts, const TProgress& progress = {});
    ~TProgramSession();
    TProgramSession(const TProgramSession&) = delete;
    TProgramSession& operator=(const TProgramSession&) = delete;

    // The program folder as it was given.
    const std::string& AppFolder() const { return m_appFolder; }
    TProgramConnection& Connection() { return *m_connection; }
    TConfigDAO& Config() { return m_connection->ConfigDAO(); }
    TCurrencyManager& Currencies() { return *m_currencies; }
    TCalculatorTableManager& Tables() { return *m_tables; }
    TPortfolioManager& Portfolios() { return *m_portfolios; }
    TContactsManager& Contacts() { return *m_contacts; }

    // Why each file that could not be read was left out: the damaged configuration
    // stores first, then the portfolio files, in the order they were met.
    const std::vector<std::string>& OpenErrors() const { return m_openErrors; }

    // The clean-up of every start, once the program is up: loose pictures in
    // "images", the work folders an interrupted package export or import left in
    // "temp", then the tables merge file waiting in the program folder. The merge's
    // failure is returned; the clean-up itself never fails.
    Status CleanUpAtStart();

private:
    std::string m_appFolder;
    std::unique_ptr<TProgramConnection> m_connection;
    std::unique_ptr<TCurrencyManager> m_currencies;
    std::unique_ptr<TCalculatorTableManager> m_tables;
    std::unique_ptr<TPortfolioManager> m_portfolios;
    std::unique_ptr<TContactsManager> m_contacts;
    std::vector<std::string> m_openErrors;
};

} // namespace pl
