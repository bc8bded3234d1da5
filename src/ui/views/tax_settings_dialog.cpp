/*
 * Edits a copy of the tax time settings and writes them to the settings file only when Save passes
 * every check. bound ties each figure field to one member of m_settings: it reads the member to
 * show it and writes it back as soon as an edit is committed. The combos and the category list
 * write on change, guarded by m_showing so that refilling them from m_settings does not write
 * back. The kinds and dates of capital works rates live only in the grid cells until readRates
 * copies them in. ShowTaxSettings loads the file or the shipped defaults, runs the dialog and
 * returns the settings when Save succeeds.
 */
#include "ui/views/tax_settings_dialog.h"

#include "core/model/enumerations.h"
#include "core/platform/user_prompts.h"
#include "core/store/tax_settings_dao.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/pending_edits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace pl::ui {

namespace {

constexpr int kHelpContext = help::TaxSettings;
// Text shown for a journal type with no category; fillCategories puts it at index 0 of the mapping
// combo, and chooseCategory reads index 0 as no category.
const char* const kNotCounted = "(not counted)";

// Pressing the & shortcut in text moves the focus to the buddy, which is how each captioned field
// here is reached from the keyboard.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// A list of whole rows, one selected at a time, named name and spoken as spoken. Every
// text whole: the list scrolls sideways rather than cut or wrap one.
void setUpList(QTableWidget& list, const char* name, const QString& spoken, const QStringList& headings)
{
    list.setObjectName(QLatin1String(name));
    list.setAccessibleName(spoken);
    list.setHorizontalHeaderLabels(headings);
    list.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list.horizontalHeader()->setStretchLastSection(true);
    list.setWordWrap(false);
    list.setTextElideMode(Qt::ElideNone);
    list.verticalHeader()->hide();
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setTabKeyNavigation(false);
}

QString typeText(TJournalItemType type)
{
    // A type whose index is not above 0 has no name in the journal's list, so it shows its number
    // followed by "Journal type".
    const std::string name = JournalItemTypeIndex(type) > 0 ? JournalItemTypeText(type) : "Journal type";
    return QString::number(type) + QStringLiteral(" ") + toQt(name);
}

} // namespace

