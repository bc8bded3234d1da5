#include "ui/views/calculator_frame.h"

#include "core/manage/copy_budget.h"
#include "core/manage/schedule_depreciation.h"
#include "core/model/calculator_data.h"
#include "core/model/currency_item.h"
#include "core/model/tax_settings.h"
#include "core/platform/user_prompts.h"
#include "qtcommon/help_viewer.h"
#include "ui/models/property_adapter.h"
#include "ui/views/actual_frame.h"
#include "ui/views/budget_frame.h"
#include "ui/views/depreciation_dialog.h"
#include "ui/views/details_frame.h"
#include "ui/views/field_panel.h"
#include "ui/views/history_display.h"
#include "ui/views/history_frame.h"
#include "ui/views/loan_schedule_dialog.h"
#include "ui/views/projection_frame.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/pending_edits.h"

#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// The drawing in file, turned a quarter clockwise: the tabs stand at the left, where
// the tab bar turns its icons a quarter the other way, so the drawing stands upright.
// Drawn at each size a tab may ask for, so it stays crisp on any screen.
// Drawn once per program: every portfolio's workspace shows the same drawings.
QIcon pageIcon(const QString& file)
{
    static QHash<QString, QIcon> drawn;
    if (const auto found = drawn.constFind(file); found != drawn.constEnd())
        return *found;
    QSvgRenderer drawing(file);
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 96 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(size, 0);
        painter.rotate(90);
        drawing.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    drawn.insert(file, icon);
    return icon;
}

// Below this screen height the pages keep their design height and scroll.
constexpr int kFullHeightScreen = 768;
constexpr int kPageHeight = 570;

int screenHeight(const QWidget& widget)
{
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : kFullHeightScreen;
}

} // namespace

TCalculatorFrame::TCalculatorFrame(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::make_unique<TViewServices>(services))
    , m_currencies(std::make_unique<TDisplayCurrencies>())
    , pcCalculator(new QTabWidget(this))
{
    setObjectName(QStringLiteral("CalculatorFrame"));
    // The Budget page's loan panels open the schedule of the property shown here.
    m_services->LoanSchedule = [this](TScheduleLoan loan) { ShowLoanSchedule(loan); };
    setProperty("helpContext", help::Workspace);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcCalculator->setObjectName(QStringLiteral("pcCalculator"));
    pcCalculator->setTabPosition(QTabWidget::West);
    pcCalculator->setIconSize(QSize(24, 24));
    layout->addWidget(pcCalculator);

    // Each page's own drawing: the house, the year's calculator, the receipts, the
    // years gone by and the years ahead.
    addPage("Details", "details", help::Details, QStringLiteral("Details"));
    addPage("Budget", "budget", help::Budget, QStringLiteral("Budget"));
    addPage("Actual", "actual", help::Actual, QStringLiteral("Actual"));
    addPage("History", "history", help::History, QStringLiteral("History"));
    addPage("Projection", "projection", help::Projection, QStringLiteral("Projection"));
    pcCalculator->setCurrentIndex(Details);

    // A click on a tab leaves the focus in the edit: commit it before the page goes.
    connect(pcCalculator->tabBar(), &QTabBar::tabBarClicked, this, [] { CommitPendingEdits(); });
    connect(pcCalculator, &QTabWidget::currentChanged, this, [this](int page) {
        ensurePage(page);
        emit pageChanged(page);
    });
    pcCalculator->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pcCalculator->tabBar(), &QWidget::customContextMenuRequested, this, &TCalculatorFrame::showPopup);
}

TCalculatorFrame::~TCalculatorFrame() = default;

