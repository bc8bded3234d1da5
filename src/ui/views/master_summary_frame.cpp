/*
 * Builds the Home tab: a portfolio selector above a splitter that holds the summary grid on the
 * left and, on the right, tabs for the property cards (or the welcome page) and the charts. Every
 * change request goes through Rebuild, which restarts a zero-interval single-shot timer.
 * rebuildNow then refills the selector, fills the grid from SummarisePortfolios, replaces the
 * cards and passes the chosen portfolio ID and period count to the charts view, in that order,
 * because each later step reads the selector's current choice. After the first show, requests made
 * while the tab is hidden only set m_stale, and showEvent runs the deferred rebuild. Card and grid
 * sizes are worked out from font metrics and the list's viewport width.
 */
#include "ui/views/master_summary_frame.h"

#include "core/manage/currency_manager.h"
#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"
#include "core/manage/program_session.h"
#include "core/model/number_format.h"
#include "core/reports/master_summary.h"
#include "core/reports/master_summary_rows.h"
#include "core/store/config_dao.h"
#include "qtcommon/qt_text.h"
#include "ui/views/portfolio_charts_view.h"
#include "ui/views/property_cards.h"
#include "ui/widgets/figure_grid.h"
#include "ui/widgets/number_locale.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// Below this height the grid keeps this much and scrolls.
constexpr int kGridMinimumHeight = 580;

// Shown in the browser when the welcome file under the application folder cannot be opened.
const char* const kNoWelcomePage = "<h2>Welcome to Proplens</h2>"
                                   "<p>Each portfolio has a tab of its own beside this one. "
                                   "Add a property to a portfolio with Ctrl+N.</p>";

// Formats one amount by the row's kind: money with the display currency symbol, the other kinds by
// their number pattern. A kind outside these four gives an empty cell.
QString cellText(const TMasterSummaryRow& row, Currency value, const std::string& symbol)
{
    switch (row.Kind) {
    case TSummaryCellKind::Money:
        return ScreenMoney(value, symbol);
    case TSummaryCellKind::Percent:
        return ScreenNumber(value, patterns::Percent);
    case TSummaryCellKind::Years:
        return ScreenNumber(value, patterns::Years);
    case TSummaryCellKind::Weeks:
        return ScreenNumber(value, patterns::Weeks);
    }
    return {};
}

} // namespace

