/*
 * Builds the Details page of a property: its type, key dates, purchasing entity, address, notes,
 * tenant and six companies, plus its pictures and documents. SetData binds the page to a property
 * or to none, which disables it, and ShowData writes the property's values into the widgets with
 * m_showing set, so the handlers that write back stay quiet. Edits go straight into the property:
 * the type buttons on click, the notes on every change, the entity line through TRecordFields,
 * dates through the calendar service or the Delete key, and the address, tenant and companies
 * through dialog services that edit a copy which is then assigned back. The date and company rows
 * are driven by kDateFields and kCompanyFields, whose member pointers read and write each field.
 */
#include "ui/views/details_frame.h"

#include "core/manage/web_lookup.h"
#include "core/model/calculator_data.h"
#include "core/model/editor_text.h"
#include "core/platform/user_prompts.h"
#include "qtcommon/qt_text.h"
#include "ui/views/details_media.h"
#include "ui/views/field_panel.h"
#include "ui/views/view_services.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/record_fields.h"
#include "ui/widgets/standard_icons.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pl::ui {

namespace {

// The title of the confirmation and error boxes this page shows.
constexpr const char* kCaption = "Proplens";
constexpr const char* kMapHint = "Displays the address on your favorite maps website";

using TDateGetter = TDate (TPropertyDetails::*)() const;
using TDateSetter = void (TPropertyDetails::*)(TDate);

// One key date row; Get and Set are the TPropertyDetails members through which ShowData,
// chooseDate and askDeleteDate reach that date, and Question is asked before it is cleared.
struct TDateField {
    const char* Caption;
    const char* Name;
    const char* Hint;
    const char* Question;
    TDateGetter Get;
    TDateSetter Set;
};

// clang-format off
const std::array<TDateField, 6> kDateFields { {
    { "Offer", "editPropertyDetailsOfferDate",
      "The date the offer to purchase, or else the sale contract, was submitted",
      "Do you want to delete the Offer Date?",
      &TPropertyDetails::OfferDate, &TPropertyDetails::SetOfferDate },
    { "Offer Lapses", "editPropertyDetailsOfferLapsesDate",
      "The date the offer to purchase, or else the sale contact, lapses",
      "Do you want to delete the Offer Lapses Date?",
      &TPropertyDetails::OfferLapsesDate, &TPropertyDetails::SetOfferLapsesDate },
    { "Contract Signed", "editPropertyDetailsContractSignedDate",
      "The date the contract is signed",
      "Do you want to delete the Contract Signed Date?",
      &TPropertyDetails::ContractSignedDate, &TPropertyDetails::SetContractSignedDate },
    { "Contract Unconditional", "editPropertyDetailsContractUnconditionalDate",
      "The date the offer to purchase, or else sale contract, becomes unconditional meaning you must proceed with the purchase",
      "Do you want to delete the Contract to go Unconditional Date?",
      &TPropertyDetails::ContractUnconditionalDate, &TPropertyDetails::SetContractUnconditionalDate },
    { "Purchase Settlement", "editPropertyDetailsPurchaseSettlementDate",
      "The date that the title is due to transfer into the name of your purchasing entity",
      "Do you want to delete the Purchase Settlement Date?",
      &TPropertyDetails::PurchaseSettlementDate, &TPropertyDetails::SetPurchaseSettlementDate },
    { "Sale Settlement", "editPropertyDetailsSaleSettlementDate",
      "selling the property, the date that you ceased owning it (i.e. the date title transferred)",
      "Do you want to delete the Sale Settlement Date?",
      &TPropertyDetails::SaleSettlementDate, &TPropertyDetails::SetSaleSettlementDate },
} };

// Shared by the selling and managing agents' rows.
const char* const kAgentHint = "The details of the real estate agent, or other contact, that you are using as "
                               "representative to liaise with the vendor";

// One company row; DialogCaption and Book are passed to the company dialog service, and Get
// reaches the company in the demographics data for both reading and writing.
struct TCompanyField {
    const char* Caption;
    const char* Name;
    const char* DialogCaption;
    int Book;
    const char* Hint;
    TCompany& (TDemographicsData::*Get)();
};

// The order sets the layout: after the tenant, the entries fill the grid two to a row, left then
// right. The agents pass Book 0, the solicitor 1 and the three financiers 2.
const std::array<TCompanyField, 6> kCompanyFields { {
    { "Selling Agent", "SellingAgent", "Real Estate Selling Agent", 0, kAgentHint, &TDemographicsData::SellingAgent },
    { "Managing Agent", "ManagingAgent", "Real Estate Managing Agent", 0, kAgentHint, &TDemographicsData::ManagingAgent },
    { "Solicitor", "Solicitor", "Solicitor", 1,
      "The details of your legal representative, or other contact, that you are using to handle the conveyancing "
      "in relation to your purchase", &TDemographicsData::Solicitor },
    { "Loan Financier", "LoanFinancier", "Loan Financier", 2,
      "The details of the financier, or other contact, that you are using to provide a first mortgage over the "
      "property", &TDemographicsData::LoanFinancier },
    { "Equity Financier", "EquityFinancier", "Equity Financier", 2,
      "The details of the financier, or other contact, that you are using to provide other finance in relation to "
      "the property.  For example, a line of credit against other assets or else second mortgage funds",
      &TDemographicsData::EquityFinancier },
    { "Cash Financier", "CashFinancier", "Cash Financier", 2,
      "The details of any joint venture partner who is providing the some or all of initial cash required to "
      "purchase the property", &TDemographicsData::CashFinancier },
} };
// clang-format on

QString shortDate(TDate date)
{
    // A date not above 0 counts as unset and shows as empty; any other shows in the system
    // locale's short format.
    if (!(date > 0))
        return {};
    const CivilDateTime day = decodeDateTime(date);
    return QLocale::system().toString(QDate(day.year, day.month, day.day), QLocale::ShortFormat);
}

// Flat until hovered (auto-raise), with the hint as its tool tip.
QToolButton* toolButton(const QString& name, const QIcon& icon, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

// A read-only plain-text box for a summary: what the user typed is never markup.
QPlainTextEdit* summaryBox(const QString& name, const QString& hint, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setToolTip(hint);
    // Lines wrap at word ends: a company's name and street read whole in a narrow box.
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // No horizontal scroll bar: the width comes from fitToWords instead.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves focus on instead of being typed, so a read-only box does not hold the keyboard
    // user.
    box->setTabChangesFocus(true);
    return box;
}

// Lines wrap at word ends, so a box is never narrower than its longest word (an e-mail
// address, say) with the margins, frame and scroll bar around it.
void fitToWords(QPlainTextEdit& box)
{
    // Measures every word of the box and keeps the widest.
    int longest = 0;
    for (const QString& word : box.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longest = std::max(longest, box.fontMetrics().horizontalAdvance(word));
    // Example: a longest word of 180 px, a margin of 4, a frame of 1 and a 16 px scroll bar give
    // 180 + 8 + 2 + 16 + 4 = 210 px.
    const int around = 2 * static_cast<int>(box.document()->documentMargin()) + 2 * box.frameWidth()
        + box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box) + 4;
    // An empty box, or one of only spaces, gets no minimum width at all.
    box.setMinimumWidth(longest > 0 ? longest + around : 0);
}

// A date field as wide as the widest date it can show (the month names differ), with
// its calendar button.
void fitToDates(QLineEdit& edit)
{
    // Measures the 28th of each month of 2000 in the short format; the 28th exists in every month,
    // so only the month's text varies across the loop.
    int text = 0;
    for (int month = 1; month <= 12; ++month)
        text = std::max(text,
            edit.fontMetrics().horizontalAdvance(
                QLocale::system().toString(QDate(2000, month, 28), QLocale::ShortFormat)));
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    // The frame on both sides, 8 px of room, and the edit's height as the width of the square
    // calendar button.
    edit.setMinimumWidth(text + 2 * frame + 8 + edit.sizeHint().height());
}

void showText(QPlainTextEdit& box, const std::string& text)
{
    // A box whose text is unchanged is left alone, so a refresh neither resets its scroll position
    // nor reruns fitToWords.
    const QString shown = toQt(ToEditorText(text));
    if (box.toPlainText() == shown)
        return;
    box.setPlainText(shown);
    fitToWords(box);
}

} // namespace

// m_entity reads the property through a callable, so it follows m_data as SetData changes it
// instead of holding the first property.
TDemographicsFrame::TDemographicsFrame(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , rbPropertyTypeEvaluating(new QRadioButton(QStringLiteral("Evaluating"), this))
    , rbPropertyTypeOwn(new QRadioButton(QStringLiteral("Own"), this))
    , rbPropertyTypeSold(new QRadioButton(QStringLiteral("Sold"), this))
    , editPurchasingEntity(new QLineEdit(this))
    , rePropertyDetailsAddress(summaryBox(
          QStringLiteral("rePropertyDetailsAddress"), QStringLiteral("The street address of the property"), this))
    , reTenantDetails(summaryBox(QStringLiteral("reTenantDetails"),
          QStringLiteral("The details of the person living in your investment property"), this))
    , rePropertyDetailsNotes(new QPlainTextEdit(this))
    , m_pictures(new TDetailsPictures(services, this))
    , m_documents(new TDetailsDocuments(services, this))
    , m_entity(new TRecordFields([this] { return m_data; }, this))
{
    setObjectName(QStringLiteral("DemographicsFrame"));
    // Three columns stretched 3:4:4: type, dates, entity, address and notes on the left, the
    // contacts in the middle, pictures and documents on the right.
    auto* columns = new QGridLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    left->addWidget(buildTypeAndDates());
    left->addWidget(buildAddress(), 1);
    columns->addLayout(left, 0, 0);
    columns->addWidget(buildContacts(), 0, 1);
    columns->addWidget(buildMedia(), 0, 2);
    columns->setColumnStretch(0, 3);
    columns->setColumnStretch(1, 4);
    columns->setColumnStretch(2, 4);
    // Starts unbound: every child disabled and every box empty until SetData is given a property.
    SetData(nullptr);
}

TDemographicsFrame::~TDemographicsFrame() = default;

QWidget* TDemographicsFrame::buildTypeAndDates()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* type = new QGroupBox(QStringLiteral("Property Type"), panel);
    auto* typeLayout = new QHBoxLayout(type);
    const std::pair<QRadioButton*, const char*> radios[] = {
        { rbPropertyTypeEvaluating, "Properties that you are considering but do not yet own" },
        { rbPropertyTypeOwn, "Properties which you own as evidenced by title in your name" },
        { rbPropertyTypeSold, "Properties which you have sold, evidenced by title have transferred from your name" },
    };
    for (const auto& [radio, hint] : radios) {
        radio->setToolTip(QLatin1String(hint));
        typeLayout->addWidget(radio);
        // clicked fires only on the user's click, not on setChecked, so ShowData setting the
        // buttons never writes the type back.
        connect(radio, &QRadioButton::clicked, this, &TDemographicsFrame::typeClicked);
    }
    rbPropertyTypeEvaluating->setObjectName(QStringLiteral("rbPropertyTypeEvaluating"));
    rbPropertyTypeOwn->setObjectName(QStringLiteral("rbPropertyTypeOwn"));
    rbPropertyTypeSold->setObjectName(QStringLiteral("rbPropertyTypeSold"));
    layout->addWidget(type);

    auto* dates = new QGroupBox(QStringLiteral("Key Dates"), panel);
    auto* grid = new QGridLayout(dates);
    for (size_t row = 0; row < kDateFields.size(); ++row) {
        const TDateField& field = kDateFields[row];
        auto* caption = new QLabel(QLatin1String(field.Caption), dates);
        auto* edit = new QLineEdit(dates);
        edit->setObjectName(QLatin1String(field.Name));
        // The date is read-only text: it changes only through the calendar button, or is cleared
        // with Delete, which eventFilter catches.
        edit->setReadOnly(true);
        edit->installEventFilter(this);
        caption->setToolTip(QLatin1String(field.Hint));
        caption->setBuddy(edit);
        edit->setToolTip(QLatin1String(field.Hint));
        // Any & mnemonic marker is dropped from the spoken name.
        edit->setAccessibleName(QString(QLatin1String(field.Caption)).remove(QLatin1Char('&')));
        edit->setAccessibleDescription(QLatin1String(field.Hint));
        // The row index is captured so each calendar button edits its own kDateFields entry.
        AddCalendarButton(
            *edit, [this, row] { chooseDate(row); }, QLatin1String(field.Hint));
        grid->addWidget(caption, static_cast<int>(row), 0);
        grid->addWidget(edit, static_cast<int>(row), 1);
        // m_dates keeps kDateFields' order; eventFilter turns a line's position in it back into
        // its row.
        m_dates[row] = edit;
    }
    layout->addWidget(dates);

    auto* entity = new QGroupBox(QStringLiteral("Purchasing Entity"), panel);
    auto* entityLayout = new QVBoxLayout(entity);
    editPurchasingEntity->setObjectName(QStringLiteral("editPurchasingEntity"));
    const QString entityHint = QStringLiteral("The name of the entity purchasing the property");
    entity->setToolTip(entityHint);
    editPurchasingEntity->setToolTip(entityHint);
    editPurchasingEntity->setAccessibleName(QStringLiteral("Purchasing entity"));
    editPurchasingEntity->setAccessibleDescription(entityHint);
    entityLayout->addWidget(editPurchasingEntity);
    // TRecordFields reads and writes the line through these lambdas, both going through m_data,
    // the property bound at that moment.
    m_entity->AddLine(
        editPurchasingEntity, [this] { return m_data->DemographicData().PropertyDetails().PurchasingEntity(); },
        [this](const std::string& text) { m_data->DemographicData().PropertyDetails().SetPurchasingEntity(text); });
    layout->addWidget(entity);
    return panel;
}

QWidget* TDemographicsFrame::buildAddress()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* address = new QGroupBox(QStringLiteral("Address"), panel);
    const QString hint = QStringLiteral("The street address of the property");
    address->setToolTip(hint);
    auto* addressLayout = new QGridLayout(address);
    addressLayout->addWidget(rePropertyDetailsAddress, 0, 0, 3, 1);
    QToolButton* edit = toolButton(
        QStringLiteral("sbPropertyDetailsAddress"), StandardIcon(QStyle::SP_FileDialogContentsView), hint, address);
    QToolButton* map = toolButton(QStringLiteral("sbPropertyDetailsAddressMap"), StandardIcon(QStyle::SP_DirHomeIcon),
        QLatin1String(kMapHint), address);
    QToolButton* stats
        = toolButton(QStringLiteral("sbPropertyDetailsAddressStats"), StandardIcon(QStyle::SP_FileDialogInfoView),
            QStringLiteral("Looks up the suburb statistics on your favorite stats website"), address);
    addressLayout->addWidget(edit, 0, 1);
    addressLayout->addWidget(map, 1, 1);
    addressLayout->addWidget(stats, 2, 1);
    // The address box grows to about five lines plus padding, no more.
    rePropertyDetailsAddress->setMaximumHeight(fontMetrics().lineSpacing() * 5 + 12);
    rePropertyDetailsAddress->setAccessibleName(QStringLiteral("Address"));
    edit->setAccessibleName(QStringLiteral("Edit the address…"));
    map->setAccessibleName(QStringLiteral("Show the address on a map"));
    stats->setAccessibleName(QStringLiteral("Suburb statistics of the address"));
    connect(edit, &QToolButton::clicked, this, &TDemographicsFrame::editAddress);
    // Map and statistics both look up the property's own address and do nothing while unbound.
    connect(map, &QToolButton::clicked, this, [this] {
        if (m_data)
            lookUp(m_data->DemographicData().PropertyDetails().Address(), false);
    });
    connect(stats, &QToolButton::clicked, this, [this] {
        if (m_data)
            lookUp(m_data->DemographicData().PropertyDetails().Address(), true);
    });
    layout->addWidget(address);