TFormTaxSettings::TFormTaxSettings(
    std::string fileName, TTaxSettings settings, TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
    , m_fileName(std::move(fileName))
    , m_settings(std::move(settings))
    , m_prompts(prompts)
    , m_useKeypad(std::move(useKeypad))
    , cbTaxYearStart(new QComboBox(this))
    , editTaxUsedPlantCutoff(new QLineEdit(this))
    , editTaxIncomeTables(new QLineEdit(this))
    , cbTaxPlantCategory(new QComboBox(this))
    , cbTaxWorksCategory(new QComboBox(this))
    , cbTaxBorrowingCategory(new QComboBox(this))
    , lvTaxMapping(new QTableWidget(0, 2, this))
    , cbTaxMapCategory(new QComboBox(this))
    , lvTaxWorksRates(new QTableWidget(0, 4, this))
    , editTaxWorksRate(nullptr)
    , btnTaxRateAdd(DialogButton("btnTaxRateAdd", "Add &new rate", this))
    , btnTaxRateDelete(DialogButton("btnTaxRateDelete", "Dele&te rate", this))
    , btnTaxSettingsDefaults(DialogButton("btnTaxSettingsDefaults", "Shipped &values", this))
    , btnTaxSettingsSave(DialogButton("btnTaxSettingsSave", "&Save", this))
    , btnTaxSettingsCancel(DialogButton("btnTaxSettingsCancel", "Cancel", this))
{
    setObjectName(QStringLiteral("FormTaxSettings"));
    setWindowTitle(QStringLiteral("Tax Time Settings"));
    SetHelpContext(*this, kHelpContext);

    cbTaxYearStart->setObjectName(QStringLiteral("cbTaxYearStart"));
    cbTaxYearStart->setAccessibleName(QStringLiteral("Month the tax year starts in"));
    // Each item carries its month number, 1 to 12, as data; that number is what is stored and what
    // showSettings looks up with findData.
    for (int month = 1; month <= 12; ++month)
        cbTaxYearStart->addItem(QLocale::c().standaloneMonthName(month), month);
    const Currency percentMax = Currency::fromUnits(100);
    auto* threshold = figure("editTaxBorrowingThreshold", QStringLiteral("Borrowing expenses deducted at once up to"),
        {}, &TTaxSettings::BorrowingThreshold);
    // Years and months are whole numbers held in int32 members, so they go through whole rather
    // than figure; percentMax also serves as the upper limit on years.
    auto* borrowingYears = whole("editTaxBorrowingYears", QStringLiteral("Years borrowing expenses are spread over"),
        { .WholeNumber = true, .Minimum = Currency::fromUnits(1), .Maximum = percentMax },
        &TTaxSettings::BorrowingYears);
    auto* lowValue = figure("editTaxLowValueLimit", QStringLiteral("Low-value pool: plant costing less than"), {},
        &TTaxSettings::LowValueLimit);
    auto* poolFirst = figure("editTaxPoolFirstRate", QStringLiteral("Low-value pool rate in the first year in percent"),
        { .Maximum = percentMax }, &TTaxSettings::LowValuePoolFirstRate);
    auto* poolRate = figure("editTaxPoolRate", QStringLiteral("Low-value pool rate in later years in percent"),
        { .Maximum = percentMax }, &TTaxSettings::LowValuePoolRate);
    auto* diminishing = figure("editTaxDiminishingPercent",
        QStringLiteral("Diminishing value rate in percent of the prime cost rate"),
        { .Maximum = Currency::fromUnits(1000) }, &TTaxSettings::DiminishingValuePercent);
    auto* discount = figure("editTaxCgtDiscount", QStringLiteral("Capital gains discount in percent"),
        { .Maximum = percentMax }, &TTaxSettings::CgtDiscountPercent);
    auto* discountMonths
        = whole("editTaxCgtMonths", QStringLiteral("Months an asset is held before the capital gains discount"),
            { .WholeNumber = true, .Maximum = Currency::fromUnits(1200) }, &TTaxSettings::CgtDiscountMonths);
    // The cut-off date is not bound to the settings: its text is parsed only in Save, where empty
    // text becomes 0, meaning the rule does not apply.
    editTaxUsedPlantCutoff->setObjectName(QStringLiteral("editTaxUsedPlantCutoff"));
    editTaxUsedPlantCutoff->setAccessibleName(QStringLiteral("Previously used plant: no deduction when bought after"));
    editTaxUsedPlantCutoff->setAccessibleDescription(
        QStringLiteral("dd/mm/yyyy with hh:mm if need be; empty when the rule does not apply"));
    editTaxUsedPlantCutoff->setPlaceholderText(QStringLiteral("no cut-off"));
    editTaxIncomeTables->setObjectName(QStringLiteral("editTaxIncomeTables"));
    editTaxIncomeTables->setAccessibleName(QStringLiteral("Level of the tax tables holding the income tax"));
    // The field is made wide enough for the shipped table name plus a margin, so the default value
    // is not cut off.
    editTaxIncomeTables->setMinimumWidth(
        fontMetrics().horizontalAdvance(toQt(DefaultTaxSettings().IncomeTaxTables)) + 24);
    cbTaxPlantCategory->setObjectName(QStringLiteral("cbTaxPlantCategory"));
    cbTaxPlantCategory->setAccessibleName(QStringLiteral("Category of plant and the journal's depreciation"));
    cbTaxWorksCategory->setObjectName(QStringLiteral("cbTaxWorksCategory"));
    cbTaxWorksCategory->setAccessibleName(QStringLiteral("Category of capital works"));
    cbTaxBorrowingCategory->setObjectName(QStringLiteral("cbTaxBorrowingCategory"));
    cbTaxBorrowingCategory->setAccessibleName(QStringLiteral("Category of borrowing expenses"));

    setUpList(*lvTaxMapping, "lvTaxMapping", QStringLiteral("Journal types and their categories"),
        { QStringLiteral("Journal type"), QStringLiteral("Category") });
    // The mapping list is read-only; a category is changed through cbTaxMapCategory, which writes
    // through chooseCategory.
    lvTaxMapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cbTaxMapCategory->setObjectName(QStringLiteral("cbTaxMapCategory"));
    cbTaxMapCategory->setAccessibleName(QStringLiteral("Category of the selected journal type"));
    btnTaxSettingsDefaults->setAccessibleName(QStringLiteral("Put back the values shipped with the program"));
    btnTaxSettingsSave->setAccessibleName(QStringLiteral("Save the tax time settings"));
    btnTaxSettingsCancel->setAccessibleName(QStringLiteral("Cancel without saving"));

    // Two columns of captioned fields, so the journal types' list below has the whole
    // width for its names.
    auto* rules = new QGroupBox(QStringLiteral("Rates, thresholds and dates"), this);
    auto* grid = new QGridLayout(rules);
    const std::pair<QString, QWidget*> fields[] = {
        { QStringLiteral("Tax &year starts in"), cbTaxYearStart },
        { QStringLiteral("&Borrowing expenses deducted at once up to"), threshold },
        { QStringLiteral("Spread &over (years)"), borrowingYears },
        { QStringLiteral("&Low-value pool: plant costing less than"), lowValue },
        { QStringLiteral("Pool rate, &first year (%)"), poolFirst },
        { QStringLiteral("Pool &rate, later years (%)"), poolRate },
        { QStringLiteral("&Diminishing value (% of prime cost)"), diminishing },
        { QStringLiteral("&Used plant: none if bought after"), editTaxUsedPlantCutoff },
        { QStringLiteral("Capital &gains discount (%)"), discount },
        { QStringLiteral("Discount after (&months)"), discountMonths },
        { QStringLiteral("&Income tax tables"), editTaxIncomeTables },
        { QStringLiteral("&Plant category"), cbTaxPlantCategory },
        { QStringLiteral("Capital &works category"), cbTaxWorksCategory },
        { QStringLiteral("Borrowing &category"), cbTaxBorrowingCategory },
    };
    // With 14 fields perColumn is (14 + 1) / 2 = 7: fields 0 to 6 go down columns 0 and 1, fields
    // 7 to 13 go down columns 3 and 4, each in row i % 7.
    const int perColumn = (static_cast<int>(std::size(fields)) + 1) / 2;
    for (int i = 0; i < static_cast<int>(std::size(fields)); ++i) {
        const int column = i < perColumn ? 0 : 3;
        grid->addWidget(caption(fields[i].first, fields[i].second, this), i % perColumn, column);
        grid->addWidget(fields[i].second, i % perColumn, column + 1, Qt::AlignLeft);
    }
    // Column 2 stays empty as a gap between the two captioned columns, and column 5 takes any
    // spare width so the fields keep their own sizes on the left.
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);

    auto* mapping = new QGroupBox(QStringLiteral("Rental schedule categories"), this);
    auto* mappingLayout = new QVBoxLayout(mapping);
    mappingLayout->addWidget(caption(QStringLiteral("&Journal types"), lvTaxMapping, this));
    mappingLayout->addWidget(lvTaxMapping, 1);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(caption(QStringLiteral("C&ategory of the selected type"), cbTaxMapCategory, this));
    chosen->addWidget(cbTaxMapCategory, 1);
    mappingLayout->addLayout(chosen);

    // The rate beside the kind, so a narrow list still shows both.
    setUpList(*lvTaxWorksRates, "lvTaxWorksRates",
        QStringLiteral("Capital works rates by kind of building and start of works"),
        { QStringLiteral("Kind of building"), QStringLiteral("Rate (%)"), QStringLiteral("From"),
            QStringLiteral("To") });
    // The rate field edits whichever row is current. The reader gives 0 when no row is selected or
    // the row is beyond the settings' rates, and the writer then does nothing.
    editTaxWorksRate = bound(
        "editTaxWorksRate", QStringLiteral("Capital works rate of the selected row in percent"),
        { .Maximum = Currency::fromUnits(100) },
        [this] {
            const int row = lvTaxWorksRates->currentRow();
            return row >= 0 && static_cast<size_t>(row) < m_settings.CapitalWorksRates.size()
                ? m_settings.CapitalWorksRates[static_cast<size_t>(row)].Percent
                : Currency();
        },
        [this](Currency value) {
            const int row = lvTaxWorksRates->currentRow();
            if (row < 0 || static_cast<size_t>(row) >= m_settings.CapitalWorksRates.size())
                return;
            m_settings.CapitalWorksRates[static_cast<size_t>(row)].Percent = value;
            // std::exchange keeps the earlier value of m_showing so it is put back as found, even
            // when this runs inside a display pass.
            const bool showing = std::exchange(m_showing, true);
            // The list cell is the only place the new rate shows, since the rate column cannot be
            // edited in the grid.
            lvTaxWorksRates->item(row, 1)->setText(ScreenPlainNumber(value));
            m_showing = showing;
        });
    editTaxWorksRate->SetCheck(
        [](Currency rate) { return rate > Currency() ? std::string() : "is not a rate: it must be above 0 %."; });
    btnTaxRateAdd->setAccessibleName(QStringLiteral("Add a capital works rate"));
    btnTaxRateDelete->setAccessibleName(QStringLiteral("Delete the selected capital works rate"));
    auto* rates = new QGroupBox(QStringLiteral("Capital works"), this);
    auto* ratesLayout = new QVBoxLayout(rates);
    ratesLayout->addWidget(caption(QStringLiteral("Capital works rat&es"), lvTaxWorksRates, this));
    ratesLayout->addWidget(lvTaxWorksRates, 1);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(caption(QStringLiteral("Rate of t&he selected row (%)"), editTaxWorksRate, this));
    rateRow->addWidget(editTaxWorksRate);
    rateRow->addStretch(1);
    ratesLayout->addLayout(rateRow);
    auto* rateButtons = new QHBoxLayout;
    rateButtons->addWidget(btnTaxRateAdd);
    rateButtons->addWidget(btnTaxRateDelete);
    rateButtons->addStretch(1);
    ratesLayout->addLayout(rateButtons);

    auto* lists = new QHBoxLayout;
    // The mapping list gets 3 parts of the width to the rates' 2.
    lists->addWidget(mapping, 3);
    lists->addWidget(rates, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rules);
    layout->addLayout(lists, 1);
    layout->addLayout(ButtonRow({ btnTaxSettingsDefaults }, { btnTaxSettingsSave, btnTaxSettingsCancel }));
    btnTaxSettingsSave->setDefault(true);
    // As large as the lists want, within the screen: a small screen scrolls the lists
    // sideways rather than cut the window.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Each side keeps a 24-pixel margin inside the available screen area: on a 1024 by 768 screen
    // the dialog opens at 1000 by 720.
    resize(std::min(1240, screen.width() - 24), std::min(720, screen.height() - 24));
    // Tab follows the reading order: each column down, the list, then the buttons.
    std::vector<QWidget*> order;
    // fields runs down the first column and then the second, so Tab does the same.
    for (const auto& field : fields)
        order.push_back(field.second);
    order.insert(order.end(),
        { lvTaxMapping, cbTaxMapCategory, lvTaxWorksRates, editTaxWorksRate, btnTaxRateAdd, btnTaxRateDelete,
            btnTaxSettingsDefaults, btnTaxSettingsSave, btnTaxSettingsCancel });
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cbTaxYearStart, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing)
            m_settings.YearStartMonth = cbTaxYearStart->currentData().toInt();
    });
    // textEdited fires only on typing, not on setText, so showSettings can refill this field
    // without the m_showing guard.
    connect(editTaxIncomeTables, &QLineEdit::textEdited, this,
        [this](const QString& text) { m_settings.IncomeTaxTables = fromQt(text.trimmed()); });
    // One handler for each category combo; each writes the chosen name into its own member through
    // the pointer to member.
    for (const auto& [combo, field] : { std::pair { cbTaxPlantCategory, &TTaxSettings::PlantCategory },
             std::pair { cbTaxWorksCategory, &TTaxSettings::CapitalWorksCategory },
             std::pair { cbTaxBorrowingCategory, &TTaxSettings::BorrowingCategory } })
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, field] {
            if (!m_showing)
                m_settings.*field = fromQt(combo->currentText());
        });
    connect(lvTaxMapping, &QTableWidget::currentCellChanged, this, [this] { showSelectedCategory(); });
    // A choice by mouse or by keys (arrows, typing a name's first letters) counts at once.
    connect(cbTaxMapCategory, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showing)
            chooseCategory(index);
    });
    // Moving to another rate row enables the field only when a row is current, and Refresh shows
    // that row's rate through the reader.
    connect(lvTaxWorksRates, &QTableWidget::currentCellChanged, this, [this] {
        editTaxWorksRate->setEnabled(lvTaxWorksRates->currentRow() >= 0);
        editTaxWorksRate->Refresh();
    });
    connect(btnTaxRateAdd, &QPushButton::clicked, this, [this] { addRate(); });
    connect(btnTaxRateDelete, &QPushButton::clicked, this, [this] { deleteRate(); });
    // Replaces every setting, rates and mapping included, with the shipped ones and shows them
    // again; the file is untouched until Save.
    connect(btnTaxSettingsDefaults, &QPushButton::clicked, this, [this] {
        m_settings = DefaultTaxSettings();
        showSettings();
    });
    connect(btnTaxSettingsSave, &QPushButton::clicked, this, [this] {
        // Save returns an empty string on success; otherwise the problem is shown and the dialog
        // stays open for another try.
        if (const std::string problem = Save(); !problem.empty())
            m_prompts.inform("Tax Time Settings", problem, TUserPrompts::Kind::Error);
        else
            accept();
    });
    connect(btnTaxSettingsCancel, &QPushButton::clicked, this, &QDialog::reject);
    showSettings();
    // The first journal type starts selected, so the category combo is enabled and shows that
    // type's category.
    lvTaxMapping->setCurrentCell(0, 0);
}

