/*
 * Builds and runs the Rollover Manager dialog over one portfolio. The constructor lays out the
 * widgets, sets the year and the type filter, fills the property list and only then connects the
 * signals. Each row of the property list carries its property's runtime tag. fillHistory,
 * rollOverSelected and deleteHistoryYear use that tag to find the property again through the
 * portfolio's property manager. Rolling over passes the checked tags, the chosen period and the
 * two clear options to the core's RollOver, then reports the outcome under the lists. Close,
 * Enter, Escape and reject all end the dialog with result 1.
 */
#include "ui/rollover/roll_over_manager.h"

#include "core/manage/portfolio.h"
#include "core/manage/roll_over.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/screen_fitting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// Both roles are Qt::UserRole and never clash: year IDs are kept only on history tree items, and
// tags only on property list items.
constexpr int kYearIDRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole;

// Sets the Qt object name and returns the widget, so each widget is created and named in one
// assignment.
template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TFormRollOverManager::TFormRollOverManager(
    TPortfolio& portfolio, TPropertyType filter, TUserPrompts& prompts, TDate today, QWidget* parent)
    : QDialog(parent)
    , m_portfolio(portfolio)
    , m_prompts(prompts)
    // The start month as the portfolio holds it now, also when changed since the last save.
    , m_month(clampFinancialYearStart(portfolio.Header().FinYearStart))
{
    setObjectName(QStringLiteral("FormRollOverManager"));
    setWindowTitle(QStringLiteral("Rollover Manager"));
    // With CustomizeWindowHint and only WindowTitleHint, the frame shows a title bar without the
    // usual system buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildLayout();

    // Example: with start month 7 the label reads "01/July" under an English locale, whatever the
    // year. The year itself is shown only in the spin box, where the user may change it before
    // rolling over.
    const int year = DefaultRollOverYear(m_month, today);
    lblFinancialYear->setText(QLocale::system().toString(QDate(year, m_month, 1), QStringLiteral("dd/MMMM")));
    seYear->setValue(year);
    // The combo's rows must stay in the order of the TPropertyType values, because its index is
    // taken as that value here and compared with property types in fillProperties.
    cbPropertyTypeDisplay->setCurrentIndex(static_cast<int>(filter));
    fillProperties();
    // Only a portfolio with properties to show can be rolled over.
    btnRollOver->setEnabled(clbRollOverProperties->count() > 0);

    // Signals are connected only after the first fill, so setting the filter above does not fill
    // the list a second time. itemClicked also refreshes the history when the user clicks the row
    // that is already current, which emits no row change.
    connect(cbPropertyTypeDisplay, &QComboBox::currentIndexChanged, this, &TFormRollOverManager::fillProperties);
    connect(clbRollOverProperties, &QListWidget::currentRowChanged, this, &TFormRollOverManager::fillHistory);
    connect(clbRollOverProperties, &QListWidget::itemClicked, this, &TFormRollOverManager::fillHistory);
    connect(btnRollOver, &QPushButton::clicked, this, &TFormRollOverManager::rollOverSelected);
    connect(btnClose, &QPushButton::clicked, this, [this] { done(1); });
    // The filter lets Delete reach deleteHistoryYear before the tree handles the key.
    lbRollOverDetails->installEventFilter(this);
    setProperty("helpContext", help::RollOver);

    // The size left by ScaleDialog becomes the fixed size.
    resize(520, 420);
    ScaleDialog(*this);
    setFixedSize(size());
}