    auto* notes = new QGroupBox(QStringLiteral("Notes"), panel);
    auto* notesLayout = new QVBoxLayout(notes);
    rePropertyDetailsNotes->setObjectName(QStringLiteral("rePropertyDetailsNotes"));
    rePropertyDetailsNotes->setToolTip(QStringLiteral("Use this space to make other notes as required"));
    rePropertyDetailsNotes->setAccessibleName(QStringLiteral("Notes"));
    rePropertyDetailsNotes->setTabChangesFocus(true);
    notesLayout->addWidget(rePropertyDetailsNotes);
    // Every change of the notes is kept at once.
    connect(rePropertyDetailsNotes, &QPlainTextEdit::textChanged, this, [this] {
        // m_showing stops the write when ShowData sets the text itself, so showing a property does
        // not store its notes again.
        if (!m_data || m_showing)
            return;
        TPropertyDetails& details = m_data->DemographicData().PropertyDetails();
        details.SetNotes(FromEditorText(fromQt(rePropertyDetailsNotes->toPlainText()), details.Notes()));
    });
    layout->addWidget(notes, 1);
    return panel;
}

QWidget* TDemographicsFrame::buildContacts()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const QIcon editIcon = StandardIcon(QStyle::SP_FileDialogContentsView);
    const QIcon mapIcon = StandardIcon(QStyle::SP_DirHomeIcon);

    // The tenant across the top, then the six companies, two to a row, so no corner of
    // the column stays empty.
    const auto place = [&](QWidget* box, int index) {
        // Index 0 is the tenant spanning both columns of row 0; company indexes then go 1 → row 1
        // left, 2 → row 1 right, 3 → row 2 left, up to 6 → row 3 right.
        if (index == 0)
            grid->addWidget(box, 0, 0, 1, 2);
        else
            grid->addWidget(box, 1 + (index - 1) / 2, (index - 1) % 2);
    };
    auto* tenant = new QGroupBox(QStringLiteral("Tenant"), panel);
    const QString tenantHint = QStringLiteral("The details of the person living in your investment property");
    tenant->setToolTip(tenantHint);
    auto* tenantLayout = new QGridLayout(tenant);
    // The text fills its box from the top; the buttons stand beside its first lines.
    tenantLayout->addWidget(reTenantDetails, 0, 0, 3, 1);
    tenantLayout->setRowStretch(2, 1);
    QToolButton* tenantButton = toolButton(QStringLiteral("sbTenantName"), editIcon, tenantHint, tenant);
    reTenantDetails->setAccessibleName(QStringLiteral("Tenant"));
    tenantButton->setAccessibleName(QStringLiteral("Tenant details…"));
    tenantLayout->addWidget(tenantButton, 0, 1);
    connect(tenantButton, &QToolButton::clicked, this, &TDemographicsFrame::editTenant);
    place(tenant, 0);

    for (size_t row = 0; row < kCompanyFields.size(); ++row) {
        const TCompanyField& field = kCompanyFields[row];
        const QString hint = QLatin1String(field.Hint);
        auto* box = new QGroupBox(QLatin1String(field.Caption), panel);
        box->setToolTip(hint);
        auto* boxLayout = new QGridLayout(box);
        // Object names are built from the row's Name: SellingAgent gives reSellingAgent,
        // sbSellingAgent and sbSellingAgentMap.
        m_companies[row] = summaryBox(QStringLiteral("re") + QLatin1String(field.Name), hint, box);
        boxLayout->addWidget(m_companies[row], 0, 0, 3, 1);
        boxLayout->setRowStretch(2, 1);
        QToolButton* edit = toolButton(QStringLiteral("sb") + QLatin1String(field.Name), editIcon, hint, box);
        QToolButton* map = toolButton(QStringLiteral("sb") + QLatin1String(field.Name) + QStringLiteral("Map"), mapIcon,
            QLatin1String(kMapHint), box);
        const QString caption = QLatin1String(field.Caption);
        m_companies[row]->setAccessibleName(caption);
        edit->setAccessibleName(caption + QStringLiteral(" details…"));
        map->setAccessibleName(caption + QStringLiteral(" on a map"));
        boxLayout->addWidget(edit, 0, 1);
        boxLayout->addWidget(map, 1, 1);
        // The row is captured so each button edits its own company.
        connect(edit, &QToolButton::clicked, this, [this, row] { editCompany(row); });
        // Looks up that company's own address on the maps site; nothing while unbound.
        connect(map, &QToolButton::clicked, this, [this, row] {
            if (m_data)
                lookUp((m_data->DemographicData().*kCompanyFields[row].Get)().Address(), false);
        });
        place(box, static_cast<int>(row) + 1);
    }
    // Every grid row, the tenant's included, gets equal stretch; with the tenant and six companies
    // at two per row there are four.
    for (int line = 0; line < grid->rowCount(); ++line)
        grid->setRowStretch(line, 1);
    return panel;
}