TFormTaxSettings::~TFormTaxSettings()
{
    // The figures go first, while the dialog they write to is whole: losing the focus as
    // the window goes must not write into a dialog half gone.
    for (TFigureEdit* edit : m_figures)
        delete edit;
}

// Binds a money or percent field directly to one Currency member of m_settings.
TFigureEdit* TFormTaxSettings::figure(
    const char* name, const QString& spoken, TNumberRules rules, Currency TTaxSettings::*field)
{
    return bound(
        name, spoken, rules, [this, field] { return m_settings.*field; },
        [this, field](Currency value) { m_settings.*field = value; });
}

// Binds a whole-number member: it is read as Currency units and written back rounded by roundUnits
// and narrowed to int32.
TFigureEdit* TFormTaxSettings::whole(
    const char* name, const QString& spoken, TNumberRules rules, int32_t TTaxSettings::*field)
{
    return bound(
        name, spoken, rules, [this, field] { return Currency::fromUnits(m_settings.*field); },
        [this, field](Currency value) { m_settings.*field = static_cast<int32_t>(value.roundUnits()); });
}

// Creates the field, records it in m_figures for showSettings' refresh and for the destructor, and
// binds it. Bind gets the reader and a factory of writers, and each writer stores the value
// through write and then refreshes the field, so a whole-number field shows the rounded value that
// was kept.
TFigureEdit* TFormTaxSettings::bound(const char* name, const QString& spoken, TNumberRules rules,
    std::function<Currency()> read, std::function<void(Currency)> write)
{
    auto* edit = new TFigureEdit(rules, this);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(spoken);
    edit->SetKeypad(m_useKeypad, rules.WholeNumber);
    edit->Bind(std::move(read), [edit, write = std::move(write)]() -> TFigureEdit::TWriter {
        return [edit, write](Currency value) {
            write(value);
            edit->Refresh();
        };
    });
    m_figures.push_back(edit);
    return edit;
}

