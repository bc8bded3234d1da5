/*
 * Reads a bank statement file, reviews its lines against the stored rules and the record of lines
 * imported before, and lets the user choose each item's property and journal type before the
 * chosen lines are applied to the properties. Choosing a file leads through OpenStatement to
 * readStatement, which fills m_review; fillGrid then flattens m_review into m_rows, one grid row
 * per item, and showRow and showTotals draw the rows and the totals from it. Every user action
 * changes m_review first and then redraws only the rows it touched, while m_filling keeps the
 * grid's own writes from being taken for user clicks. CSV files are read through a column mapping
 * edited on screen and kept by name in the application folder. accept applies the chosen lines,
 * saves the portfolio through m_save and then saves the record of imported lines.
 */
#include "ui/views/statement_import_dialog.h"

#include "core/model/calculator_data.h"
#include "core/model/enumerations.h"
#include "core/model/number_format.h"
#include "core/platform/user_prompts.h"
#include "core/statements/csv_mappings.h"
#include "core/statements/statement_files.h"
#include "qtcommon/file_chooser.h"
#include "qtcommon/progress_bridge.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/pending_edits.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace pl::ui {

namespace {

// Column indices of grdLines; their order must match the eight header labels set in the
// constructor, and the grid is created with exactly eight columns.
enum TLineColumn { colImport, colDate, colDescription, colAmount, colProperty, colType, colRule, colDuplicate };

// The stored date is split into its civil year, month and day and shown in the system's short date
// format.
QString dateText(TDate date)
{
    const CivilDateTime day = decodeDateTime(date);
    return QLocale::system().toString(QDate(day.year, day.month, day.day), QLocale::ShortFormat);
}

// Statement amounts always show their cents, as the bank writes them.
QString amountText(Currency value)
{
    return ScreenNumber(value, MoneyPattern(true));
}

// Only the editable flag is cleared, so the item stays selectable and enabled; the Import check
// box in showRow is built on this too.
QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// A label whose mnemonic focuses buddy.
QLabel* labelFor(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// Spins run from minimum to 1000; with a minimum of 0 the value 0 reads "none", meaning the column
// is absent, while an empty special text for a minimum of 1 turns that display off.
QSpinBox* columnSpin(const char* name, const QString& accessible, int minimum)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setAccessibleName(accessible);
    spin->setRange(minimum, 1000);
    spin->setSpecialValueText(minimum == 0 ? QStringLiteral("none") : QString());
    return spin;
}

} // namespace