QWidget* TDemographicsFrame::buildMedia()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pictures = new QGroupBox(QStringLiteral("Pictures"), panel);
    auto* picturesLayout = new QVBoxLayout(pictures);
    picturesLayout->addWidget(m_pictures);
    // Pictures take three parts of the column's height and documents two.
    layout->addWidget(pictures, 3);
    auto* documents = new QGroupBox(QStringLiteral("Documents"), panel);
    documents->setToolTip(QStringLiteral("The property's documents: double-click one to open it"));
    auto* documentsLayout = new QVBoxLayout(documents);
    documentsLayout->addWidget(m_documents);
    layout->addWidget(documents, 2);
    return panel;
}

void TDemographicsFrame::SetData(TCalculatorData* property)
{
    // A name still being typed belongs to the property it was typed for.
    m_entity->Commit();
    // Set only after the commit above, so the pending text goes to the old property.
    m_data = property;
    // Disabling the direct children also disables every widget inside them, so an unbound page
    // takes no input.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(property != nullptr);
    // Unbound, both lists get an empty folder path.
    m_pictures->SetFolder(property ? property->ImagesFolder() : std::filesystem::path());
    m_documents->SetFolder(property ? property->DocsFolder() : std::filesystem::path());
    ShowData();
}

void TDemographicsFrame::ShowData()
{
    m_showing = true;
    // Unbound reads as a default type, which checks no button because each check below also needs
    // m_data.
    const TPropertyType type = m_data ? m_data->PropertyType() : TPropertyType {};
    // No button stands for a type outside the three.
    for (QRadioButton* radio : { rbPropertyTypeEvaluating, rbPropertyTypeOwn, rbPropertyTypeSold })
        radio->setAutoExclusive(false);
    // Auto-exclusive radios cannot all be unchecked, so exclusivity is off while they are set;
    // this lets all three clear when the type matches none, and it is turned back on for the
    // user's clicks.
    rbPropertyTypeEvaluating->setChecked(m_data && type == ptEvaluating);
    rbPropertyTypeOwn->setChecked(m_data && type == ptOwn);
    rbPropertyTypeSold->setChecked(m_data && type == ptSold);
    for (QRadioButton* radio : { rbPropertyTypeEvaluating, rbPropertyTypeOwn, rbPropertyTypeSold })
        radio->setAutoExclusive(true);
    // Unbound, every box and line is emptied and nothing of the property is read.
    if (!m_data) {
        for (QLineEdit* edit : m_dates)
            edit->clear();
        editPurchasingEntity->clear();
        for (QPlainTextEdit* box : m_companies)
            box->clear();
        for (QPlainTextEdit* box : { rePropertyDetailsAddress, reTenantDetails, rePropertyDetailsNotes })
            box->clear();
        m_showing = false;
        return;
    }
    TDemographicsData& demographics = m_data->DemographicData();
    const TPropertyDetails& details = demographics.PropertyDetails();
    for (size_t row = 0; row < kDateFields.size(); ++row)
        m_dates[row]->setText(shortDate((details.*kDateFields[row].Get)()));
    // The entity line is left alone while it has focus, so a refresh does not overwrite text still
    // being typed; SetData commits that text before switching property.
    if (!editPurchasingEntity->hasFocus())
        editPurchasingEntity->setText(toQt(details.PurchasingEntity()));
    // showText rewrites only boxes whose text changed.
    showText(*rePropertyDetailsAddress, details.Address().Summary());
    showText(*reTenantDetails, demographics.TenantDetails().Summary());
    for (size_t row = 0; row < kCompanyFields.size(); ++row)
        showText(*m_companies[row], (demographics.*kCompanyFields[row].Get)().Summary());
    // With m_showing set, the notes' textChanged handler does not write this text back.
    showText(*rePropertyDetailsNotes, details.Notes());
    m_showing = false;
}