void TFormTaxSettings::fillCategories(QComboBox& combo, bool allowNone) const
{
    // Cleared first because showSettings refills every combo each time the settings are shown,
    // such as after Shipped values.
    combo.clear();
    if (allowNone)
        combo.addItem(QString::fromLatin1(kNotCounted));
    for (const TTaxCategory& category : m_settings.Categories)
        combo.addItem(toQt(category.Name));
}

void TFormTaxSettings::showSettings()
{
    m_showing = true;
    // A month with no item gives findData -1, which leaves the combo with nothing selected.
    cbTaxYearStart->setCurrentIndex(cbTaxYearStart->findData(m_settings.YearStartMonth));
    for (TFigureEdit* edit : m_figures)
        edit->Refresh();
    editTaxUsedPlantCutoff->setText(toQt(TaxMomentText(m_settings.UsedPlantCutoff)));
    editTaxIncomeTables->setText(toQt(m_settings.IncomeTaxTables));
    // Each combo is refilled from the current categories and set to its stored name.
    // MatchFixedString matches regardless of case, and a name not among the categories leaves the
    // combo at index -1.
    for (const auto& [combo, name] : { std::pair { cbTaxPlantCategory, &m_settings.PlantCategory },
             std::pair { cbTaxWorksCategory, &m_settings.CapitalWorksCategory },
             std::pair { cbTaxBorrowingCategory, &m_settings.BorrowingCategory } }) {
        fillCategories(*combo, false);
        combo->setCurrentIndex(combo->findText(toQt(*name), Qt::MatchFixedString));
    }
    // Refilled with "(not counted)" first, the index chooseCategory reads as no category.
    fillCategories(*cbTaxMapCategory, true);
    // The guard is cleared before showMapping and showRates, which set and restore it themselves
    // around their own updates.
    m_showing = false;
    showMapping();
    showRates();
}