// Builds the layout from top to bottom, wires every action, then loads the saved mappings. A
// failed load only warns and the dialog goes on without them; with no mapping the editor shows a
// default TCsvMapping.
TFormStatementImport::TFormStatementImport(std::vector<TCalculatorData*> properties, std::string appFolder,
    std::string portfolioFile, std::function<Status()> save, TUserPrompts& prompts, TFileChooser& files,
    QWidget* parent)
    : QDialog(parent)
    , m_properties(std::move(properties))
    , m_appFolder(std::move(appFolder))
    , m_portfolioFile(std::move(portfolioFile))
    , m_save(std::move(save))
    , m_prompts(prompts)
    , m_files(files)
{
    setObjectName(QStringLiteral("FormStatementImport"));
    setWindowTitle(QStringLiteral("Import Bank Statement"));
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    // Widgets are made without a parent and become the dialog's children once their layout is
    // added to the dialog's layout.
    edFile = new QLineEdit;
    edFile->setObjectName(QStringLiteral("edFile"));
    edFile->setAccessibleName(QStringLiteral("Statement file"));
    // The field shows only the file's name; the full path is kept in m_fileName and only choosing
    // a file changes it.
    edFile->setReadOnly(true);
    btnChooseFile = new QPushButton(QStringLiteral("Choose File..."));
    btnChooseFile->setObjectName(QStringLiteral("btnChooseFile"));
    btnChooseFile->setAccessibleName(QStringLiteral("Choose the statement file"));
    btnChooseFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    btnChooseFile->setToolTip(QStringLiteral("Choose the statement file (Ctrl+O)"));
    fileRow->addWidget(labelFor(QStringLiteral("Statement file:"), edFile));
    fileRow->addWidget(edFile, 1);
    fileRow->addWidget(btnChooseFile);
    layout->addLayout(fileRow);

    gbMapping = new QGroupBox(QStringLiteral("CSV columns"));
    gbMapping->setObjectName(QStringLiteral("gbMapping"));
    buildMappingEditor(*gbMapping);
    // The mapping editor stays hidden until OpenStatement opens a CSV file.
    gbMapping->setVisible(false);
    layout->addWidget(gbMapping);

    grdLines = new QTableWidget(0, 8);
    grdLines->setObjectName(QStringLiteral("grdLines"));
    grdLines->setAccessibleName(QStringLiteral("Statement lines"));
    grdLines->setHorizontalHeaderLabels(
        { QStringLiteral("Import"), QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Amount"),
            QStringLiteral("Property"), QStringLiteral("Type"), QStringLiteral("Rule"), QStringLiteral("Duplicate") });
    grdLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Description takes the spare width; the other columns are sized to their contents in
    // fillGrid.
    grdLines->horizontalHeader()->setSectionResizeMode(colDescription, QHeaderView::Stretch);
    grdLines->verticalHeader()->setVisible(false);
    layout->addWidget(labelFor(QStringLiteral("&Lines:"), grdLines));
    layout->addWidget(grdLines, 3);

    auto* assignRow = new QHBoxLayout;
    cbProperty = new QComboBox;
    cbProperty->setObjectName(QStringLiteral("cbProperty"));
    cbProperty->setAccessibleName(QStringLiteral("Property of the selected lines"));
    // The blank first entry lets a line be given no property: its current text is the empty string
    // that assignSelected stores.
    cbProperty->addItem(QString());
    for (const TCalculatorData* property : m_properties)
        cbProperty->addItem(toQt(property->Title()));
    cbType = new QComboBox;
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->setAccessibleName(QStringLiteral("Journal type of the selected lines"));
    // Each entry carries its type code as data, read back by assignSelected; the entry at index 0
    // is shown blank, and rowChosen finds an entry through JournalItemTypeIndex.
    for (int index = 0; index < JournalItemTypeCount; ++index) {
        const TJournalItemType code = JournalItemTypeByIndex(index);
        cbType->addItem(index == 0 ? QString() : toQt(std::to_string(code) + " " + JournalItemTypeText(code)), code);
    }
    btnSplit = new QPushButton(QStringLiteral("S&plit Line..."));
    btnSplit->setObjectName(QStringLiteral("btnSplit"));
    btnSplit->setAccessibleName(QStringLiteral("Split the selected line into two items"));
    btnKeepRule = new QPushButton(QStringLiteral("&Keep as Rule"));
    btnKeepRule->setObjectName(QStringLiteral("btnKeepRule"));
    btnKeepRule->setAccessibleName(QStringLiteral("Keep the selected line's choice as a rule"));
    assignRow->addWidget(labelFor(QStringLiteral("P&roperty:"), cbProperty));
    assignRow->addWidget(cbProperty, 1);
    assignRow->addWidget(labelFor(QStringLiteral("&Type:"), cbType));
    assignRow->addWidget(cbType, 1);
    assignRow->addWidget(btnSplit);
    assignRow->addWidget(btnKeepRule);
    layout->addLayout(assignRow);

    grdTotals = new QTableWidget(0, 4);
    grdTotals->setObjectName(QStringLiteral("grdTotals"));
    grdTotals->setAccessibleName(QStringLiteral("Totals per property and type"));
    grdTotals->setHorizontalHeaderLabels(
        { QStringLiteral("Property"), QStringLiteral("Type"), QStringLiteral("Amount"), QStringLiteral("Items") });
    // The Type column stretches; Property and Amount are sized to contents in showTotals.
    grdTotals->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdTotals->verticalHeader()->setVisible(false);
    grdTotals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(labelFor(QStringLiteral("Totals per propert&y and type:"), grdTotals));
    layout->addWidget(grdTotals, 1);

    auto* buttons = new QHBoxLayout;
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    pbProgress = new QProgressBar;
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setAccessibleName(QStringLiteral("Reading progress"));
    pbProgress->setVisible(false);
    btnImport = new QPushButton(QStringLiteral("&Import"));
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setAccessibleName(QStringLiteral("Import the chosen lines"));
    // Import stays disabled until showTotals counts at least one chosen line.
    btnImport->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAccessibleName(QStringLiteral("Cancel without importing"));
    btnCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(pbProgress);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnChooseFile, &QPushButton::clicked, this, [this] { chooseFile(); });
    // Calls this class's own accept, which applies and saves before closing.
    connect(btnImport, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Selecting a row copies that row's property and type into the two combo boxes.
    connect(grdLines, &QTableWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    // cellChanged also fires for every item the code itself sets; checkChanged ignores those
    // through m_filling.
    connect(grdLines, &QTableWidget::cellChanged, this, [this](int row, int column) { checkChanged(row, column); });
    // activated fires only on a user's choice, not on the setCurrent calls in rowChosen, so merely
    // selecting a row never reassigns it.
    connect(cbProperty, &QComboBox::activated, this, [this] { assignSelected(); });
    connect(cbType, &QComboBox::activated, this, [this] { assignSelected(); });
    connect(btnSplit, &QPushButton::clicked, this, [this] { splitCurrent(); });
    connect(btnKeepRule, &QPushButton::clicked, this, [this] { keepRule(); });

    // Must come after buildMappingEditor, which creates cbMapping.
    if (auto mappings = LoadCsvMappings(CsvMappingsFile(m_appFolder)))
        m_mappings = std::move(mappings.value());
    else
        m_prompts.inform("Warning", mappings.error(), TUserPrompts::Kind::Warning);
    for (const TCsvMapping& mapping : m_mappings)
        cbMapping->addItem(toQt(mapping.Name));
    showMapping(m_mappings.empty() ? TCsvMapping() : m_mappings.front());
    resize(1000, 640);
}

// Lays the thirteen fields out four to a row as label and widget pairs: field k goes to row k / 4
// and label column (k % 4) * 2. Encoding, k = 12, lands in row 3 at columns 0 and 1, so the two
// buttons fill columns 4 to 7 of that row.
void TFormStatementImport::buildMappingEditor(QGroupBox& box)
{
    auto* grid = new QGridLayout(&box);
    cbMapping = new QComboBox;
    cbMapping->setObjectName(QStringLiteral("cbMapping"));
    cbMapping->setAccessibleName(QStringLiteral("Mapping name"));
    // Editable, so typing a name not in the list and saving creates a new mapping.
    cbMapping->setEditable(true);
    // Date and description always need a column, so their spins start at 1; the others may be 0
    // for none.
    sbDate = columnSpin("sbDate", QStringLiteral("Date column"), 1);
    sbDescription = columnSpin("sbDescription", QStringLiteral("Description column"), 1);
    sbAmount = columnSpin("sbAmount", QStringLiteral("Amount column"), 0);
    sbDebit = columnSpin("sbDebit", QStringLiteral("Debit column"), 0);
    sbCredit = columnSpin("sbCredit", QStringLiteral("Credit column"), 0);
    sbBalance = columnSpin("sbBalance", QStringLiteral("Balance column"), 0);
    sbReference = columnSpin("sbReference", QStringLiteral("Reference column"), 0);
    sbHeaderRows = columnSpin("sbHeaderRows", QStringLiteral("Header rows"), 0);
    // Zero header rows is a count, not an absent column, so it shows as 0 rather than "none".
    sbHeaderRows->setSpecialValueText(QString());
    cbDateOrder = new QComboBox;
    cbDateOrder->setObjectName(QStringLiteral("cbDateOrder"));
    cbDateOrder->setAccessibleName(QStringLiteral("Date order"));
    cbDateOrder->addItems({ QStringLiteral("DMY"), QStringLiteral("MDY"), QStringLiteral("YMD") });
    cbDecimal = new QComboBox;
    cbDecimal->setObjectName(QStringLiteral("cbDecimal"));
    cbDecimal->setAccessibleName(QStringLiteral("Decimal separator"));
    cbDecimal->addItems({ QStringLiteral("."), QStringLiteral(",") });
    cbSeparator = new QComboBox;
    cbSeparator->setObjectName(QStringLiteral("cbSeparator"));
    cbSeparator->setAccessibleName(QStringLiteral("Field separator"));
    cbSeparator->addItems({ QStringLiteral(","), QStringLiteral(";"), QStringLiteral("tab"), QStringLiteral("|") });
    cbEncoding = new QComboBox;
    cbEncoding->setObjectName(QStringLiteral("cbEncoding"));
    cbEncoding->setAccessibleName(QStringLiteral("Text encoding"));
    // Editable, so an encoding missing from the list can be typed.
    cbEncoding->setEditable(true);
    cbEncoding->addItems({ QStringLiteral("UTF-8"), QStringLiteral("WINDOWS-1252"), QStringLiteral("ISO-8859-1") });
    btnSaveMapping = new QPushButton(QStringLiteral("Sa&ve Mapping"));
    btnSaveMapping->setObjectName(QStringLiteral("btnSaveMapping"));
    btnSaveMapping->setAccessibleName(QStringLiteral("Save the mapping under its name"));
    btnRead = new QPushButton(QStringLiteral("Read &with Mapping"));
    btnRead->setObjectName(QStringLiteral("btnRead"));
    btnRead->setAccessibleName(QStringLiteral("Read the file with this mapping"));

    // clang-format off
    const std::vector<std::pair<QString, QWidget*>> fields = {
        { QStringLiteral("&Name:"), cbMapping },          { QStringLiteral("&Date:"), sbDate },
        { QStringLiteral("D&escription:"), sbDescription }, { QStringLiteral("Amo&unt:"), sbAmount },
        { QStringLiteral("De&bit:"), sbDebit },           { QStringLiteral("&Credit:"), sbCredit },
        { QStringLiteral("Bal&ance:"), sbBalance },       { QStringLiteral("Re&ference:"), sbReference },
        { QStringLiteral("&Header rows:"), sbHeaderRows }, { QStringLiteral("Date &order:"), cbDateOrder },
        { QStringLiteral("Deci&mal:"), cbDecimal },       { QStringLiteral("&Separator:"), cbSeparator },
        { QStringLiteral("Encodin&g:"), cbEncoding },
    };
    // clang-format on
    for (size_t k = 0; k < fields.size(); ++k) {
        const int row = static_cast<int>(k / 4);
        const int column = static_cast<int>(k % 4) * 2;
        grid->addWidget(labelFor(fields[k].first, fields[k].second), row, column);
        grid->addWidget(fields[k].second, row, column + 1);
    }
    grid->addWidget(btnSaveMapping, 3, 4, 1, 2);
    grid->addWidget(btnRead, 3, 6, 1, 2);
    connect(btnRead, &QPushButton::clicked, this, [this] { readStatement(); });
    connect(btnSaveMapping, &QPushButton::clicked, this, [this] { saveMapping(); });
    connect(cbMapping, &QComboBox::activated, this, [this] { mappingChosen(); });
}

// Copies the editor into a mapping without checking it; saveMapping checks it through Problem.
TCsvMapping TFormStatementImport::mappingOnScreen() const
{
    TCsvMapping mapping;
    mapping.Name = fromQt(cbMapping->currentText().trimmed());
    mapping.DateColumn = sbDate->value();
    mapping.DescriptionColumn = sbDescription->value();
    mapping.AmountColumn = sbAmount->value();
    mapping.DebitColumn = sbDebit->value();
    mapping.CreditColumn = sbCredit->value();
    mapping.BalanceColumn = sbBalance->value();
    mapping.ReferenceColumn = sbReference->value();
    mapping.HeaderRows = sbHeaderRows->value();
    (void)tryParseDateOrder(fromQt(cbDateOrder->currentText()), mapping.DateOrder); // the list holds only orders
    // Any choice other than "," gives '.'.
    mapping.DecimalSeparator = cbDecimal->currentText() == QStringLiteral(",") ? ',' : '.';
    const QString separator = cbSeparator->currentText();
    // The combo box is not editable, so its text is one of the four entries: "tab" becomes a tab
    // character and every other entry is a single character taken as is.
    mapping.FieldSeparator = separator == QStringLiteral("tab") ? '\t' : separator.toLatin1().at(0);
    mapping.Encoding = fromQt(cbEncoding->currentText().trimmed());
    return mapping;
}

// The inverse of mappingOnScreen. On the combo boxes that are not editable, setCurrentText selects
// only an entry that exists, so a value missing from a list leaves that box's current choice
// unchanged.
void TFormStatementImport::showMapping(const TCsvMapping& mapping)
{
    cbMapping->setCurrentText(toQt(mapping.Name));
    sbDate->setValue(mapping.DateColumn);
    sbDescription->setValue(mapping.DescriptionColumn);
    sbAmount->setValue(mapping.AmountColumn);
    sbDebit->setValue(mapping.DebitColumn);
    sbCredit->setValue(mapping.CreditColumn);
    sbBalance->setValue(mapping.BalanceColumn);
    sbReference->setValue(mapping.ReferenceColumn);
    sbHeaderRows->setValue(mapping.HeaderRows);
    cbDateOrder->setCurrentText(toQt(DateOrderText(mapping.DateOrder)));
    cbDecimal->setCurrentText(QString(QChar::fromLatin1(mapping.DecimalSeparator)));
    cbSeparator->setCurrentText(
        mapping.FieldSeparator == '\t' ? QStringLiteral("tab") : QString(QChar::fromLatin1(mapping.FieldSeparator)));
    cbEncoding->setCurrentText(toQt(mapping.Encoding));
}

// A typed name that matches no saved mapping leaves the fields as they are, so a new mapping
// starts from the one on screen.
void TFormStatementImport::mappingChosen()
{
    if (const TCsvMapping* mapping = FindCsvMapping(m_mappings, fromQt(cbMapping->currentText())))
        showMapping(*mapping);
}

// The name is checked first, then the mapping's own Problem. The new list goes to the file before
// m_mappings is replaced, so a failed write leaves memory matching the file.
void TFormStatementImport::saveMapping()
{
    const TCsvMapping mapping = mappingOnScreen();
    std::string problem = mapping.Name.empty() ? "Give the mapping a name." : mapping.Problem();
    if (!problem.empty()) {
        m_prompts.inform("Error", problem, TUserPrompts::Kind::Error);
        return;
    }
    std::vector<TCsvMapping> kept = WithCsvMapping(m_mappings, mapping);
    if (const Status saved = SaveCsvMappings(CsvMappingsFile(m_appFolder), kept); !saved) {
        m_prompts.inform("Error", saved.error(), TUserPrompts::Kind::Error);
        return;
    }
    // Must look in the old list, before the move below, to tell a new name from one that was
    // replaced.
    if (!FindCsvMapping(m_mappings, mapping.Name))
        cbMapping->addItem(toQt(mapping.Name));
    m_mappings = std::move(kept);
    lblStatus->setText(QStringLiteral("Mapping \"%1\" saved.").arg(toQt(mapping.Name)));
}

// An empty result means the user cancelled, and the current file stays.
void TFormStatementImport::chooseFile()
{
    TFileRequest request;
    request.Caption = QStringLiteral("Import Bank Statement");
    request.Filter = QStringLiteral("Bank statements (*.ofx *.qfx *.qif *.csv)");
    request.Kind = QStringLiteral("statement");
    const QString chosen = m_files.open(this, request);
    if (!chosen.isEmpty())
        OpenStatement(chosen);
}

// A failed format lookup hides the mapping editor as well; the file is read at once.
void TFormStatementImport::OpenStatement(const QString& fileName)
{
    m_fileName = fileName;
    edFile->setText(QFileInfo(fileName).fileName());
    const auto format = StatementFormatOf(fromQt(fileName));
    gbMapping->setVisible(format && format.value() == TStatementFormat::Csv);
    readStatement();
}

// The review and the grid are cleared first, so any failure below leaves an empty grid with Import
// disabled. Only a CSV file gets the mapping; the pointer is to a local that outlives the call.
void TFormStatementImport::readStatement()
{
    m_review.clear();
    fillGrid();
    if (m_fileName.isEmpty())
        return;
    const std::string fileName = fromQt(m_fileName);
    const auto format = StatementFormatOf(fileName);
    const TCsvMapping mapping = mappingOnScreen();
    const auto statement
        = ReadStatement(fileName, format && format.value() == TStatementFormat::Csv ? &mapping : nullptr);
    if (!statement) {
        lblStatus->setText(QStringLiteral("The statement was not read."));
        m_prompts.inform("Error", statement.error(), TUserPrompts::Kind::Error);
        return;
    }
    // Rules, the imported-lines record and the compiled rules must all load before any member
    // changes, so a failure keeps m_ruleList and m_record from the last good read.
    auto rules = LoadStatementRules(StatementRulesFile(m_appFolder));
    if (!rules) {
        m_prompts.inform("Error", rules.error(), TUserPrompts::Kind::Error);
        return;
    }
    auto record = TImportedLines::Load(TImportedLines::FileFor(m_portfolioFile));
    if (!record) {
        m_prompts.inform("Error", record.error(), TUserPrompts::Kind::Error);
        return;
    }
    const auto made = TStatementRules::Make(rules.value());
    if (!made) {
        m_prompts.inform("Error", made.error(), TUserPrompts::Kind::Error);
        return;
    }
    m_ruleList = std::move(rules.value());
    m_record = std::move(record.value());
    // The bar is shown only while the review runs and reports its progress.
    pbProgress->setVisible(true);
    m_review = ReviewStatement(statement.value(), made.value(), m_record, progressOnBar(*pbProgress));
    pbProgress->setVisible(false);
    fillGrid();
}

// Flattens the review into one row per item: lines of 2 and 1 items give m_rows (0,0), (0,1),
// (1,0) and three grid rows. m_filling is held for the whole fill so no cellChanged counts as a
// click.
void TFormStatementImport::fillGrid()
{
    m_filling = true;
    m_rows.clear();
    for (size_t line = 0; line < m_review.size(); ++line)
        for (size_t item = 0; item < m_review[line].Items.size(); ++item)
            m_rows.emplace_back(line, item);
    grdLines->setRowCount(static_cast<int>(m_rows.size()));
    for (int row = 0; row < grdLines->rowCount(); ++row)
        showRow(row);
    for (int column : { colImport, colDate, colAmount, colProperty, colType, colRule, colDuplicate })
        grdLines->resizeColumnToContents(column);
    m_filling = false;
    // Runs after the guard is dropped; it writes only grdTotals and lblStatus.
    showTotals();
}

std::pair<size_t, size_t> TFormStatementImport::rowItem(int row) const
{
    // at() throws std::out_of_range for a row outside m_rows instead of reading past it.
    return m_rows.at(static_cast<size_t>(row));
}

// Saves and restores m_filling rather than clearing it, so a call from within fillGrid does not
// end fillGrid's guard early. Each call replaces all eight items of the row.
void TFormStatementImport::showRow(int row)
{
    const bool filling = m_filling;
    m_filling = true;
    const auto [lineIndex, itemIndex] = rowItem(row);
    const TReviewLine& line = m_review[lineIndex];
    const TLineAssignment& item = line.Items[itemIndex];
    auto* check = readOnlyItem(QString());
    // The check box can be ticked but its text cannot be edited. It shows the line's Chosen, so
    // every row of a split line shows the same tick.
    check->setFlags((check->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    check->setCheckState(line.Chosen ? Qt::Checked : Qt::Unchecked);
    grdLines->setItem(row, colImport, check);
    grdLines->setItem(row, colDate, readOnlyItem(dateText(line.Line.Date)));
    grdLines->setItem(row, colDescription, readOnlyItem(toQt(line.Line.Description)));
    auto* amount = readOnlyItem(amountText(item.Amount));
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdLines->setItem(row, colAmount, amount);
    grdLines->setItem(row, colProperty, readOnlyItem(toQt(item.Property)));
    // Type 0 shows blank, as the blank entry in cbType does.
    grdLines->setItem(row, colType,
        readOnlyItem(item.Type ? toQt(std::to_string(item.Type) + " " + JournalItemTypeText(item.Type)) : QString()));
    // Rule indices are stored from 0 and shown from 1; a negative index means no rule.
    grdLines->setItem(row, colRule, readOnlyItem(item.Rule >= 0 ? QString::number(item.Rule + 1) : QString()));
    grdLines->setItem(row, colDuplicate, readOnlyItem(line.Duplicate ? QStringLiteral("imported before") : QString()));
    m_filling = filling;
}

// The totals come from ImportTotals over the whole review. The counts below are of statement
// lines, not items: open counts lines that are neither duplicates nor assigned.
void TFormStatementImport::showTotals()
{
    const std::vector<TImportTotal> totals = ImportTotals(m_review);
    grdTotals->setRowCount(static_cast<int>(totals.size()));
    for (int row = 0; row < grdTotals->rowCount(); ++row) {
        const TImportTotal& total = totals[static_cast<size_t>(row)];
        grdTotals->setItem(row, 0, readOnlyItem(toQt(total.Property)));
        grdTotals->setItem(
            row, 1, readOnlyItem(toQt(std::to_string(total.Type) + " " + JournalItemTypeText(total.Type))));
        auto* amount = readOnlyItem(amountText(total.Amount));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdTotals->setItem(row, 2, amount);
        grdTotals->setItem(row, 3, readOnlyItem(QString::number(total.Items)));
    }
    // Type stretches and the Items column keeps its width, so only these two are sized.
    grdTotals->resizeColumnToContents(0);
    grdTotals->resizeColumnToContents(2);
    int chosen = 0;
    int duplicates = 0;
    int open = 0;
    for (const TReviewLine& line : m_review) {
        chosen += line.Chosen ? 1 : 0;
        duplicates += line.Duplicate ? 1 : 0;
        open += !line.Duplicate && !line.Assigned() ? 1 : 0;
    }
    // The status is written only when there are lines, so an empty review leaves the last message
    // in place.
    if (!m_review.empty())
        lblStatus->setText(QStringLiteral("%1 lines: %2 to import, %3 imported before, %4 without a property or type.")
                               .arg(m_review.size())
                               .arg(chosen)
                               .arg(duplicates)
                               .arg(open));
    btnImport->setEnabled(chosen > 0);
}

void TFormStatementImport::rowChosen()
{
    // No current row, or one past m_rows, leaves the combo boxes as they are.
    const int row = grdLines->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return;
    const auto [lineIndex, itemIndex] = rowItem(row);
    const TLineAssignment& item = m_review[lineIndex].Items[itemIndex];
    cbProperty->setCurrentText(toQt(item.Property));
    cbType->setCurrentIndex(JournalItemTypeIndex(item.Type));
}

// Only a click in the Import column after filling is handled. A tick on a line imported before or
// not yet assigned gives Chosen false, and redrawing every row of the line puts its box back to
// unchecked.
void TFormStatementImport::checkChanged(int row, int column)
{
    if (m_filling || column != colImport)
        return;
    const size_t lineIndex = rowItem(row).first;
    TReviewLine& line = m_review[lineIndex];
    const bool wanted = grdLines->item(row, colImport)->checkState() == Qt::Checked;
    // A line imported before, or not yet assigned, cannot be chosen.
    line.Chosen = wanted && !line.Duplicate && line.Assigned();
    for (int other = 0; other < grdLines->rowCount(); ++other)
        if (rowItem(other).first == lineIndex)
            showRow(other);
    showTotals();
}

// Applies the combo boxes to every selected row, or to the current row when none is selected. The
// rule index is cleared because the choice is now the user's own.
void TFormStatementImport::assignSelected()
{
    std::set<int> rows;
    for (const QModelIndex& index : grdLines->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty() && grdLines->currentRow() >= 0)
        rows.insert(grdLines->currentRow());
    const std::string property = fromQt(cbProperty->currentText());
    const auto type = static_cast<TJournalItemType>(cbType->currentData().toInt());
    // Collects each touched line once, even when several of its items are selected, so each line's
    // Chosen is worked out once.
    std::set<size_t> lines;
    for (int row : rows) {
        const auto [lineIndex, itemIndex] = rowItem(row);
        TLineAssignment& item = m_review[lineIndex].Items[itemIndex];
        item.Property = property;
        item.Type = type;
        item.Rule = -1;
        lines.insert(lineIndex);
    }
    for (size_t lineIndex : lines) {
        TReviewLine& line = m_review[lineIndex];
        // Assigning chooses the line whenever it can be imported, even if the user had unticked
        // it.
        line.Chosen = !line.Duplicate && line.Assigned();
    }
    for (int row = 0; row < grdLines->rowCount(); ++row)
        if (lines.count(rowItem(row).first))
            showRow(row);
    showTotals();
}

// Asks for the first item's amount; cancelling the prompt does nothing. Text that does not parse,
// or that SplitReviewItem refuses, shows the item's amount and leaves the review unchanged.
void TFormStatementImport::splitCurrent()
{
    const int row = grdLines->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return;
    const auto [lineIndex, itemIndex] = rowItem(row);
    std::string text;
    if (!m_prompts.askText("Split Line", "The amount of the first item (the rest becomes a second item):", text))
        return;
    Currency amount;
    if (!Currency::tryParse(text, amount) || !SplitReviewItem(m_review[lineIndex], itemIndex, amount)) {
        m_prompts.inform("Error",
            "\"" + text + "\" does not split the amount " + m_review[lineIndex].Items[itemIndex].Amount.toString4()
                + " in two.",
            TUserPrompts::Kind::Error);
        return;
    }
    // The split adds an item, so m_rows is rebuilt, and the current cell moves to the row below
    // the split one.
    fillGrid();
    grdLines->setCurrentCell(row + 1, colAmount);
}

// The item must have both a property and a type. The rule list is copied and saved to the file
// first; only a successful write replaces m_ruleList and marks the item.
void TFormStatementImport::keepRule()
{
    const int row = grdLines->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return;
    const auto [lineIndex, itemIndex] = rowItem(row);
    if (!m_review[lineIndex].Items[itemIndex].Assigned()) {
        m_prompts.inform("Error", "Choose a property and a type for the line first.", TUserPrompts::Kind::Error);
        return;
    }
    std::vector<TStatementRule> kept = m_ruleList;
    kept.push_back(RuleFromReviewItem(m_review[lineIndex], itemIndex));
    if (const Status saved = SaveStatementRules(StatementRulesFile(m_appFolder), kept); !saved) {
        m_prompts.inform("Error", saved.error(), TUserPrompts::Kind::Error);
        return;
    }
    m_ruleList = std::move(kept);
    // The new rule's index: with 4 rules kept before, it is 4, shown as 5 in the Rule column and
    // in the status.
    m_review[lineIndex].Items[itemIndex].Rule = static_cast<int>(m_ruleList.size()) - 1;
    showRow(row);
    lblStatus->setText(QStringLiteral("Rule %1 kept.").arg(m_ruleList.size()));
}

void TFormStatementImport::accept()
{
    (void)CommitPendingEdits(); // nothing of this dialog is pending; the screens behind may be
    // Any failure to apply keeps the dialog open with the review as it stands.
    const auto applied = ApplyStatementLines(m_review, m_properties, m_record);
    if (!applied) {
        m_prompts.inform("Error", applied.error(), TUserPrompts::Kind::Error);
        return;
    }
    if (const Status saved = m_save(); !saved) {
        m_prompts.inform("Error", saved.error(), TUserPrompts::Kind::Error);
        return;
    }
    // The record of imported lines is saved only after the portfolio saved; a failure here only
    // warns, and the dialog still closes.
    if (const Status kept = m_record.Save(TImportedLines::FileFor(m_portfolioFile)); !kept)
        m_prompts.inform("Error", kept.error(), TUserPrompts::Kind::Error);
    QDialog::accept();
}

} // namespace pl::ui
