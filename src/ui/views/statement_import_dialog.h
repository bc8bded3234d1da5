#pragma once

#include "core/platform/result.h"
#include "core/statements/csv_reader.h"
#include "core/statements/imported_lines.h"
#include "core/statements/statement_import.h"
#include "core/statements/statement_rules.h"

#include <QDialog>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace pl {
class TCalculatorData;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TFileChooser;

// Tools > Import Bank Statement: a statement file (with its column mapping for a CSV)
// read whole, one review grid of its lines as the rules propose them, editable (import
// or not, property, journal type, split, keep as rule), the totals per property and
// type, then Import, which adds the chosen lines to the properties' journals, saves
// through save and records the lines as imported. Cancel writes nothing to the
// portfolio. Rules and mappings are kept in the program folder's conf/ files.
class TFormStatementImport : public QDialog {
public:
    // properties are the portfolio's (they must outlive the dialog); portfolioFile names
    // the portfolio file, beside which the record of imported lines is kept; save writes
    // the portfolio.
    TFormStatementImport(std::vector<TCalculatorData*> properties, std::string appFolder, std::string portfolioFile,
        std::function<Status()> save, TUserPrompts& prompts, TFileChooser& files, QWidget* parent = nullptr);

    // Reads fileName as if it had been chosen (with the mapping on screen for a CSV).
    void OpenStatement(const QString& fileName);

    void accept() override;

private:
    void buildMappingEditor(QGroupBox& box);
    void chooseFile();
    void readStatement();
    TCsvMapping mappingOnScreen() const;
    void showMapping(const TCsvMapping& mapping);
    void mappingChosen();
    void saveMapping();
    void fillGrid();
    void showRow(int row);
    void showTotals();
    void rowChosen();
    void checkChanged(int row, int column);
    void assignSelected();
    void splitCurrent();
    void keepRule();
    // The line and item of a grid row.
    std::pair<size_t, size_t> rowItem(int row) const;

    std::vector<TCalculatorData*> m_properties;
    std::string m_appFolder;
    std::string m_portfolioFile;
    std::function<Status()> m_save;
    TUserPrompts& m_prompts;
    TFileChooser& m_files;

    std::vector<TStatementRule> m_ruleList;
    std::vector<TCsvMapping> m_mappings;
    TImportedLines m_record;
    std::vector<TReviewLine> m_review;
    std::vector<std::pair<size_t, size_t>> m_rows;
    QString m_fileName;
    bool m_filling = false;

    QLineEdit* edFile;
    QPushButton* btnChooseFile;
    QGroupBox* gbMapping;
    QComboBox* cbMapping;
    QSpinBox* sbDate;
    QSpinBox* sbDescription;
    QSpinBox* sbAmount;
    QSpinBox* sbDebit;
    QSpinBox* sbCredit;
    QSpinBox* sbBalance;
    QSpinBox* sbReference;
    QSpinBox* sbHeaderRows;
    QComboBox* cbDateOrder;
    QComboBox* cbDecimal;
    QComboBox* cbSeparator;
    QComboBox* cbEncoding;
    QPushButton* btnSaveMapping;
    QPushButton* btnRead;
    QTableWidget* grdLines;
    QComboBox* cbProperty;
    QComboBox* cbType;
    QPushButton* btnSplit;
    QPushButton* btnKeepRule;
    QTableWidget* grdTotals;
    QLabel* lblStatus;
    QProgressBar* pbProgress;
    QPushButton* btnImport;
    QPushButton* btnCancel;
};

} // namespace pl::ui