void TFormRollOverManager::buildLayout()
{
    lblPropertyTypeDisplay = named(new QLabel(QStringLiteral("Display Property Type"), this), "lblPropertyTypeDisplay");
    cbPropertyTypeDisplay = named(new QComboBox(this), "cbPropertyTypeDisplay");
    cbPropertyTypeDisplay->addItems(
        { QStringLiteral("All"), QStringLiteral("Evaluating"), QStringLiteral("Own"), QStringLiteral("Sold") });
    lblFinancialYearTitle
        = named(new QLabel(QStringLiteral("Rollover for financial year starting"), this), "lblFinancialYearTitle");
    lblFinancialYear = named(new QLabel(this), "lblFinancialYear");
    seYear = named(new QSpinBox(this), "seYear");
    // This range bounds the year passed to RollOverPeriod.
    seYear->setRange(1900, 2100);
    clbRollOverProperties = named(new QListWidget(this), "clbRollOverProperties");
    lbRollOverDetails = named(new QTreeWidget(this), "lbRollOverDetails");
    lbRollOverDetails->setHeaderLabels({ QStringLiteral("Rollover detail") });
    lbRollOverDetails->setRootIsDecorated(false);
    lbRollOverDetails->header()->setSectionsClickable(false);
    cbClearBudget = named(new QCheckBox(QStringLiteral("Clear Budget"), this), "cbClearBudget");
    cbClearActuals = named(new QCheckBox(QStringLiteral("Clear Actuals"), this), "cbClearActuals");
    btnRollOver = named(new QPushButton(QStringLiteral("Roll Over Selected"), this), "btnRollOver");
    btnClose = named(new QPushButton(QStringLiteral("Close"), this), "btnClose");
    lblRollOverResult = named(new QLabel(this), "lblRollOverResult");
    lblRollOverResult->setWordWrap(true);
    // Hidden until a roll-over has run; rollOverSelected sets its text and shows it.
    lblRollOverResult->hide();
    // Enter presses neither button; keyPressEvent closes the dialog on Enter instead.
    btnRollOver->setAutoDefault(false);
    btnClose->setAutoDefault(false);

    auto* top = new QGridLayout;
    top->addWidget(lblPropertyTypeDisplay, 0, 0);
    top->addWidget(cbPropertyTypeDisplay, 0, 1);
    top->addWidget(lblFinancialYearTitle, 1, 0);
    auto* year = new QHBoxLayout;
    year->addWidget(lblFinancialYear);
    year->addWidget(seYear);
    year->addStretch(1);
    top->addLayout(year, 1, 1);
    top->setColumnStretch(1, 1);

    auto* lists = new QHBoxLayout;
    lists->addWidget(clbRollOverProperties, 1);
    lists->addWidget(lbRollOverDetails, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbClearBudget);
    buttons->addWidget(cbClearActuals);
    buttons->addStretch(1);
    buttons->addWidget(btnRollOver);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addWidget(lblRollOverResult);
    layout->addLayout(buttons);
}

void TFormRollOverManager::fillProperties()
{
    // Clearing and refilling drops every tick, so changing the filter unticks all properties.
    clbRollOverProperties->clear();
    const int shown = cbPropertyTypeDisplay->currentIndex();
    for (const auto& property : m_portfolio.PropertyManager().PropertyList()) {
        // With ptAll every property is listed; otherwise only those whose type equals the combo
        // index.
        if (shown != ptAll && static_cast<int>(property->PropertyType()) != shown)
            continue;
        // Titles may repeat: each entry carries its property's tag.
        auto* item = new QListWidgetItem(toQt(property->Title()), clbRollOverProperties);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kTagRole, property->RuntimeTag());
    }
    // The history pane is refreshed for whatever row is current after the refill.
    fillHistory();
}

int32_t TFormRollOverManager::selectedTag() const
{
    const QListWidgetItem* item = clbRollOverProperties->currentItem();
    // -1 when no row is current. fillHistory and deleteHistoryYear stop when no property is found
    // for the tag.
    return item ? item->data(kTagRole).toInt() : -1;
}

void TFormRollOverManager::fillHistory()
{
    lbRollOverDetails->clear();
    const TCalculatorData* property = m_portfolio.PropertyManager().FindPropertyByTag(selectedTag());
    if (!property)
        return;
    // In the history's own order (by title, letter case aside); each entry carries its
    // year's ID, by which the Delete key removes it.
    for (const auto& year : property->History().HistoryYears()) {
        auto* item = new QTreeWidgetItem(lbRollOverDetails, QStringList { toQt(year->Title()) });
        item->setData(0, kYearIDRole, toQt(year->ID()));
    }
    // The first year is made current, so Delete has a year to act on without a click.
    if (lbRollOverDetails->topLevelItemCount() > 0)
        lbRollOverDetails->setCurrentItem(lbRollOverDetails->topLevelItem(0));
}