void TFormTaxSettings::showMapping()
{
    // Every type of the journal's list, then any other type the file maps.
    m_types.clear();
    // Index 0 of the journal's list is left out, so the list holds JournalItemTypeCount - 1 types
    // before any that only the file maps; a mapped type already listed is not added twice.
    for (int index = 1; index < JournalItemTypeCount; ++index)
        m_types.push_back(JournalItemTypeByIndex(index));
    for (const TTaxMapping& mapping : m_settings.Mapping)
        if (std::find(m_types.begin(), m_types.end(), mapping.Type) == m_types.end())
            m_types.push_back(mapping.Type);
    // The selected row is kept across the refill when it still exists.
    const int current = lvTaxMapping->currentRow();
    lvTaxMapping->setRowCount(static_cast<int>(m_types.size()));
    for (int row = 0; row < lvTaxMapping->rowCount(); ++row) {
        const TJournalItemType type = m_types[static_cast<size_t>(row)];
        // CategoryOfType gives null for a type with no category, and that type is shown as "(not
        // counted)".
        const TTaxCategory* category = m_settings.CategoryOfType(type);
        lvTaxMapping->setItem(row, 0, new QTableWidgetItem(typeText(type)));
        lvTaxMapping->setItem(
            row, 1, new QTableWidgetItem(category ? toQt(category->Name) : QString::fromLatin1(kNotCounted)));
    }
    lvTaxMapping->resizeColumnsToContents();
    lvTaxMapping->resizeRowsToContents();
    if (current >= 0 && current < lvTaxMapping->rowCount())
        lvTaxMapping->setCurrentCell(current, 0);
    showSelectedCategory();
}

