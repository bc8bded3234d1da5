#include "ui/shell/portfolio_tab.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/manage/portfolio.h"
#include "ui/widgets/qt_text.h"

namespace pl::ui {

TPortfolioTab::TPortfolioTab(TPortfolio& portfolio, QWidget* parent)
    : QWidget(parent)
    , m_portfolio(portfolio)
    , m_notice(new QLabel(this))
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("PortfolioFrame"));
    auto* layout = new QVBoxLayout(this);
    m_notice->setAlignment(Qt::AlignCenter);
    m_list->setObjectName(QStringLiteral("lbProperties"));
    layout->addWidget(m_notice);
    layout->addWidget(m_list, 1);
    RefreshPortfolio();
}

void TPortfolioTab::RefreshPortfolio()
{
    m_list->clear();
    const TPropertyType shown = m_portfolio.PropertyTypeDisplay();
    for (const auto& property : m_portfolio.PropertyManager().PropertyList()) {
        if (shown == ptAll || property->PropertyType() == shown)
            m_list->addItem(toQt(property->Title()));
    }
    const bool empty = m_list->count() == 0;
    m_notice->setText(empty ? QStringLiteral("There are no properties to show in this portfolio.")
                            : QStringLiteral("Properties of this portfolio"));
    m_list->setVisible(!empty);
}

QStringList TPortfolioTab::ShownTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_list->count(); ++i)
        titles << m_list->item(i)->text();
    return titles;
}

} // namespace pl::ui