void TDemographicsFrame::typeClicked()
{
    if (!m_data)
        return;
    // By now the clicked button is the one checked, so its type is stored.
    if (rbPropertyTypeEvaluating->isChecked())
        m_data->SetPropertyType(ptEvaluating);
    else if (rbPropertyTypeOwn->isChecked())
        m_data->SetPropertyType(ptOwn);
    else if (rbPropertyTypeSold->isChecked())
        m_data->SetPropertyType(ptSold);
}

void TDemographicsFrame::chooseDate(size_t row)
{
    // Does nothing while unbound or without a calendar service.
    if (!m_data || !m_services.Calendar)
        return;
    TPropertyDetails& details = m_data->DemographicData().PropertyDetails();
    TDate date = (details.*kDateFields[row].Get)();
    // The calendar starts from the stored date and changes the local copy; when it returns false
    // the property is left as it was.
    if (!m_services.Calendar(date))
        return;
    (details.*kDateFields[row].Set)(date);
    // Redraws the page so the line shows the new date in the short format.
    ShowData();
}

void TDemographicsFrame::askDeleteDate(size_t row)
{
    if (!m_data || !m_services.Prompts)
        return;
    TPropertyDetails& details = m_data->DemographicData().PropertyDetails();
    // Asks only about a date that is set (above 0); an empty line ignores Delete without a
    // question.
    if (!((details.*kDateFields[row].Get)() > 0))
        return;
    if (!m_services.Prompts->confirm(kCaption, kDateFields[row].Question, TUserPrompts::Kind::Question, true))
        return;
    (details.*kDateFields[row].Set)(0);
    ShowData();
}