void TFormTaxSettings::showSelectedCategory()
{
    const int row = lvTaxMapping->currentRow();
    // With no row selected the combo is disabled and nothing is shown.
    cbTaxMapCategory->setEnabled(row >= 0);
    if (row < 0)
        return;
    const TTaxCategory* category = m_settings.CategoryOfType(m_types[static_cast<size_t>(row)]);
    const bool showing = std::exchange(m_showing, true);
    // A type with no category selects index 0, "(not counted)"; m_showing stays true during this
    // so the selection is not taken as the user's choice.
    cbTaxMapCategory->setCurrentIndex(category ? cbTaxMapCategory->findText(toQt(category->Name)) : 0);
    m_showing = showing;
}

void TFormTaxSettings::chooseCategory(int index)
{
    const int row = lvTaxMapping->currentRow();
    if (row < 0 || index < 0)
        return;
    const TJournalItemType type = m_types[static_cast<size_t>(row)];
    // Index 0 maps the type to an empty name, meaning no category; any other index maps it to the
    // named category.
    m_settings.MapType(type, index == 0 ? std::string() : fromQt(cbTaxMapCategory->itemText(index)));
    const TTaxCategory* category = m_settings.CategoryOfType(type);
    // The cell is rewritten from what MapType left in m_settings, not from the combo text, so the
    // list shows what will be saved.
    lvTaxMapping->item(row, 1)->setText(category ? toQt(category->Name) : QString::fromLatin1(kNotCounted));
}

