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
#include "ui/views/history_display.h"
#include "ui/views/history_frame.h"
#include "ui/views/loan_schedule_dialog.h"
#include "ui/views/projection_frame.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/pending_edits.h"

#include <QGuiApplication>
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
QIcon pageIcon(const QString& file)
{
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
    , m_budget(new TBudgetFrame(*m_services, nullptr))
    , m_actual(new TActualsFrame(*m_services, nullptr))
    , m_details(new TDemographicsFrame(*m_services, nullptr))
    , m_history(new THistoryFiguresFrame(*m_services, nullptr))
    , m_projection(new TProjectionFrame(*m_services, nullptr))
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
    const auto icon
        = [](const char* name) { return pageIcon(QStringLiteral(":/pages/%1.svg").arg(QLatin1String(name))); };
    addPage(m_details, "Details", icon("details"), help::Details, QStringLiteral("Details"));
    addPage(m_budget, "Budget", icon("budget"), help::Budget, QStringLiteral("Budget"));
    addPage(m_actual, "Actual", icon("actual"), help::Actual, QStringLiteral("Actual"));
    addPage(m_history, "History", icon("history"), help::History, QStringLiteral("History"));
    addPage(m_projection, "Projection", icon("projection"), help::Projection, QStringLiteral("Projection"));
    pcCalculator->setCurrentIndex(Details);

    // A click on a tab leaves the focus in the edit: commit it before the page goes.
    connect(pcCalculator->tabBar(), &QTabBar::tabBarClicked, this, [] { CommitPendingEdits(); });
    connect(pcCalculator, &QTabWidget::currentChanged, this, [this](int page) { emit pageChanged(page); });
    pcCalculator->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pcCalculator->tabBar(), &QWidget::customContextMenuRequested, this, &TCalculatorFrame::showPopup);
}

TCalculatorFrame::~TCalculatorFrame() = default;

QScrollArea* TCalculatorFrame::addPage(
    QWidget* page, const char* name, const QIcon& icon, int helpContext, const QString& caption)
{
    auto* box = new QScrollArea(pcCalculator);
    box->setObjectName(QStringLiteral("sb") + QLatin1String(name));
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    box->setProperty("helpContext", helpContext);
    // On a low screen the page keeps its design height and the box scrolls it.
    if (screenHeight(*this) < kFullHeightScreen)
        page->setMinimumHeight(kPageHeight);
    box->setWidget(page);
    const int index = pcCalculator->addTab(box, icon, QString());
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
    return box;
}

void TCalculatorFrame::Bind(TPropertyAdapter* adapter)
{
    CommitPendingEdits();
    m_loaded = false;
    for (const QMetaObject::Connection& connection : m_bound)
        disconnect(connection);
    m_bound.clear();
    m_adapter = adapter;
    m_budget->SetData(adapter ? &adapter->Property() : nullptr);
    m_actual->SetData(adapter ? &adapter->Property() : nullptr);
    m_details->SetData(adapter ? &adapter->Property() : nullptr);
    m_history->SetData(adapter ? &adapter->Property() : nullptr);
    m_projection->SetData(adapter ? &adapter->Property() : nullptr);
    if (!adapter)
        return;
    m_bound << connect(adapter, &TPropertyAdapter::changed, this, &TCalculatorFrame::raiseChanged);
    m_bound << connect(adapter, &TPropertyAdapter::budgetChanged, this, [this] {
        m_budget->ShowData();
        // The year's tests are judged with the budget's rate and loan-to-value ratio.
        m_actual->ShowSummary();
        m_history->ShowData();
        m_projection->ShowData();
        raiseChanged();
    });
    // The projection's assumptions are the property's own: the page works it out again
    // (only while it shows).
    m_bound << connect(adapter, &TPropertyAdapter::changed, m_projection, &TProjectionFrame::ShowData);
    m_bound << connect(adapter, &TPropertyAdapter::actualsChanged, this, [this] {
        m_actual->ShowData();
        m_history->ShowData();
        raiseChanged();
    });
    for (auto signal : { &TPropertyAdapter::changed, &TPropertyAdapter::demographicsChanged })
        m_bound << connect(adapter, signal, m_details, &TDemographicsFrame::ShowData);
    // The history pages list the years again and keep the year shown while it exists.
    for (auto signal : { &TPropertyAdapter::demographicsChanged, &TPropertyAdapter::historyChanged })
        m_bound << connect(adapter, signal, this, [this] {
            m_history->ShowData();
            raiseChanged();
        });
    // The adapter goes with its property: the frame lets go of both.
    m_bound << connect(adapter, &QObject::destroyed, this, [this] { Bind(nullptr); });
    m_loaded = true;
    refreshAll();
    raiseChanged();
}

void TCalculatorFrame::SetCurrencies(const TCurrencyItem& base, const TCurrencyItem& display)
{
    m_budget->SetCurrencySymbol(base.CurrencySymbol());
    m_budget->SetDisplayCurrency(base.Rate(), display.Rate(), display.CurrencySymbol());
    m_actual->SetCurrencySymbol(base.CurrencySymbol());
    m_actual->SetDisplayCurrency(base.Rate(), display.Rate(), display.CurrencySymbol());
    const TDisplayCurrencies currencies = DisplayCurrencies(base, display);
    m_history->SetCurrencies(currencies);
    m_projection->SetCurrencies(currencies);
    *m_currencies = currencies;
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
    m_budget->ShowData();
    m_actual->ShowData();
    m_details->ShowData();
    m_history->ShowData();
    m_projection->ShowData();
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
