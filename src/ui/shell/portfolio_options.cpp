#include "ui/shell/portfolio_options.h"

#include "core/manage/currency_manager.h"
#include "core/manage/portfolio.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/screen_fitting.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// Fills a currency list with every currency's country and selects the one of id
// (nothing for the default currency or an unknown ID).
void fillCurrencies(QComboBox& list, const TCurrencyManager& currencies, const std::string& id)
{
    TCurrencyManager::TCurrencyNames names;
    currencies.FillCurrencyNames(names);
    for (const auto& [country, item] : names)
        list.addItem(toQt(country), toQt(item->ID()));
    list.setCurrentIndex(id.empty() ? -1 : list.findData(toQt(id)));
}

} // namespace

TFormPortfolio::TFormPortfolio(TPortfolio& portfolio, const TCurrencyManager& currencies, QWidget* parent)
    : QDialog(parent)
    , m_portfolio(portfolio)
{
    setObjectName(QStringLiteral("FormPortfolio"));
    setWindowTitle(QStringLiteral("Portfolio"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const TPortfolioHeader& header = portfolio.Header();

    editTitle = new QLineEdit(toQt(header.Title), this);
    editTitle->setObjectName(QStringLiteral("editTitle"));
    cbFinancialYearStart = new QComboBox(this);
    cbFinancialYearStart->setObjectName(QStringLiteral("cbFinancialYearStart"));
    cbFinancialYearStart->addItems(
        { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC" });
    cbFinancialYearStart->setCurrentIndex(
        header.FinYearStart >= 1 && header.FinYearStart <= 12 ? header.FinYearStart - 1 : -1);
    cbBaseCurrency = new QComboBox(this);
    cbBaseCurrency->setObjectName(QStringLiteral("cbBaseCurrency"));
    fillCurrencies(*cbBaseCurrency, currencies, header.BaseCurrencyID);
    cbDisplayCurrency = new QComboBox(this);
    cbDisplayCurrency->setObjectName(QStringLiteral("cbDisplayCurrency"));
    fillCurrencies(*cbDisplayCurrency, currencies, header.DisplayCurrencyID);

    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Title"), editTitle);
    fields->addRow(QStringLiteral("Financial Year Start"), cbFinancialYearStart);
    fields->addRow(QStringLiteral("Base Currency"), cbBaseCurrency);
    fields->addRow(QStringLiteral("Display Currency"), cbDisplayCurrency);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setTabOrder(editTitle, cbFinancialYearStart);
    setTabOrder(cbFinancialYearStart, cbBaseCurrency);
    setTabOrder(cbBaseCurrency, cbDisplayCurrency);
    setTabOrder(cbDisplayCurrency, btnOk);
    setTabOrder(btnOk, btnCancel);

    connect(btnOk, &QPushButton::clicked, this, [this] {
        writeBack();
        done(1);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
    setProperty("helpContext", help::PortfolioOptions);

    resize(360, sizeHint().height());
    ScaleDialog(*this);
    setFixedSize(size());
}

void TFormPortfolio::writeBack()
{
    TPortfolioHeader& header = m_portfolio.Header();
    header.Title = fromQt(editTitle->text());
    if (cbFinancialYearStart->currentIndex() >= 0)
        header.FinYearStart = cbFinancialYearStart->currentIndex() + 1;
    if (cbBaseCurrency->currentIndex() >= 0)
        header.BaseCurrencyID = fromQt(cbBaseCurrency->currentData().toString());
    if (cbDisplayCurrency->currentIndex() >= 0)
        header.DisplayCurrencyID = fromQt(cbDisplayCurrency->currentData().toString());
}

int ShowPortfolioOptions(TPortfolio& portfolio, const TCurrencyManager& currencies, QWidget* parent)
{
    TFormPortfolio dialog(portfolio, currencies, parent);
    // Escape and closing the window count as "Cancel".
    const int result = dialog.exec();
    return result == 1 ? 1 : 2;
}

} // namespace pl::ui