void TFormTaxSettings::showRates()
{
    const bool showing = std::exchange(m_showing, true);
    const int current = lvTaxWorksRates->currentRow();
    // The grid is rebuilt from m_settings, which replaces kinds and dates typed into cells but not
    // yet read; a caller that must keep them calls readRates first, as addRate does.
    lvTaxWorksRates->setRowCount(static_cast<int>(m_settings.CapitalWorksRates.size()));
    for (int row = 0; row < lvTaxWorksRates->rowCount(); ++row) {
        const TCapitalWorksRate& rate = m_settings.CapitalWorksRates[static_cast<size_t>(row)];
        lvTaxWorksRates->setItem(row, 0, new QTableWidgetItem(toQt(rate.Kind)));
        lvTaxWorksRates->setItem(row, 2, new QTableWidgetItem(toQt(TaxMomentText(rate.From))));
        lvTaxWorksRates->setItem(row, 3, new QTableWidgetItem(toQt(TaxMomentText(rate.To))));
        // The rate is typed in its field below the list.
        auto* percent = new QTableWidgetItem(ScreenPlainNumber(rate.Percent));
        percent->setFlags(percent->flags() & ~Qt::ItemIsEditable);
        percent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lvTaxWorksRates->setItem(row, 1, percent);
    }
    lvTaxWorksRates->resizeColumnsToContents();
    lvTaxWorksRates->resizeRowsToContents();
    const int rows = lvTaxWorksRates->rowCount();
    // The earlier row is kept where it still exists: with 3 rows, a current row of 5 becomes 2 and
    // no selection (-1) becomes 0; with no rows nothing is selected.
    lvTaxWorksRates->setCurrentCell(rows == 0 ? -1 : std::clamp(current, 0, rows - 1), 0);
    m_showing = showing;
    // Once the guard is restored, the rate field is enabled only while a row is selected, and it
    // shows that row's rate.
    editTaxWorksRate->setEnabled(lvTaxWorksRates->currentRow() >= 0);
    editTaxWorksRate->Refresh();
}

std::string TFormTaxSettings::readRates()
{
    // Works on a copy sized to the grid's rows and replaces the settings' rates only when every
    // row passes, so a refused row leaves m_settings.CapitalWorksRates as it was.
    std::vector<TCapitalWorksRate> rates = m_settings.CapitalWorksRates;
    rates.resize(static_cast<size_t>(lvTaxWorksRates->rowCount()));
    for (int row = 0; row < lvTaxWorksRates->rowCount(); ++row) {
        TCapitalWorksRate& rate = rates[static_cast<size_t>(row)];
        const auto cell = [this, row](int column) {
            const QTableWidgetItem* item = lvTaxWorksRates->item(row, column);
            return item ? fromQt(item->text().trimmed()) : std::string();
        };
        // Row numbers in messages count from 1.
        const std::string where = "Capital works rates, row " + std::to_string(row + 1) + ": ";
        rate.Kind = cell(0);
        if (rate.Kind.empty())
            return where + "the kind of building is missing.";
        // Each date is reset to 0 first, so an empty cell reads back as 0, the no-limit value; a
        // cell that does not parse stops the check and its text is quoted in the message.
        for (const auto& [column, date] : { std::pair { 2, &rate.From }, std::pair { 3, &rate.To } }) {
            const std::string text = cell(column);
            *date = 0;
            if (!text.empty() && !ParseTaxMoment(text, *date))
                return where + "\"" + text + "\" is not a date (dd/mm/yyyy, or empty for no limit).";
        }
        // The percent is not read from the grid: it comes from the copy of the settings, which the
        // rate field keeps up to date.
        if (rate.Percent <= Currency())
            return where + "the rate must be above 0 %.";
    }
    m_settings.CapitalWorksRates = std::move(rates);
    return {};
}

void TFormTaxSettings::addRate()
{
    // A rate still being typed belongs to the row selected now.
    editTaxWorksRate->Commit();
    // The typed cells are read into m_settings before showRates rebuilds the grid from it; a
    // refused row stops the add and its reason is shown.
    if (const std::string problem = readRates(); !problem.empty()) {
        m_prompts.inform("Tax Time Settings", problem, TUserPrompts::Kind::Error);
        return;
    }
    // A new row starts with both dates at 0, the value readRates gives an empty date cell.
    m_settings.CapitalWorksRates.push_back({ "Residential", 0, 0, Currency::fromRaw(25000) });
    showRates();
    // The new last row is selected so its rate can be typed at once.
    lvTaxWorksRates->setCurrentCell(lvTaxWorksRates->rowCount() - 1, 0);
}

