/*
 * Shows one portfolio as a strip of property tabs with a title selector beside it, above a
 * calculator bound to the property of the current tab, or a notice when there is none. Each tab
 * and selector entry stores the property's runtime tag, and every lookup goes from the current
 * tab's tag back to the property list. Changes reported by the portfolio adapter call rebuildTabs,
 * which rewrites the tabs only when titles or tags differ and restores the earlier tab by its tag;
 * showActiveProperty then binds the calculator. Pending edits are committed before any user action
 * switches the property.
 */
#include "ui/views/portfolio_frame.h"

#include "core/manage/portfolio.h"
#include "qtcommon/qt_text.h"
#include "ui/models/portfolio_adapter.h"
#include "ui/models/property_adapter.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/pending_edits.h"
#include "ui/widgets/standard_icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace pl::ui {

namespace {

// The characters of a title the property selector shows before it shortens the title:
// a street address with its suburb and a note, measured in the font's average letter.
constexpr int kSelectorCharacters = 48;

} // namespace

TPortfolioFrame::TPortfolioFrame(TPortfolio& portfolio, const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_portfolio(portfolio)
    , m_adapter(new TPortfolioAdapter(portfolio, this))
    , pcProperties(new QTabBar(this))
    , cbSelectProperty(new QComboBox(this))
    , lblNoProperties(new QLabel(this))
    , m_calculator(new TCalculatorFrame(services, this))
{
    setObjectName(QStringLiteral("PortfolioFrame"));
    pcProperties->setObjectName(QStringLiteral("pcProperties"));
    pcProperties->setExpanding(false);
    pcProperties->setUsesScrollButtons(true);
    pcProperties->setContextMenuPolicy(Qt::CustomContextMenu);
    cbSelectProperty->setObjectName(QStringLiteral("cbSelectProperty"));
    cbSelectProperty->setAccessibleName(QStringLiteral("Property shown"));
    cbSelectProperty->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The selector never narrows below 160 pixels, even with short titles or none.
    cbSelectProperty->setMinimumWidth(160);
    // The selector shows the whole title; the tabs beside it scroll instead.
    cbSelectProperty->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lblNoProperties->setObjectName(QStringLiteral("lblNoProperties"));
    lblNoProperties->setText(
        QStringLiteral("There are currently no properties in your portfolio, to add a property press CTRL + N"));
    lblNoProperties->setAlignment(Qt::AlignCenter);
    lblNoProperties->setWordWrap(true);

    auto* strip = new QHBoxLayout;
    // The tabs take the strip's spare width; the selector keeps its own.
    strip->addWidget(pcProperties, 1);
    strip->addWidget(cbSelectProperty);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(strip);
    // The calculator and the notice share the space below, and showActiveProperty shows exactly
    // one of them.
    layout->addWidget(m_calculator, 1);
    layout->addWidget(lblNoProperties, 1);

    // A click on a property tab leaves the focus in the edit: commit before it goes.
    connect(pcProperties, &QTabBar::tabBarClicked, this, [] { CommitPendingEdits(); });
    // Skipped while rebuildTabs resets the tabs, because its callers show the property themselves
    // afterwards.
    connect(pcProperties, &QTabBar::currentChanged, this, [this] {
        if (!m_rebuilding)
            showActiveProperty();
    });
    // A right-click on the empty part of the bar (tabAt gives -1) is ignored; on a tab it first
    // makes that tab current, so the menu acts on the property under the pointer.
    connect(pcProperties, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int tab = pcProperties->tabAt(at);
        if (tab < 0)
            return;
        CommitPendingEdits();
        pcProperties->setCurrentIndex(tab);
        emit propertyMenuRequested(pcProperties->mapToGlobal(at));
    });
    // The entry data is the property's runtime tag, the same value the tabs store.
    connect(cbSelectProperty, &QComboBox::activated, this, [this](int entry) {
        CommitPendingEdits();
        selectTag(cbSelectProperty->itemData(entry).toInt());
    });
    connect(m_calculator, &TCalculatorFrame::changed, this, &TPortfolioFrame::changed);
    connect(m_calculator, &TCalculatorFrame::pageChanged, this, &TPortfolioFrame::pageChanged);
    connect(m_calculator, &TCalculatorFrame::scrolled, this, &TPortfolioFrame::scrolled);

    // Read through a callback, so a changed financial year start is seen without rebinding.
    m_calculator->SetFinancialYearStart([this] { return m_portfolio.Header().FinYearStart; });
    rebuildTabs();
    // ActiveProperty indexes the whole property list. When it is out of range nothing is selected,
    // and the next call shows the first tab's property or the notice. When saving, a missing
    // property is stored as 0 rather than -1.
    SetCurrentIndex(portfolio.Header().ActiveProperty);
    showActiveProperty();
    // Saving the portfolio remembers the property shown.
    m_adapter->SetActivePropertySource([this] { return std::max(CurrentIndex(), 0); });

    connect(m_adapter, &TPortfolioAdapter::commitEditsRequested, this, [] { CommitPendingEdits(); });
    connect(m_adapter, &TPortfolioAdapter::refreshSuspended, this, [this] { m_calculator->SuspendRefresh(); });
    connect(m_adapter, &TPortfolioAdapter::showDetailsPageRequested, this,
        [this] { m_calculator->SetCurrentPage(TCalculatorFrame::Details); });
    // If the calculator shows the property about to go, it is unbound first, so it never holds a
    // removed property.
    connect(m_adapter, &TPortfolioAdapter::propertyRemoving, this, [this](TCalculatorData* property) {
        if (m_calculator->Bound() && &m_calculator->Bound()->Property() == property)
            m_calculator->Bind(nullptr);
    });
    // A type filter change, a removal, a rename and a portfolio change all relist the tabs and
    // redraw the calculator.
    const auto relist = [this] { RefreshPortfolio(); };
    connect(m_adapter, &TPortfolioAdapter::propertyTypeDisplayChanged, this, relist);
    connect(m_adapter, &TPortfolioAdapter::propertyRemoved, this, relist);
    connect(m_adapter, &TPortfolioAdapter::propertyRenamed, this, relist);
    connect(m_adapter, &TPortfolioAdapter::portfolioChanged, this, relist);
    // A new property is shown at once.
    connect(m_adapter, &TPortfolioAdapter::propertyAdded, this, [this](TCalculatorData* property) {
        // The tabs are rebuilt first so the new property's tag has a tab to select; if the type
        // filter hides the property, it has no tab and the selection stays as it was.
        rebuildTabs();
        selectTag(property->RuntimeTag());
    });
}