// Builds the widgets in layout order and then wires them. The final Rebuild only queues the first
// fill, so the grid and cards stay empty until the event loop turns.
TMasterSummaryFrame::TMasterSummaryFrame(TProgramSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("TMasterSummaryFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Portfolios"), this);
    cbPortfolios = new QComboBox(this);
    cbPortfolios->setObjectName(QStringLiteral("cbPortfolios"));
    cbPortfolios->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caption->setBuddy(cbPortfolios);
    top->addWidget(caption);
    top->addWidget(cbPortfolios);
    top->addStretch(1);
    layout->addLayout(top);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    // The grid's width is set from font metrics before it goes into the scroll area, because the
    // scroll area's minimum width below is worked out from it.
    asgMasterSummary = new TFigureGrid(MasterSummaryRowCount, MasterSummaryColumnCount);
    asgMasterSummary->setObjectName(QStringLiteral("asgMasterSummary"));
    fitGridWidth();
    asgMasterSummary->setMinimumHeight(kGridMinimumHeight);
    auto* gridScroll = new QScrollArea(splitter);
    gridScroll->setObjectName(QStringLiteral("sbMasterSummary"));
    gridScroll->setAccessibleName(QStringLiteral("Master summary"));
    gridScroll->setWidgetResizable(true);
    gridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridScroll->setFrameShape(QFrame::NoFrame);
    gridScroll->setWidget(asgMasterSummary);
    // The scroll area is as wide as the grid plus a vertical scroll bar and two pixels, so the bar
    // never covers a column; with the horizontal bar off, narrowing the splitter stops here.
    gridScroll->setMinimumWidth(
        asgMasterSummary->minimumWidth() + gridScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);

    pcHomeViews = new QTabWidget(splitter);
    pcHomeViews->setObjectName(QStringLiteral("pcHomeViews"));
    m_cardStack = new QStackedWidget(pcHomeViews);
    m_cards = new TPropertyCardModel(this);
    m_cardLook = new TPropertyCardDelegate(this);
    AdvCardList1 = new QListView(m_cardStack);
    AdvCardList1->setObjectName(QStringLiteral("AdvCardList1"));
    AdvCardList1->setAccessibleName(QStringLiteral("Property cards"));
    AdvCardList1->setViewMode(QListView::IconMode);
    AdvCardList1->setMovement(QListView::Static);
    AdvCardList1->setResizeMode(QListView::Adjust);
    AdvCardList1->setWrapping(true);
    AdvCardList1->setUniformItemSizes(true);
    AdvCardList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvCardList1->setSelectionMode(QAbstractItemView::SingleSelection);
    AdvCardList1->setModel(m_cards);
    AdvCardList1->setItemDelegate(m_cardLook);
    AdvCardList1->setSpacing(0);
    // Resizes of the list's viewport reach eventFilter, which resizes the cards to fit three per
    // row.
    AdvCardList1->viewport()->installEventFilter(this);
    webBrowser = new QTextBrowser(m_cardStack);
    webBrowser->setObjectName(QStringLiteral("webBrowser"));
    // Links open outside, and only web links: nothing on disk is opened or run.
    webBrowser->setOpenLinks(false);
    webBrowser->setOpenExternalLinks(false);
    // Page 0 of the stack is the card list and page 1 is the welcome page; rebuildCards picks
    // between them.
    m_cardStack->addWidget(AdvCardList1);
    m_cardStack->addWidget(webBrowser);
    m_charts = new TPortfolioChartsView(session, pcHomeViews);
    pcHomeViews->addTab(m_cardStack, QStringLiteral("Properties"));
    pcHomeViews->addTab(m_charts, QStringLiteral("Charts"));
    splitter->addWidget(gridScroll);
    splitter->addWidget(pcHomeViews);
    // The grid takes two parts of any extra width and the tabs take three; neither side can be
    // collapsed to nothing.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);
    loadWelcomePage();

    // With a zero interval and single shot, many Rebuild calls in one turn of the event loop
    // collapse into one rebuildNow.
    m_rebuildTimer = new QTimer(this);
    m_rebuildTimer->setSingleShot(true);
    m_rebuildTimer->setInterval(0);
    connect(m_rebuildTimer, &QTimer::timeout, this, &TMasterSummaryFrame::rebuildNow);
    // activated fires only on a user's choice, so the index changes made inside refillSelector do
    // not loop back here.
    connect(cbPortfolios, &QComboBox::activated, this, &TMasterSummaryFrame::Rebuild);
    // Each card carries its portfolio and property IDs in its model roles, and both are passed out
    // as text.
    connect(AdvCardList1, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        emit propertyOpenRequested(index.data(TPropertyCardModel::PortfolioIDRole).toString(),
            index.data(TPropertyCardModel::PropertyIDRole).toString());
    });
    // Because the browser's own link handling is off, every clicked anchor comes here and is
    // opened or dropped by its scheme.
    connect(webBrowser, &QTextBrowser::anchorClicked, this, &TMasterSummaryFrame::openLink);
    Rebuild();
}

TMasterSummaryFrame::~TMasterSummaryFrame() = default;

void TMasterSummaryFrame::Rebuild()
{
    m_rebuildTimer->start();
}

void TMasterSummaryFrame::SetDivMode(int periodsPerYear)
{
    // An unchanged period count asks for no rebuild.
    if (periodsPerYear == m_divMode)
        return;
    m_divMode = periodsPerYear;
    Rebuild();
}

void TMasterSummaryFrame::SetPrompts(pl::TUserPrompts* prompts)
{
    m_charts->SetPrompts(prompts);
}

void TMasterSummaryFrame::SetFileChooser(TFileChooser* files)
{
    m_charts->SetFileChooser(files);
}