void TFormTaxSettings::deleteRate()
{
    // The rate still being typed is committed to the row it was typed for before that row may be
    // removed.
    editTaxWorksRate->Commit();
    const int row = lvTaxWorksRates->currentRow();
    if (row < 0)
        return;
    // The other rows keep what was typed in them; the rate field follows the row that
    // becomes current.
    if (static_cast<size_t>(row) < m_settings.CapitalWorksRates.size())
        m_settings.CapitalWorksRates.erase(m_settings.CapitalWorksRates.begin() + row);
    // The grid row is removed on its own rather than rebuilt, so the cells typed in other rows
    // stay as they are.
    lvTaxWorksRates->removeRow(row);
    editTaxWorksRate->setEnabled(lvTaxWorksRates->currentRow() >= 0);
    editTaxWorksRate->Refresh();
}

std::string TFormTaxSettings::Save()
{
    // Every pending edit must commit first; if any is refused, the refusals are described and
    // nothing further is checked or written.
    if (const std::vector<TRefusedEdit> refused = CommitPendingEdits(); !refused.empty())
        return "Nothing was saved.\r" + DescribeRefusals(refused);
    // The checks run in order and stop at the first problem, putting the focus where it lies; each
    // returns before the file is written, with \r between the message's lines.
    if (const std::string problem = readRates(); !problem.empty()) {
        lvTaxWorksRates->setFocus();
        return "Nothing was saved.\r" + problem;
    }
    const QString cutoffText = editTaxUsedPlantCutoff->text().trimmed();
    // Empty text saves 0, meaning no cut-off.
    TDate cutoff = 0;
    if (!cutoffText.isEmpty() && !ParseTaxMoment(fromQt(cutoffText), cutoff)) {
        editTaxUsedPlantCutoff->setFocus();
        return "Nothing was saved.\rUsed plant: \"" + fromQt(cutoffText)
            + "\" is not a date (dd/mm/yyyy, with hh:mm if need be); leave it empty when the rule does not apply.";
    }
    m_settings.UsedPlantCutoff = cutoff;
    if (m_settings.IncomeTaxTables.empty()) {
        editTaxIncomeTables->setFocus();
        return "Nothing was saved.\rThe income tax tables must be named (\"/Calculators/Australia/Income "
               "Tax/National\").";
    }
    // TaxSettingsProblem checks the settings as a whole last, once every field has been read in.
    if (const std::string problem = TaxSettingsProblem(m_settings); !problem.empty())
        return "Nothing was saved.\rThe settings cannot be used: " + problem + ".";
    // The file is written only here; a failed write returns the writer's error text.
    TTaxSettingsDAO dao(m_fileName);
    if (const Status written = dao.WriteTaxSettings(m_settings); !written)
        return "The tax time settings could not be saved.\r" + written.error();
    return {};
}

std::optional<TTaxSettings> ShowTaxSettings(
    QWidget* parent, const std::string& appFolder, TUserPrompts& prompts, TKeypadSwitch useKeypad)
{
    const std::string fileName = TTaxSettingsDAO::TaxSettingsFileName(appFolder);
    // With an error_code, is_regular_file reports a failure as false instead of throwing, so a
    // path that cannot be reached opens the dialog on the shipped defaults.
    std::error_code error;
    TTaxSettings settings = DefaultTaxSettings();
    if (std::filesystem::is_regular_file(fileName, error)) {
        const TTaxSettingsDAO dao(fileName);
        // A file that does not parse is never written over: it is named with the reason.
        const Result<TTaxSettings> read
            = dao.IsDamaged() ? Result<TTaxSettings>::failure(dao.OpenStatus().error()) : dao.ReadTaxSettings();
        // When the file cannot be read, the reason is shown and the dialog does not open.
        if (!read) {
            prompts.inform("Tax Time Settings", read.error(), TUserPrompts::Kind::Error);
            return std::nullopt;
        }
        settings = read.value();
    }
    // fileName is where Save writes, even when no file existed yet.
    TFormTaxSettings dialog(fileName, std::move(settings), prompts, std::move(useKeypad), parent);
    // Cancel, or closing the window, returns nothing; only a successful Save accepts the dialog,
    // and then the edited settings are returned.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Settings();
}

} // namespace pl::ui
