/*
 * Lists the manager's currencies in a read-only table and drives adding, editing and deleting
 * them. Each cell carries its currency's ID, which selectedCurrency uses to find the currency
 * again. Add and edit go through EditCurrency and save when it returns 1; remove passes the IDs in
 * use to the manager's DeleteCurrency. Each change ends with rebuild, which refills the table and
 * keeps the selected currency selected. The done override saves the list on any close.
 */
#include "ui/settings/exchange_rates_dialog.h"

#include "core/manage/currency_manager.h"
#include "core/model/currency_item.h"
#include "core/model/number_input.h"
#include "core/platform/user_prompts.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/settings/currency_editor.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pl::ui {

TFormCurrency::TFormCurrency(TCurrencyManager& manager, std::function<std::vector<std::string>()> idsInUse,
    TUserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_manager(manager)
    , m_idsInUse(std::move(idsInUse))
    , m_prompts(prompts)
    , sgCurrencies(new QTableWidget(0, 3, this))
    , btnAdd(DialogButton("btnAdd", "Add", this))
    , btnEdit(DialogButton("btnEdit", "Edit", this))
    , btnDelete(DialogButton("btnDelete", "Delete", this))
    , btnOk(DialogButton("btnOk", "Ok", this))
{
    setObjectName(QStringLiteral("FormCurrency"));
    setWindowTitle(QStringLiteral("Exchange Rates"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    sgCurrencies->setObjectName(QStringLiteral("sgCurrencies"));
    sgCurrencies->setHorizontalHeaderLabels(
        { QStringLiteral("Country"), QStringLiteral("Symbol"), QStringLiteral("Rate") });
    sgCurrencies->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgCurrencies->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; changes go only through the currency editor.
    sgCurrencies->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCurrencies->verticalHeader()->hide();
    sgCurrencies->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    sgCurrencies->setColumnWidth(1, 60);
    sgCurrencies->setColumnWidth(2, 80);
    btnOk->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgCurrencies);
    layout->addLayout(ButtonRow({ btnAdd, btnEdit, btnDelete }, { btnOk }));

    connect(btnAdd, &QPushButton::clicked, this, &TFormCurrency::add);
    connect(btnEdit, &QPushButton::clicked, this, &TFormCurrency::edit);
    // cellDoubleClicked's row and column are dropped; edit works on the current row.
    connect(sgCurrencies, &QTableWidget::cellDoubleClicked, this, &TFormCurrency::edit);
    connect(btnDelete, &QPushButton::clicked, this, &TFormCurrency::remove);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(1); });
    SetHelpContext(*this, help::ExchangeRates);
    rebuild();
    resize(340, 320);
    ScaleDialog(*this);
}

void TFormCurrency::rebuild()
{
    // The selection is read before the cells are replaced, while the rows still show the old list.
    const TCurrencyItem* selected = selectedCurrency();
    const auto& currencies = m_manager.Currencies();
    // Each cell is replaced below, and setRowCount trims the table, so a shorter list leaves no
    // stale rows.
    sgCurrencies->setRowCount(static_cast<int>(currencies.size()));
    int row = 0;
    for (const auto& currency : currencies) {
        const auto cell = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            // Each row carries its currency's ID.
            item->setData(Qt::UserRole, toQt(currency->ID()));
            if (column == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sgCurrencies->setItem(row, column, item);
        };
        cell(0, toQt(currency->Country()));
        cell(1, toQt(currency->CurrencySymbol()));
        cell(2, ScreenPlainNumber(currency->Rate()));
        // Matching by pointer keeps the same currency selected even when its row has moved, for
        // example after an edit that changed its place in the list.
        if (currency.get() == selected)
            sgCurrencies->selectRow(row);
        ++row;
    }
    // With nothing selected before, the first row is selected, so Edit and Delete have a target.
    if (!selected && row > 0)
        sgCurrencies->selectRow(0);
}

TCurrencyItem* TFormCurrency::selectedCurrency() const
{
    const int row = sgCurrencies->currentRow();
    const auto& currencies = m_manager.Currencies();
    // A current row outside the list, or one without a cell, yields nullptr.
    if (row < 0 || row >= static_cast<int>(currencies.size()) || !sgCurrencies->item(row, 0))
        return nullptr;
    // The row's ID finds its currency; the list may have been sorted since.
    const QString id = sgCurrencies->item(row, 0)->data(Qt::UserRole).toString();
    for (const auto& currency : currencies)
        if (toQt(currency->ID()) == id)
            return currency.get();
    return nullptr;
}

void TFormCurrency::add()
{
    if (EditCurrency(m_manager, nullptr, m_prompts, this) == 1)
        save();
    rebuild();
}

void TFormCurrency::edit()
{
    TCurrencyItem* currency = selectedCurrency();
    if (!currency)
        return;
    if (EditCurrency(m_manager, currency, m_prompts, this) == 1)
        save();
    rebuild();
}

void TFormCurrency::remove()
{
    const TCurrencyItem* currency = selectedCurrency();
    if (!currency)
        return;
    // The IDs in use are fetched at each delete, so they match the state at that moment. Without a
    // function, no ID counts as in use.
    const std::vector<std::string> inUse = m_idsInUse ? m_idsInUse() : std::vector<std::string>();
    if (m_manager.DeleteCurrency(*currency, inUse, m_prompts)) {
        // Clearing the current cell first makes rebuild select the first row, not whatever
        // currency moved into the deleted row's place.
        sgCurrencies->clearSelection();
        sgCurrencies->setCurrentCell(-1, -1);
        rebuild();
    }
}

void TFormCurrency::save()
{
    if (const Status saved = m_manager.SaveCurrencies(); !saved)
        m_prompts.inform("Error", saved.error(), TUserPrompts::Kind::Error);
}

void TFormCurrency::done(int result)
{
    // However the dialog closes, the list is saved.
    save();
    // Escape and the window's close button also pass through here, since QDialog's reject calls
    // done.
    QDialog::done(result);
}

void ShowExchangeRates(TCurrencyManager& manager, std::function<std::vector<std::string>()> idsInUse,
    TUserPrompts& prompts, QWidget* parent)
{
    TFormCurrency dialog(manager, std::move(idsInUse), prompts, parent);
    dialog.exec();
}

} // namespace pl::ui
