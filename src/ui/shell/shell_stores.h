#pragma once

#include <memory>

#include "core/manage/contacts_manager.h"
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio_manager.h"
#include "core/store/config_dao.h"
#include "core/store/connection.h"
#include "core/store/contacts_dao.h"
#include "core/store/currency_dao.h"
#include "core/store/properties_dao.h"
#include "core/tables/calculator_table_manager.h"
#include "core/tables/tables_dao.h"

namespace pl::ui {

// The program's stores over its five store classes.
using TProgramConnection = TBasicConnection<TConfigDAO, TTablesDAO, TCurrencyDAO, TContactsDAO, TPropertiesDAO>;

// The stores and managers the main window creates at start-up, in creation order
// (they go in the reverse order: the managers before the stores they use).
struct TShellStores {
    std::unique_ptr<TProgramConnection> connection;
    std::unique_ptr<TCurrencyManager> currencies;
    std::unique_ptr<TCalculatorTableManager> tables;
    std::unique_ptr<TPortfolioManager> portfolios;
    std::unique_ptr<TContactsManager> contacts;
};

} // namespace pl::ui
