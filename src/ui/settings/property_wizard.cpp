/*
 * Runs a wizard that edits a new property's data in place. It has a welcome page, a page of title
 * and address texts, four pages that each hold a budget view, and a closing page that sums up what
 * will be created. The budget views are given the property's budget directly, and the adapter's
 * budgetChanged signal makes all four views show it again. The texts travel by hand: showTexts
 * loads them, and CommitEdits writes back only the changed ones on each page change and once more
 * when the wizard ends with Accepted. m_ending stops the page-change work once done has begun.
 */
#include "ui/settings/property_wizard.h"

#include "core/model/calculator_data.h"
#include "core/model/editor_text.h"
#include "core/reports/new_property_summary.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/models/property_adapter.h"
#include "ui/views/budget_cost_views.h"
#include "ui/views/budget_finance_view.h"
#include "ui/views/budget_property_costs_view.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/pending_edits.h"
#include "ui/widgets/screen_fitting.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWizardPage>

#include <algorithm>

namespace pl::ui {

namespace {

// Puts a wrapped text above a stretch in a QVBoxLayout; the closing page relies on that layout
// type when it inserts the summary.
QWizardPage* textPage(const char* name, const char* title, const char* text)
{
    auto* page = new QWizardPage;
    page->setObjectName(QString::fromLatin1(name));
    page->setTitle(QString::fromUtf8(title));
    auto* label = new QLabel(QString::fromUtf8(text), page);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addStretch(1);
    return page;
}

// A page holding one of the budget's views, scrolled when the screen is small.
QWizardPage* viewPage(const char* name, const char* title, QWidget* view)
{
    auto* page = new QWizardPage;
    page->setObjectName(QString::fromLatin1(name));
    page->setTitle(QString::fromUtf8(title));
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(view);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(scroll);
    return page;
}

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Sets a text of the property only when it changed, so that an untouched field
// raises no change.
template <typename Setter> void writeText(const std::string& current, const QString& shown, Setter set)
{
    const std::string text = fromQt(shown);
    // Texts are compared after conversion, so a field left as it was shown compares equal to the
    // stored text and sets nothing.
    if (text != current)
        set(text);
}

} // namespace

// m_working is a reference, so working must outlive the wizard. The four views start without a
// parent, and viewPage gives each one to its page's scroll area.
TFormCalculatorWizard::TFormCalculatorWizard(
    TCalculatorData& working, const TViewServices& services, const std::string& currencySymbol, QWidget* parent)
    : QWizard(parent)
    , m_working(working)
    , m_adapter(std::make_unique<TPropertyAdapter>(working))
    , m_propertyCosts(new TBudgetPropertyCostsView(services))
    , m_closingCosts(new TBudgetClosingCostsView(services))
    , m_finance(new TBudgetFinanceView(services))
    , m_ongoingCosts(new TBudgetOngoingCostsView(services))
    , m_currencySymbol(currencySymbol)
{
    setObjectName(QStringLiteral("FormCalculatorWizard"));
    setWindowTitle(QStringLiteral("Property Wizard"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWizardStyle(QWizard::ClassicStyle);
    // Finish Now is part of the button layout of every page and ends the wizard the way Finish
    // does, writing the texts.
    setOption(QWizard::HaveCustomButton1, true);
    setButtonText(QWizard::CustomButton1, QStringLiteral("Finish Now"));
    button(QWizard::CustomButton1)->setObjectName(QStringLiteral("btnFinishNow"));
    setButtonLayout({ QWizard::CustomButton1, QWizard::Stretch, QWizard::BackButton, QWizard::NextButton,
        QWizard::FinishButton, QWizard::CancelButton });

    setPage(Welcome,
        textPage("pgWelcome", "Welcome",
            "Welcome to the New Property Wizard.\n\nPress Next to start the wizard and enter the first figures of "
            "your new property, or press Finish Now to create a new blank property."));

    auto* titlePage = new QWizardPage;
    titlePage->setObjectName(QStringLiteral("pgTitle"));
    titlePage->setTitle(QStringLiteral("Property Title"));
    editTitle = lineEdit("editTitle", titlePage);
    editPurchasingEntity = lineEdit("editPurchasingEntity", titlePage);
    reStreet = new QPlainTextEdit(titlePage);
    reStreet->setObjectName(QStringLiteral("reStreet"));
    reStreet->setTabChangesFocus(true);
    // The street field is at most four lines high, and Tab moves focus on instead of typing a tab.
    reStreet->setMaximumHeight(reStreet->fontMetrics().lineSpacing() * 4);
    editCity = lineEdit("editCity", titlePage);
    editPostCode = lineEdit("editPostCode", titlePage);
    editState = lineEdit("editState", titlePage);
    editCountry = lineEdit("editCountry", titlePage);
    auto* fields = new QFormLayout(titlePage);
    fields->addRow(QStringLiteral("Property Title"), editTitle);
    fields->addRow(QStringLiteral("Purchasing Entity"), editPurchasingEntity);
    fields->addRow(QStringLiteral("Street Address"), reStreet);
    fields->addRow(QStringLiteral("City"), editCity);
    fields->addRow(QStringLiteral("Post / Zip Code"), editPostCode);
    fields->addRow(QStringLiteral("State / Province"), editState);
    fields->addRow(QStringLiteral("Country"), editCountry);
    setPage(Title, titlePage);

    setPage(PropertyCosts, viewPage("pgPropertyCosts", "Property Costs", m_propertyCosts));
    setPage(ClosingCosts, viewPage("pgClosingCosts", "Closing Costs", m_closingCosts));
    setPage(Finance, viewPage("pgFinance", "Finance", m_finance));
    setPage(OngoingCosts, viewPage("pgOngoingCosts", "Ongoing Costs", m_ongoingCosts));
    QWizardPage* closing = textPage("pgClosing", "Finished",
        "Press Finish to create this property, or Back to change any of its figures. Everything can be changed "
        "later on the property's pages.");
    lblSummary = new QLabel(closing);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setTextFormat(Qt::RichText);
    lblSummary->setWordWrap(true);
    lblSummary->setAccessibleName(QStringLiteral("What will be created"));
    // Index 0 puts the summary above the closing page's text.
    static_cast<QVBoxLayout*>(closing->layout())->insertWidget(0, lblSummary);
    setPage(Closing, closing);

    // All four views get a pointer to the one budget held by working; ShowData later shows it.
    TBudgetData* budget = &working.BudgetData();
    m_propertyCosts->SetData(budget);
    m_closingCosts->SetData(budget);
    m_finance->SetData(budget);
    m_ongoingCosts->SetData(budget);
    // The figure edits have no meta-object of their own: findChildren would give every
    // line edit.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (auto* figure = dynamic_cast<TFigureEdit*>(edit))
            figure->SetCurrencySymbol(currencySymbol);
    m_ongoingCosts->SetCurrencySymbol(currencySymbol);
    // Any budget change the adapter reports makes all four views show the budget again, not only
    // the view on screen.
    connect(m_adapter.get(), &TPropertyAdapter::budgetChanged, this, &TFormCalculatorWizard::showBudget);
    // A zero is selected when clicked, so that typing replaces it.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);

    // Leaving a page writes its texts; entering one shows them.
    connect(this, &QWizard::currentIdChanged, this, [this] {
        // Ending the wizard goes back through its pages: nothing more is written.
        if (m_ending)
            return;
        // Pending edits and the text fields are written before showTexts reloads the fields, so
        // the reload loses nothing that was typed.
        CommitEdits();
        showTexts();
        // The summary is rebuilt each time the closing page is entered, so it shows figures
        // changed after going Back.
        if (currentId() == Closing)
            showSummary();
    });
    connect(this, &QWizard::customButtonClicked, this, [this](int which) {
        // CustomButton1 is the only custom button turned on.
        if (which == QWizard::CustomButton1)
            finishNow();
    });
    SetHelpContext(*this, help::Wizard);

    showTexts();
    // Fills the text fields and the views before the wizard is shown.
    showBudget();
    // Each budget page is as wide as its view, so that no page scrolls sideways; the
    // height stays one a 1024x700 screen holds, and the views scroll down in it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (QScrollArea* scroll : findChildren<QScrollArea*>()) {
        const QWidget* view = scroll->widget();
        if (!view)
            continue;
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // For example, a view wanting 600 pixels with a 17-pixel scroll bar gets a scroll area at
        // least 621 wide, which leaves room for the vertical bar.
        scroll->setMinimumWidth(std::max(view->sizeHint().width(), view->minimumSizeHint().width()) + bar + 4);
    }
    // The wizard is at least 680 wide, wider if the pages' minimum sizes need it, and 560 high.
    resize(std::max(680, minimumSizeHint().width()), 560);
    ScaleDialog(*this);
}

TFormCalculatorWizard::~TFormCalculatorWizard()
{
    // The views go before the adapter that feeds them.
    disconnect(m_adapter.get(), nullptr, this, nullptr);
}

void TFormCalculatorWizard::showBudget()
{
    m_propertyCosts->ShowData();
    m_closingCosts->ShowData();
    m_finance->ShowData();
    m_ongoingCosts->ShowData();
}

void TFormCalculatorWizard::showSummary()
{
    QString list = QStringLiteral("<p>Proplens will create:</p><ul>");
    // Each summary line is HTML-escaped, so an & or a < in a title shows as typed and not as
    // markup.
    for (const std::string& line : NewPropertySummary(m_working, m_currencySymbol))
        list += QStringLiteral("<li>%1</li>").arg(toQt(line).toHtmlEscaped());
    lblSummary->setText(list + QStringLiteral("</ul>"));
}

void TFormCalculatorWizard::showTexts()
{
    const TPropertyDetails& details = m_working.DemographicData().PropertyDetails();
    const TAddress& address = details.Address();
    editTitle->setText(toQt(m_working.Title()));
    editPurchasingEntity->setText(toQt(details.PurchasingEntity()));
    // ToEditorText turns the stored street into editor text, and CommitEdits turns it back with
    // FromEditorText.
    reStreet->setPlainText(toQt(ToEditorText(address.Street())));
    editCity->setText(toQt(address.City()));
    editPostCode->setText(toQt(address.PostalCode()));
    editState->setText(toQt(address.State()));
    editCountry->setText(toQt(address.Country()));
}

void TFormCalculatorWizard::CommitEdits()
{
    // Pending edits are committed before any text is compared and written.
    CommitPendingEdits();
    TPropertyDetails& details = m_working.DemographicData().PropertyDetails();
    TAddress& address = details.Address();
    writeText(m_working.Title(), editTitle->text(), [this](const std::string& t) { m_working.SetTitle(t); });
    writeText(details.PurchasingEntity(), editPurchasingEntity->text(),
        [&details](const std::string& t) { details.SetPurchasingEntity(t); });
    // FromEditorText also gets the current street, and the result is set only when it differs from
    // that street.
    const std::string street = FromEditorText(fromQt(reStreet->toPlainText()), address.Street());
    if (street != address.Street())
        address.SetStreet(street);
    writeText(address.City(), editCity->text(), [&address](const std::string& t) { address.SetCity(t); });
    writeText(
        address.PostalCode(), editPostCode->text(), [&address](const std::string& t) { address.SetPostalCode(t); });
    writeText(address.State(), editState->text(), [&address](const std::string& t) { address.SetState(t); });
    writeText(address.Country(), editCountry->text(), [&address](const std::string& t) { address.SetCountry(t); });
}

void TFormCalculatorWizard::finishNow()
{
    // Takes the same path as Finish, done with Accepted, so the texts are written even when it is
    // pressed on the welcome page.
    done(QDialog::Accepted);
}

void TFormCalculatorWizard::done(int result)
{
    // Only Accepted writes here. Cancel, Escape or closing the window write nothing more, though
    // texts written on earlier page changes stay in working.
    if (result == QDialog::Accepted)
        CommitEdits();
    // Set before QWizard::done, so the page-change handler does nothing while the wizard ends.
    m_ending = true;
    QWizard::done(result);
}

bool TFormCalculatorWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The selection waits for the event loop, so it is made after the press has placed the
        // cursor, which would otherwise clear it. Only a text of exactly "0" is selected.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->text() == QLatin1String("0"))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    // The event is never consumed, so the click still reaches the edit.
    return QWizard::eventFilter(watched, event);
}

bool ShowPropertyWizard(
    TCalculatorData& working, const TViewServices& services, const std::string& currencySymbol, QWidget* parent)
{
    TFormCalculatorWizard wizard(working, services, currencySymbol, parent);
    // True only when the wizard ended with Accepted, through Finish or Finish Now.
    return wizard.exec() == QDialog::Accepted;
}

} // namespace pl::ui