void TCalculatorFrame::addPage(const char* name, const char* drawing, int helpContext, const QString& caption)
{
    auto* box = new QScrollArea(pcCalculator);
    box->setObjectName(QStringLiteral("sb") + QLatin1String(name));
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    box->setProperty("helpContext", helpContext);
    // The tab's picture is given when the frame first shows.
    const int index = pcCalculator->addTab(box, QString());
    m_drawings[static_cast<size_t>(index)] = drawing;
    pcCalculator->setTabToolTip(index, caption);
    // The tabs show icons only; a screen reader reads the page's name.
    pcCalculator->tabBar()->setAccessibleTabName(index, caption);
    box->setAccessibleName(caption + QStringLiteral(" page"));
    pcCalculator->widget(index)->setObjectName(QStringLiteral("ts") + QLatin1String(name));
    m_boxes[static_cast<size_t>(index)] = box;
    for (QScrollBar* bar : { box->horizontalScrollBar(), box->verticalScrollBar() })
        connect(bar, &QScrollBar::valueChanged, this, [this, box] {
            if (!m_syncing)
                emit scrolled(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
        });
}

QWidget* TCalculatorFrame::makePage(int page)
{
    switch (page) {
    case Details:
        return m_details = new TDemographicsFrame(*m_services, nullptr);
    case Budget:
        return m_budget = new TBudgetFrame(*m_services, nullptr);
    case Actual:
        return m_actual = new TActualsFrame(*m_services, nullptr);
    case History:
        return m_history = new THistoryFiguresFrame(*m_services, nullptr);
    case Projection:
        return m_projection = new TProjectionFrame(*m_services, nullptr);
    default:
        return nullptr;
    }
}

void TCalculatorFrame::ensurePage(int page)
{
    if (page < 0 || page >= static_cast<int>(m_boxes.size()) || PageBuilt(page))
        return;
    QWidget* built = makePage(page);
    // The page takes its font before it joins the window: the box measures it as it
    // is placed, and a combo box keeps the first minimum size it measured whatever
    // font comes after, so a page measured in the window's larger font stays too wide.
    if (page != History)
        built->setFont(PageFont(*window()));
    // On a low screen the page keeps its design height and the box scrolls it.
    if (screenHeight(*this) < kFullHeightScreen)
        built->setMinimumHeight(kPageHeight);
    m_boxes[static_cast<size_t>(page)]->setWidget(built);
    applyCurrencies();
    TCalculatorData* property = m_adapter ? &m_adapter->Property() : nullptr;
    const bool show = property != nullptr;
    switch (page) {
    case Details:
        m_details->SetData(property);
        if (show)
            m_details->ShowData();
        break;
    case Budget:
        m_budget->SetData(property);
        if (show)
            m_budget->ShowData();
        break;
    case Actual:
        m_actual->SetData(property);
        if (show)
            m_actual->ShowData();
        break;
    case History:
        m_history->SetData(property);
        if (show)
            m_history->ShowData();
        break;
    default:
        m_projection->SetData(property);
        if (show)
            m_projection->ShowData();
        break;
    }
}

void TCalculatorFrame::applyCurrencies()
{
    if (!m_currenciesSet)
        return;
    const TDisplayCurrencies& currencies = *m_currencies;
    if (m_budget) {
        m_budget->SetCurrencySymbol(currencies.BaseSymbol);
        m_budget->SetDisplayCurrency(currencies.BaseRate, currencies.DisplayRate, currencies.DisplaySymbol);
    }
    if (m_actual) {
        m_actual->SetCurrencySymbol(currencies.BaseSymbol);
        m_actual->SetDisplayCurrency(currencies.BaseRate, currencies.DisplayRate, currencies.DisplaySymbol);
    }
    if (m_history)
        m_history->SetCurrencies(currencies);
    if (m_projection)
        m_projection->SetCurrencies(currencies);
}

bool TCalculatorFrame::PageBuilt(int page) const
{
    return page >= 0 && page < static_cast<int>(m_boxes.size()) && m_boxes[static_cast<size_t>(page)]->widget();
}

TBudgetFrame& TCalculatorFrame::BudgetPage()
{
    ensurePage(Budget);
    return *m_budget;
}

TActualsFrame& TCalculatorFrame::ActualPage()
{
    ensurePage(Actual);
    return *m_actual;
}

void TCalculatorFrame::showEvent(QShowEvent* event)
{
    if (!m_iconsShown) {
        m_iconsShown = true;
        for (size_t index = 0; index < m_drawings.size(); ++index)
            pcCalculator->setTabIcon(static_cast<int>(index),
                pageIcon(QStringLiteral(":/pages/%1.svg").arg(QLatin1String(m_drawings[index]))));
    }
    ensurePage(pcCalculator->currentIndex());
    QWidget::showEvent(event);
}

void TCalculatorFrame::Bind(TPropertyAdapter* adapter)
{
    CommitPendingEdits();
    m_loaded = false;
    for (const QMetaObject::Connection& connection : m_bound)
        disconnect(connection);
    m_bound.clear();
    m_adapter = adapter;
    TCalculatorData* property = adapter ? &adapter->Property() : nullptr;
    if (m_budget)
        m_budget->SetData(property);
    if (m_actual)
        m_actual->SetData(property);
    if (m_details)
        m_details->SetData(property);
    if (m_history)
        m_history->SetData(property);
    if (m_projection)
        m_projection->SetData(property);
    if (!adapter)
        return;
    m_bound << connect(adapter, &TPropertyAdapter::changed, this, &TCalculatorFrame::raiseChanged);
    m_bound << connect(adapter, &TPropertyAdapter::budgetChanged, this, [this] {
        if (m_budget)
            m_budget->ShowData();
        // The year's tests are judged with the budget's rate and loan-to-value ratio.
        if (m_actual)
            m_actual->ShowSummary();
        showHistory();
        showProjection();
        raiseChanged();
    });
    // The projection's assumptions are the property's own: the page works it out again
    // (only while it shows).
    m_bound << connect(adapter, &TPropertyAdapter::changed, this, &TCalculatorFrame::showProjection);
    m_bound << connect(adapter, &TPropertyAdapter::actualsChanged, this, [this] {
        if (m_actual)
            m_actual->ShowData();
        showHistory();
        raiseChanged();
    });
    for (auto signal : { &TPropertyAdapter::changed, &TPropertyAdapter::demographicsChanged })
        m_bound << connect(adapter, signal, this, [this] {
            if (m_details)
                m_details->ShowData();
        });
    // The history pages list the years again and keep the year shown while it exists.
    for (auto signal : { &TPropertyAdapter::demographicsChanged, &TPropertyAdapter::historyChanged })
        m_bound << connect(adapter, signal, this, [this] {
            showHistory();
            raiseChanged();
        });
    // The adapter goes with its property: the frame lets go of both.
    m_bound << connect(adapter, &QObject::destroyed, this, [this] { Bind(nullptr); });
    m_loaded = true;
    refreshAll();
    raiseChanged();
}

void TCalculatorFrame::showHistory()
{
    if (m_history)
        m_history->ShowData();
}

void TCalculatorFrame::showProjection()
{
    if (m_projection)
        m_projection->ShowData();
}

void TCalculatorFrame::SetCurrencies(const TCurrencyItem& base, const TCurrencyItem& display)
{
    *m_currencies = DisplayCurrencies(base, display);
    m_currenciesSet = true;
    applyCurrencies();
    if (m_adapter)
        refreshAll();
}

void TCalculatorFrame::ShowAll()
{
    m_loaded = true;
    if (m_adapter)
        refreshAll();
    raiseChanged();
}

void TCalculatorFrame::refreshAll()
{
    if (m_budget)
        m_budget->ShowData();
    if (m_actual)
        m_actual->ShowData();
    if (m_details)
        m_details->ShowData();
    showHistory();
    showProjection();
}

void TCalculatorFrame::raiseChanged()
{
    if (m_loaded && m_adapter)
        emit changed();
}

int TCalculatorFrame::CurrentPage() const
{
    return pcCalculator->currentIndex();
}

int TCalculatorFrame::HelpContext() const
{
    const QWidget* page = pcCalculator->currentWidget();
    return page ? page->property("helpContext").toInt() : help::Workspace;
}

void TCalculatorFrame::SetCurrentPage(int page)
{
    if (page == pcCalculator->currentIndex() || page < 0 || page >= pcCalculator->count())
        return;
    CommitPendingEdits();
    const QSignalBlocker quiet(pcCalculator);
    pcCalculator->setCurrentIndex(page);
    // A frame out of sight builds the page when it shows.
    if (isVisible())
        ensurePage(page);
}

void TCalculatorFrame::SyncScroll(int horizontal, int vertical)
{
    m_syncing = true;
    for (QScrollArea* box : m_boxes) {
        box->horizontalScrollBar()->setValue(horizontal);
        box->verticalScrollBar()->setValue(vertical);
    }
    m_syncing = false;
}

void TCalculatorFrame::showPopup(const QPoint&)
{
    const int page = pcCalculator->currentIndex();
    if (!m_adapter || (page != Budget && page != Actual))
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("AdvPopupMenu1"));
    QAction* copy = menu.addAction(QStringLiteral("Copy Budget to Actual"));
    copy->setObjectName(QStringLiteral("CopyBudgettoActual1"));
    connect(copy, &QAction::triggered, this, &TCalculatorFrame::CopyBudgetToActual);
    // At the mouse pointer, wherever the request came from.
    menu.exec(QCursor::pos());
}