// Runs the queued rebuild. Before the first show it runs even while hidden, so the frame already
// holds figures when it first appears; later, a hidden frame only marks itself stale.
void TMasterSummaryFrame::rebuildNow()
{
    // A rebuild that something inside a rebuild asks for runs after it.
    if (m_rebuilding) {
        Rebuild();
        return;
    }
    if (m_shown && !isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    m_rebuilding = true;
    // Counts only the rebuilds that ran, not those deferred or queued again.
    ++m_rebuildCount;
    // The selector is refilled first because the grid, the cards and the charts all read its
    // current portfolio ID.
    refillSelector();
    rebuildGrid();
    rebuildCards();
    // The charts view stores the ID and period count and draws only if it is visible.
    m_charts->Show(chosenPortfolio().toStdString(), m_divMode);
    m_rebuilding = false;
}

QString TMasterSummaryFrame::chosenPortfolio() const
{
    // Empty for the All entry; otherwise the ID stored as the entry's data.
    return cbPortfolios->currentData().toString();
}

void TMasterSummaryFrame::refillSelector()
{
    // Portfolios are told apart by ID: new ones share the title "Portfolio".
    const QString chosen = chosenPortfolio();
    // Signals are blocked so that clearing and refilling emit no index signals while the list is
    // rebuilt.
    const QSignalBlocker quiet(cbPortfolios);
    cbPortfolios->clear();
    cbPortfolios->addItem(QStringLiteral("All"), QString());
    for (const auto& portfolio : m_session.Portfolios().Portfolios())
        cbPortfolios->addItem(toQt(portfolio->Title()), toQt(portfolio->ID()));
    // findData gives -1 when the chosen portfolio has closed, and index 0 is the All entry, so
    // both cases fall back to All. Example: with portfolios P1 and P2 and P2 chosen, P2 sits at
    // index 2 after the refill, so kept is 2 and P2 stays chosen.
    const int kept = chosen.isEmpty() ? 0 : cbPortfolios->findData(chosen);
    cbPortfolios->setCurrentIndex(kept > 0 ? kept : 0);
}

void TMasterSummaryFrame::rebuildGrid()
{
    // Totals are converted to the configured display currency and summarised for the chosen
    // portfolio, or for all portfolios when the ID is empty.
    const TConfigDAO& config = m_session.Config();
    const std::string currencyID = config.CurrencyID();
    const std::string& symbol = m_session.Currencies().FindCurrency(currencyID).CurrencySymbol();
    const TPortfolioSummary summary = SummarisePortfolios(
        m_session.Portfolios(), m_session.Currencies(), currencyID, chosenPortfolio().toStdString());

    // Row 0 holds the headers: the first is left-aligned and the rest are centred.
    const std::array<std::string, 4> headers = MasterSummaryHeaders(summary);
    for (int column = 0; column < MasterSummaryColumnCount; ++column)
        asgMasterSummary->SetCell(0, column, toQt(headers[static_cast<size_t>(column)]),
            { .Bold = true, .Align = column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter });
    for (const TMasterSummaryTitle& title : MasterSummaryTitles())
        asgMasterSummary->SetTitle(title.Row, 0, MasterSummaryColumnCount, toQt(title.Text));
    // Each row puts its label in column 0 and its three values, right-aligned, in columns 1 to 3;
    // each value's own Red flag decides its colour, separately from its neighbours.
    for (const TMasterSummaryRow& row : MasterSummaryRows(summary, m_divMode, config.UseEquityCashOnCash())) {
        asgMasterSummary->SetCell(row.Row, 0, toQt(row.Label), { .Bold = row.Bold, .Italic = row.Italic });
        for (size_t block = 0; block < 3; ++block)
            asgMasterSummary->SetCell(row.Row, static_cast<int>(block) + 1, cellText(row, row.Values[block], symbol),
                { .Bold = row.Bold,
                    .Italic = row.Italic,
                    .Red = row.Red[block],
                    .Align = Qt::AlignRight | Qt::AlignVCenter });
    }
}

void TMasterSummaryFrame::rebuildCards()
{
    // Cards are replaced only when what they show changed, so a rebuild for a typed
    // figure keeps the list and its scroll position.
    m_cards->SetCards(SummaryCards(m_session.Portfolios(), chosenPortfolio().toStdString()));
    // The welcome page shows only when All is chosen and there are no cards; a chosen portfolio
    // without properties keeps the empty list.
    const bool nothing = m_cards->rowCount() == 0 && chosenPortfolio().isEmpty();
    m_cardStack->setCurrentWidget(nothing ? static_cast<QWidget*>(webBrowser) : AdvCardList1);
}

void TMasterSummaryFrame::showEvent(QShowEvent* event)
{
    m_shown = true;
    // A rebuild deferred while the tab was hidden runs here directly rather than through the
    // timer, so the figures are current as the frame appears.
    if (m_stale)
        rebuildNow();
    QWidget::showEvent(event);
}

bool TMasterSummaryFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the card list's viewport refit the cards; every event still goes on to the
    // base filter, so none is swallowed.
    if (watched == AdvCardList1->viewport() && event->type() == QEvent::Resize)
        fitCards();
    return QWidget::eventFilter(watched, event);
}

