#pragma once

#include <QWidget>

#include <array>
#include <string>

namespace pl {
class TProgramSession;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TChartView;
class TFileChooser;

// The charts of the Home tab: the composition of the chosen portfolio (every open one
// when none is chosen) and its yearly net cash flow, in the display currency. The
// charts are built again only while they are on screen, and once they come back.
class TPortfolioChartsView : public QWidget {
public:
    TPortfolioChartsView(TProgramSession& session, QWidget* parent = nullptr);

    // Where a failed save or print of a chart is reported.
    void SetPrompts(pl::TUserPrompts* prompts);
    // Where the charts' saves ask for their file.
    void SetFileChooser(TFileChooser* files);
    // Shows the portfolio of that ID (empty: all), flows divided into periodsPerYear.
    void Show(const std::string& portfolioID, int periodsPerYear);
    // How many times the charts were built (for tests of the laziness).
    int BuildCount() const { return m_buildCount; }
    // The two chart views, none until the charts first showed.
    const std::array<TChartView*, 2>& Charts() const { return m_charts; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeCharts();
    void build();

    TProgramSession& m_session;
    std::array<TChartView*, 2> m_charts {};
    pl::TUserPrompts* m_prompts = nullptr;
    TFileChooser* m_files = nullptr;
    std::string m_portfolioID;
    int m_periodsPerYear = 52;
    int m_buildCount = 0;
    bool m_stale = true;
};

} // namespace pl::ui