TPortfolioFrame::~TPortfolioFrame()
{
    // The calculator is unbound first, so it lets go of its property adapter before the portfolio
    // adapter is deleted.
    m_calculator->Bind(nullptr);
    // The adapter's events name this frame: they go before its views do.
    delete m_adapter;
}

void TPortfolioFrame::RefreshPortfolio()
{
    rebuildTabs();
    showActiveProperty();
    m_calculator->ShowAll();
}

void TPortfolioFrame::rebuildTabs()
{
    // The tag of the current tab (-1 when there are no tabs) is kept so the same property stays
    // current after the rebuild.
    const int current = tagOfIndex(pcProperties->currentIndex());
    // The properties the tabs are to show, in order.
    const TPropertyType shown = m_portfolio.PropertyTypeDisplay();
    std::vector<std::pair<QString, int>> wanted;
    for (const auto& property : m_portfolio.PropertyManager().PropertyList())
        if (shown == ptAll || property->PropertyType() == shown)
            wanted.emplace_back(toQt(property->Title()), property->RuntimeTag());
    // The tabs count as the same when the count matches and, tab by tab, the title and the tag
    // match.
    bool same = static_cast<size_t>(pcProperties->count()) == wanted.size();
    for (size_t tab = 0; same && tab < wanted.size(); ++tab) {
        const int index = static_cast<int>(tab);
        same = pcProperties->tabText(index) == wanted[tab].first && tagOfIndex(index) == wanted[tab].second;
    }
    // The flag and the signal blockers keep currentChanged from showing a property midway; callers
    // call showActiveProperty afterwards.
    m_rebuilding = true;
    {
        const QSignalBlocker quietTabs(pcProperties);
        const QSignalBlocker quietSelector(cbSelectProperty);
        // Most refreshes change no title: the tabs stay as they are, and the selector
        // too unless its font changed, which shortens the titles otherwise.
        if (!same)
            fillTabs(wanted);
        if (!same || cbSelectProperty->font() != m_selectorFont)
            fillSelector(wanted);
        // If the remembered tag is gone, the first tab becomes current. Example: with tags 3, 5
        // and 8, tag 5 current and then removed, the tabs become 3 and 8, and tab 0 (tag 3) is
        // made current.
        int active = 0;
        for (int tab = 0; tab < pcProperties->count(); ++tab)
            if (tagOfIndex(tab) == current)
                active = tab;
        if (pcProperties->count() > 0)
            pcProperties->setCurrentIndex(active);
    }
    m_rebuilding = false;
}

void TPortfolioFrame::fillTabs(const std::vector<std::pair<QString, int>>& properties)
{
    // A tab bar on screen measures every tab again for each tab added or removed; out
    // of sight it measures them once, when it shows again.
    const bool onScreen = pcProperties->isVisible();
    // Hiding the bar takes its focus away, so the focus is put back after the bar shows.
    const bool focused = pcProperties->hasFocus();
    if (onScreen)
        pcProperties->hide();
    // Tabs are removed from the end, so no removal shifts the indexes of the tabs still to go.
    while (pcProperties->count() > 0)
        pcProperties->removeTab(pcProperties->count() - 1);
    const QIcon icon = StandardIcon(QStyle::SP_DirHomeIcon);
    for (const auto& [title, tag] : properties) {
        const int tab = pcProperties->addTab(icon, title);
        // The tab data is the tag that every lookup uses; the tool tip keeps the full title.
        pcProperties->setTabData(tab, tag);
        pcProperties->setTabToolTip(tab, title);
    }
    if (onScreen)
        pcProperties->show();
    if (focused)
        pcProperties->setFocus();
}

