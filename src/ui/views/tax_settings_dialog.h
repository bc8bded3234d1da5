#pragma once

#include "core/model/tax_settings.h"
#include "ui/widgets/number_edit.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pl {
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TFigureEdit;

// Tax Time Settings: the rules of tax time kept in the tax settings file, edited on a
// copy. The thresholds, rates and dates sit in a form; the journal types are listed
// with the rental schedule category each is counted in, and the category of the
// selected type is chosen below the list; the capital works rates are listed by kind
// of building and period (typed in the list), the rate of the selected row below it. Save writes every typed value
// first, refuses settings that cannot be used with the reason, and writes the whole file at once; Cancel writes
// nothing.
class TFormTaxSettings : public QDialog {
public:
    // fileName is the settings file (it need not exist yet); settings are what it holds
    // now, or the shipped rules.
    TFormTaxSettings(std::string fileName, TTaxSettings settings, TUserPrompts& prompts, TKeypadSwitch useKeypad,
        QWidget* parent = nullptr);
    ~TFormTaxSettings() override;

    // The settings as edited so far.
    const TTaxSettings& Settings() const { return m_settings; }

    // Writes the typed values and saves the file; the reason when nothing was saved
    // (a typed value refused, settings that cannot be used, a file that cannot be
    // written), empty on success.
    std::string Save();

private:
    void showSettings();
    void showMapping();
    void showSelectedCategory();
    void chooseCategory(int index);
    // The capital works rates in their list, the selected row's rate in its field.
    void showRates();
    // Reads the kinds and dates typed in the rates' list into the settings; the reason,
    // with nothing changed, when a row cannot be used.
    std::string readRates();
    void addRate();
    void deleteRate();
    // The category combos' names, with "(not counted)" first where allow none.
    void fillCategories(QComboBox& combo, bool allowNone) const;
    // A figure field named name showing and writing the settings' field, as money or a
    // percentage, or as a whole number.
    TFigureEdit* figure(const char* name, const QString& spoken, TNumberRules rules, Currency TTaxSettings::*field);
    TFigureEdit* whole(const char* name, const QString& spoken, TNumberRules rules, int32_t TTaxSettings::*field);
    // A figure field named name reading and writing through the two functions.
    TFigureEdit* bound(const char* name, const QString& spoken, TNumberRules rules, std::function<Currency()> read,
        std::function<void(Currency)> write);

    std::string m_fileName;
    TTaxSettings m_settings;
    TUserPrompts& m_prompts;
    TKeypadSwitch m_useKeypad;
    // The journal type of each row of the mapping list.
    std::vector<TJournalItemType> m_types;
    bool m_showing = false;
    std::vector<TFigureEdit*> m_figures;
    QComboBox* cbTaxYearStart;
    QLineEdit* editTaxUsedPlantCutoff;
    QLineEdit* editTaxIncomeTables;
    QComboBox* cbTaxPlantCategory;
    QComboBox* cbTaxWorksCategory;
    QComboBox* cbTaxBorrowingCategory;
    QTableWidget* lvTaxMapping;
    QComboBox* cbTaxMapCategory;
    QTableWidget* lvTaxWorksRates;
    TFigureEdit* editTaxWorksRate;
    QPushButton* btnTaxRateAdd;
    QPushButton* btnTaxRateDelete;
    QPushButton* btnTaxSettingsDefaults;
    QPushButton* btnTaxSettingsSave;
    QPushButton* btnTaxSettingsCancel;
};

// Opens Tax Time Settings on the settings file below the program folder. Settings that
// cannot be read are reported and not opened (the file is never written over). Returns
// the settings saved, or nothing when the user cancelled.
std::optional<TTaxSettings> ShowTaxSettings(
    QWidget* parent, const std::string& appFolder, TUserPrompts& prompts, TKeypadSwitch useKeypad);

} // namespace pl::ui