void TFormRollOverManager::rollOverSelected()
{
    // Collects the tags of the ticked rows in list order; the current row plays no part here.
    std::vector<int32_t> tags;
    for (int row = 0; row < clbRollOverProperties->count(); ++row) {
        if (clbRollOverProperties->item(row)->checkState() == Qt::Checked)
            tags.push_back(clbRollOverProperties->item(row)->data(kTagRole).toInt());
    }
    // With nothing ticked no roll-over runs, but the history is still refreshed below.
    if (!tags.empty()) {
        const TRollOverOptions options { cbClearBudget->isChecked(), cbClearActuals->isChecked(),
            TRollOverReplace::Ask };
        // RollOver is given the whole property manager but only the collected tags. The period is
        // built from the start month and the year in the spin box.
        const TRollOverReport report = RollOver(
            m_portfolio.PropertyManager(), tags, RollOverPeriod(m_month, seYear->value()), options, m_prompts);
        // A property rolled over is unticked, so that pressing again cannot close the
        // year a second time over its cleared figures.
        for (const TRollOverResult& result : report.Properties) {
            if (result.Result != TRollOverResult::Outcome::Rolled)
                continue;
            for (int row = 0; row < clbRollOverProperties->count(); ++row) {
                if (clbRollOverProperties->item(row)->data(kTagRole).toInt() == result.Tag)
                    clbRollOverProperties->item(row)->setCheckState(Qt::Unchecked);
            }
        }
        // The list beside shows the first property rolled over, with its new year.
        for (const TRollOverResult& result : report.Properties) {
            if (result.Result != TRollOverResult::Outcome::Rolled)
                continue;
            // setCurrentRow refills the history through currentRowChanged; the break stops after
            // the first property rolled over.
            for (int row = 0; row < clbRollOverProperties->count(); ++row)
                if (clbRollOverProperties->item(row)->data(kTagRole).toInt() == result.Tag)
                    clbRollOverProperties->setCurrentRow(row);
            break;
        }
        lblRollOverResult->setText(toQt(report.SummaryText()));
        lblRollOverResult->show();
        // Failures also get a separate error message, beside the summary in the label.
        if (const std::string failed = report.FailureText(); !failed.empty())
            m_prompts.inform("Error", "These properties were not rolled over and are as they were:\r" + failed,
                TUserPrompts::Kind::Error);
    }
    // Needed when the row made current above was already current: setCurrentRow then emits no
    // currentRowChanged, so the history would not be refilled.
    fillHistory();
}

void TFormRollOverManager::deleteHistoryYear()
{
    QTreeWidgetItem* item = lbRollOverDetails->currentItem();
    TCalculatorData* property = m_portfolio.PropertyManager().FindPropertyByTag(selectedTag());
    // Nothing happens unless a history year is current and the current row's property is found.
    if (!item || !property)
        return;
    const std::string title = fromQt(item->text(0));
    if (!m_prompts.confirm("Confirm", "Are you sure you wan't to delete history '" + title + "' ?"))
        return;
    property->BeginUpdate();
    // The year is found by the ID stored on the item, not by the title shown, which is used only
    // in the question.
    property->History().RemoveYear(fromQt(item->data(0, kYearIDRole).toString()));
    property->EndUpdate();
    // The tree is rebuilt from the history, and its first remaining year becomes current.
    fillHistory();
}

bool TFormRollOverManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbRollOverDetails && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteHistoryYear();
        // Consuming the key keeps the tree from handling Delete itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormRollOverManager::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape both close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        done(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape, closing the window and any other rejection end with result 1, as Close does.
void TFormRollOverManager::reject()
{
    done(1);
}

void ShowRollOverManager(TPortfolio& portfolio, TPropertyType filter, TUserPrompts& prompts, QWidget* parent)
{
    // The dialog lives on the stack for the modal run, and its result is not used.
    TFormRollOverManager dialog(portfolio, filter, prompts, todayLocal(), parent);
    dialog.exec();
}

} // namespace pl::ui
