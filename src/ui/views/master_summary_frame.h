#pragma once

#include <QWidget>

class QComboBox;
class QListView;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QUrl;

namespace pl {
class TProgramSession;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TFigureGrid;
class TFileChooser;
class TPropertyCardDelegate;
class TPropertyCardModel;
class TPortfolioChartsView;

// The Home tab: the budget figures of the open portfolios (or of one chosen portfolio)
// added up per property type, and a card for every property shown (the welcome page
// when there is nothing to show) beside the portfolio's charts. Rebuilds are asked for with Rebuild and run once per
// turn of the event loop, never inside one another, and while the tab is out of sight
// once, when it shows again.
class TMasterSummaryFrame : public QWidget {
    Q_OBJECT
public:
    TMasterSummaryFrame(TProgramSession& session, QWidget* parent = nullptr);
    ~TMasterSummaryFrame() override;

    // Asks for a rebuild of the selector, the grid and the cards after the current
    // event: any number of requests in one turn rebuild once.
    void Rebuild();
    // Flows are shown divided into this many periods per year.
    void SetDivMode(int periodsPerYear);
    int DivMode() const { return m_divMode; }
    // Where a failed save or print of a chart is reported.
    void SetPrompts(pl::TUserPrompts* prompts);
    // Where the saves of the charts ask for their file.
    void SetFileChooser(TFileChooser* files);
    // How many rebuilds ran (for tests of the coalescing).
    int RebuildCount() const { return m_rebuildCount; }

signals:
    // A card was double-clicked: the property of that ID in the portfolio of that ID
    // is to be shown.
    void propertyOpenRequested(const QString& portfolioID, const QString& propertyID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuildNow();
    void refillSelector();
    void rebuildGrid();
    void rebuildCards();
    void fitCards();
    void fitGridWidth();
    void loadWelcomePage();
    void openLink(const QUrl& url);
    QString chosenPortfolio() const;

    TProgramSession& m_session;
    QComboBox* cbPortfolios;
    TFigureGrid* asgMasterSummary;
    QListView* AdvCardList1;
    QTextBrowser* webBrowser;
    QStackedWidget* m_cardStack;
    QTabWidget* pcHomeViews;
    TPortfolioChartsView* m_charts;
    TPropertyCardModel* m_cards;
    TPropertyCardDelegate* m_cardLook;
    QTimer* m_rebuildTimer;
    int m_divMode = 52;
    int m_rebuildCount = 0;
    bool m_rebuilding = false;
    // Once the tab has shown, a rebuild asked for while it is out of sight waits until
    // it shows again: an edit on a property page does not rebuild a summary nobody sees.
    bool m_shown = false;
    bool m_stale = false;
};

} // namespace pl::ui
