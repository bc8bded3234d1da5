#pragma once

#include <QWidget>

#include "core/model/enumerations.h"

class QLabel;
class QListWidget;

namespace pl {
class TPortfolio;
}

namespace pl::ui {

// What a portfolio's tab shows until the portfolio views exist: its properties by
// title, in list order, filtered by the property type chosen in the main window, or
// a notice when there are none to show.
class TPortfolioTab : public QWidget {
    Q_OBJECT
public:
    explicit TPortfolioTab(TPortfolio& portfolio, QWidget* parent = nullptr);

    TPortfolio& Portfolio() const { return m_portfolio; }
    // Lists the properties again.
    void RefreshPortfolio();
    // The titles listed now.
    QStringList ShownTitles() const;

private:
    TPortfolio& m_portfolio;
    QLabel* m_notice;
    QListWidget* m_list;
};

} // namespace pl::ui