void TMasterSummaryFrame::fitCards()
{
    // Three cards a row, as high as they are wide or as their text needs; room is left for the scroll bar
    // the list shows once the cards are more than it holds.
    const int scrollBar = AdvCardList1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // While the bar is hidden its width is reserved anyway, so the cards do not reflow when it
    // appears. Example: a 640-pixel viewport, a 16-pixel bar extent and no bar give width 624 and
    // side (624 - 4) / 3 = 206, so the cards are 206 wide and at least 206 high.
    const int width
        = AdvCardList1->viewport()->width() - (AdvCardList1->verticalScrollBar()->isVisible() ? 0 : scrollBar);
    const int side = std::max(120, (width - 4) / 3);
    const int height = std::max(side, TPropertyCardDelegate::MinimumHeight(AdvCardList1->font()));
    // The delegate and the list grid get the same size, so each card fills one grid cell with no
    // gap.
    m_cardLook->SetCardSize(QSize(side, height));
    AdvCardList1->setGridSize(QSize(side, height));
}

void TMasterSummaryFrame::fitGridWidth()
{
    // The longest label and the widest header or amount fit without being cut.
    const QFontMetrics plain(asgMasterSummary->font());
    QFont boldFont = asgMasterSummary->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    // The padding is three average characters of the plain font, added to each measured width.
    const int padding = 3 * plain.averageCharWidth();
    // Widths are measured in the bold font because headers and bold rows are the widest text.
    const int label = bold.horizontalAdvance(QStringLiteral(" + Principal Payments ")) + padding;
    const int value = std::max(bold.horizontalAdvance(QStringLiteral("Evaluating [999]")),
                          bold.horizontalAdvance(QStringLiteral("-$9,999,999.00")))
        + padding;
    // Example: a label width of 200 and a value width of 150 give a total of 650, shares of about
    // 0.31 and 0.23, and a minimum width of 650 pixels.
    const double total = label + 3.0 * value;
    asgMasterSummary->SetColumnShares({ label / total, value / total, value / total });
    asgMasterSummary->setMinimumWidth(static_cast<int>(total));
}

void TMasterSummaryFrame::loadWelcomePage()
{
    // The page is read as UTF-8 from lib/welcome.htm under the application folder.
    QFile page(toQt(m_session.AppFolder()) + QStringLiteral("/lib/welcome.htm"));
    if (page.open(QIODevice::ReadOnly))
        webBrowser->setHtml(QString::fromUtf8(page.readAll()));
    else
        webBrowser->setHtml(QString::fromUtf8(kNoWelcomePage));
}

void TMasterSummaryFrame::openLink(const QUrl& url)
{
    // The scheme is compared in lower case, so HTTP and https both open; any other scheme, such as
    // file or mailto, is ignored.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

} // namespace pl::ui