void TCalculatorFrame::ShowLoanSchedule(TScheduleLoan loan)
{
    if (!m_adapter)
        return;
    (void)CommitPendingEdits();
    TCalculatorData& property = m_adapter->Property();
    TFormLoanSchedule dialog(
        property, loan, m_financialYearStart ? m_financialYearStart() : 1,
        [this, &property] { return ScreenDisplay(*m_currencies, *m_services, property.DisplayDivision()); },
        *m_services, this);
    dialog.exec();
}

void TCalculatorFrame::ShowDepreciationSchedule(const TTaxSettings& settings)
{
    if (!m_adapter)
        return;
    (void)CommitPendingEdits();
    TCalculatorData& property = m_adapter->Property();
    const TDate today = todayLocal();
    TFormDepreciation dialog(property, settings, today, *m_services, this);
    dialog.exec();
    (void)ApplyScheduleDepreciation(property, settings, today);
}

void TCalculatorFrame::CopyBudgetToActual()
{
    if (!m_adapter || !m_services->Prompts)
        return;
    CommitPendingEdits();
    if (!m_services->Prompts->confirm("Proplens",
            "This will clear all Actual data and replace it with the current budget data.\rClick Ok to continue!",
            TUserPrompts::Kind::Question))
        return;
    pl::CopyBudgetToActual(m_adapter->Property(), nowLocal());
}

} // namespace pl::ui