void TPortfolioFrame::fillSelector(const std::vector<std::pair<QString, int>>& properties)
{
    cbSelectProperty->clear();
    // Recorded so that rebuildTabs refills the selector when its font changes.
    m_selectorFont = cbSelectProperty->font();
    const QFontMetrics metrics = cbSelectProperty->fontMetrics();
    // Example: an average character of 7 pixels gives each title a 336-pixel limit.
    const int width = metrics.averageCharWidth() * kSelectorCharacters;
    for (const auto& [title, tag] : properties) {
        // A long title is shortened in the selector, which would otherwise grow
        // across the tabs; the full title shows on hover.
        cbSelectProperty->addItem(metrics.elidedText(title, Qt::ElideRight, width), tag);
        cbSelectProperty->setItemData(cbSelectProperty->count() - 1, title, Qt::ToolTipRole);
    }
}

void TPortfolioFrame::showActiveProperty()
{
    // Looks for the property whose tag is on the current tab; with no current tab, nothing is
    // found.
    const int tag = tagOfIndex(pcProperties->currentIndex());
    TCalculatorData* property = nullptr;
    for (const auto& candidate : m_portfolio.PropertyManager().PropertyList())
        if (pcProperties->currentIndex() >= 0 && candidate->RuntimeTag() == tag)
            property = candidate.get();
    const bool any = property != nullptr;
    m_calculator->setVisible(any);
    lblNoProperties->setVisible(!any);
    cbSelectProperty->setEnabled(any);
    if (!any) {
        m_calculator->Bind(nullptr);
        return;
    }
    TPropertyAdapter* adapter = m_adapter->PropertyAdapter(*property);
    // Rebound only when the adapter differs, so a refresh of the same property keeps the
    // calculator's binding.
    if (m_calculator->Bound() != adapter)
        m_calculator->Bind(adapter);
    // The selector follows the tab quietly, and its tool tip becomes the current entry's full
    // title.
    const QSignalBlocker quiet(cbSelectProperty);
    cbSelectProperty->setCurrentIndex(cbSelectProperty->findData(tag));
    cbSelectProperty->setToolTip(cbSelectProperty->currentData(Qt::ToolTipRole).toString());
}

// Making another tab current reaches showActiveProperty through currentChanged; for the tab that
// is already current that signal would not fire, so the method is called directly. An unknown tag
// changes nothing.
void TPortfolioFrame::selectTag(int tag)
{
    for (int tab = 0; tab < pcProperties->count(); ++tab) {
        if (tagOfIndex(tab) == tag) {
            if (pcProperties->currentIndex() == tab)
                showActiveProperty();
            else
                pcProperties->setCurrentIndex(tab);
            return;
        }
    }
}

int TPortfolioFrame::tagOfIndex(int index) const
{
    // The tab data converts to the tag; a negative index, meaning no current tab, gives -1.
    return index < 0 ? -1 : pcProperties->tabData(index).toInt();
}

QStringList TPortfolioFrame::ShownTitles() const
{
    QStringList titles;
    for (int tab = 0; tab < pcProperties->count(); ++tab)
        titles << pcProperties->tabText(tab);
    return titles;
}

// The index is a position in the whole property list, not in the tab bar. Example: with properties
// A, B and C and only A and C shown under the type filter, the second tab gives 2.
int TPortfolioFrame::CurrentIndex() const
{
    const TCalculatorData* current = CurrentProperty();
    const auto& properties = m_portfolio.PropertyManager().PropertyList();
    for (size_t i = 0; i < properties.size(); ++i)
        if (properties[i].get() == current)
            return static_cast<int>(i);
    return -1;
}

// Null when no tab is current or when its tag matches no property.
TCalculatorData* TPortfolioFrame::CurrentProperty() const
{
    if (pcProperties->currentIndex() < 0)
        return nullptr;
    const int tag = tagOfIndex(pcProperties->currentIndex());
    for (const auto& property : m_portfolio.PropertyManager().PropertyList())
        if (property->RuntimeTag() == tag)
            return property.get();
    return nullptr;
}

void TPortfolioFrame::SetCurrentIndex(int index)
{
    // An out-of-range index is ignored, and so is a property whose tab the type filter hides.
    const auto& properties = m_portfolio.PropertyManager().PropertyList();
    if (index >= 0 && static_cast<size_t>(index) < properties.size())
        selectTag(properties[static_cast<size_t>(index)]->RuntimeTag());
}

void TPortfolioFrame::SetCurrencies(const TCurrencyItem& base, const TCurrencyItem& display)
{
    m_calculator->SetCurrencies(base, display);
}

} // namespace pl::ui