bool TDemographicsFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Delete pressed in a date line asks to clear that line's date and is consumed; other keys and
    // other watched objects pass on as usual.
    const auto found = std::find(m_dates.begin(), m_dates.end(), watched);
    if (event->type() == QEvent::KeyPress && found != m_dates.end()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            askDeleteDate(static_cast<size_t>(found - m_dates.begin()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDemographicsFrame::editAddress()
{
    // The address service edits a copy of the address.
    if (!m_data || !m_services.AddressDetails)
        return;
    TDemographicsData& demographics = m_data->DemographicData();
    TAddress copy;
    copy.Assign(demographics.PropertyDetails().Address());
    m_services.AddressDetails(copy);
    // The copy is assigned back once the service returns, with a TUpdateGuard held on the
    // demographics data across the assignment; no result is checked, so an unchanged copy is
    // assigned too.
    TUpdateGuard guard(demographics);
    demographics.PropertyDetails().Address().Assign(copy);
}

void TDemographicsFrame::editTenant()
{
    if (!m_data || !m_services.TenantDetails)
        return;
    TDemographicsData& demographics = m_data->DemographicData();
    // Same pattern as the address: the tenant service edits a copy, which is then assigned back
    // under a guard.
    TTenant copy;
    copy.Assign(demographics.TenantDetails());
    m_services.TenantDetails(copy);
    TUpdateGuard guard(demographics);
    demographics.TenantDetails().Assign(copy);
}

void TDemographicsFrame::editCompany(size_t row)
{
    if (!m_data || !m_services.CompanyDetails)
        return;
    // The dialog caption and Book come from the row's kCompanyFields entry; the edited copy goes
    // back through the same Get member.
    const TCompanyField& field = kCompanyFields[row];
    TDemographicsData& demographics = m_data->DemographicData();
    TCompany copy;
    copy.Assign((demographics.*field.Get)());
    m_services.CompanyDetails(field.DialogCaption, copy, field.Book);
    TUpdateGuard guard(demographics);
    (demographics.*field.Get)().Assign(copy);
}

void TDemographicsFrame::lookUp(const TAddress& address, bool statistics)
{
    // The prefix comes from the stats or maps service, empty when that service is unset.
    const std::string prefix = statistics ? (m_services.StatsPrefix ? m_services.StatsPrefix() : std::string())
                                          : (m_services.MapsPrefix ? m_services.MapsPrefix() : std::string());
    const std::optional<std::string> url
        = statistics ? StatsLookupAddress(address, prefix, {}) : MapLookupAddress(address, prefix, {});
    // A missing address, a missing opener, or an opener that returns false all show the same
    // error.
    if (!url || !m_services.OpenUrl || !m_services.OpenUrl(*url)) {
        if (m_services.Prompts)
            m_services.Prompts->inform(kCaption, "Could not start process", TUserPrompts::Kind::Error);
    }
}

void TDemographicsFrame::showEvent(QShowEvent* event)
{
    // The page's font is applied first, so the widths below are measured in it.
    UsePageFont(*this);
    // The widths follow the page's font, which is set as the page shows.
    for (QPlainTextEdit* box : m_companies)
        fitToWords(*box);
    fitToWords(*reTenantDetails);
    // The notes box is not fitted: it is editable, not a summary box.
    fitToWords(*rePropertyDetailsAddress);
    for (QLineEdit* date : m_dates)
        fitToDates(*date);
    // The base handler runs last, after the widths are set.
    QWidget::showEvent(event);
}

} // namespace pl::ui
