#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QTabBar;

namespace pl {
class TCalculatorData;
class TCurrencyItem;
class TPortfolio;
} // namespace pl

namespace pl::ui {

class TCalculatorFrame;
class TPortfolioAdapter;
struct TViewServices;

// A portfolio's tab of the main window: a tab per property (those of the property type
// chosen in the main window), a selector of the same properties at the right, and the
// portfolio's one property workspace showing the property of the active tab, or the
// notice that there is none. It owns the portfolio's adapter, through which every view
// of the portfolio hears its changes. The property shown is the current property of the
// commands; the portfolio file remembers it.
class TPortfolioFrame : public QWidget {
    Q_OBJECT
public:
    TPortfolioFrame(TPortfolio& portfolio, const TViewServices& services, QWidget* parent = nullptr);
    ~TPortfolioFrame() override;

    TPortfolio& Portfolio() const { return m_portfolio; }
    TPortfolioAdapter& Adapter() const { return *m_adapter; }
    TCalculatorFrame& Calculator() const { return *m_calculator; }

    // Lists the properties again and shows the active one.
    void RefreshPortfolio();
    // The titles of the property tabs, in order.
    QStringList ShownTitles() const;
    // The property shown (the current property), or none.
    TCalculatorData* CurrentProperty() const;
    // Its index in the portfolio's property list, or -1.
    int CurrentIndex() const;
    // Shows the property at that index of the property list, when it has a tab.
    void SetCurrentIndex(int index);
    // The portfolio's base currency (money is typed in it) and display currency (the
    // summaries show money in it).
    void SetCurrencies(const TCurrencyItem& base, const TCurrencyItem& display);

signals:
    // The shown property or the portfolio changed.
    void changed();
    // The user chose another page of the property workspace or scrolled it.
    void pageChanged(int page);
    void scrolled(int horizontal, int vertical);
    // The property tabs' menu was asked for at globalPosition, over the active tab.
    void propertyMenuRequested(const QPoint& globalPosition);

private:
    void rebuildTabs();
    // Puts a tab for each property (title, tag) in place of those shown.
    void fillTabs(const std::vector<std::pair<QString, int>>& properties);
    // Puts an entry for each property in the selector, its title shortened in the
    // selector's font.
    void fillSelector(const std::vector<std::pair<QString, int>>& properties);
    void showActiveProperty();
    void selectTag(int tag);
    int tagOfIndex(int index) const;

    TPortfolio& m_portfolio;
    TPortfolioAdapter* m_adapter;
    QTabBar* pcProperties;
    QComboBox* cbSelectProperty;
    QLabel* lblNoProperties;
    TCalculatorFrame* m_calculator;
    bool m_rebuilding = false;
    // The font the selector's titles were shortened in.
    QFont m_selectorFont;
};

} // namespace pl::ui
