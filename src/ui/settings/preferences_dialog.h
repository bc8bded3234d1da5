#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pl {
class TConfigDAO;
class TCurrencyManager;
class TUserPrompts;
struct TPreferences;
} // namespace pl

namespace pl::ui {

// The application's preferences. "Ok" writes them all to the settings file at once
// (a failed write is shown and the dialog stays open), telling first when the full
// screen mode changed, which counts only from the next start. "Defaults" sets the
// controls to the built-in values without storing anything; "Cancel" stores nothing.
class TFormOptions : public QDialog {
public:
    TFormOptions(
        TConfigDAO& config, const TCurrencyManager& currencies, TUserPrompts& prompts, QWidget* parent = nullptr);

private:
    void showPreferences(const TPreferences& preferences);
    void accepted();

    TConfigDAO& m_config;
    TUserPrompts& m_prompts;
    QSpinBox* editAutosaveInterval;
    QCheckBox* cbShowHints;
    QCheckBox* cbUseKeypad;
    QCheckBox* cbEquityCashOnCash;
    QCheckBox* cbConfirmExit;
    QCheckBox* cbFullScreen;
    QCheckBox* cbShowCents;
    QComboBox* cbDisplayCurrency;
    QComboBox* cbDMMExperience;
    QLineEdit* editMapURLPrefix;
    QLineEdit* editSuburbStatsURLPrefix;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnDefaults;
};

// Shows the preferences modally: 1 when "Ok" stored them, 2 otherwise.
int ShowPreferences(TConfigDAO& config, const TCurrencyManager& currencies, TUserPrompts& prompts, QWidget* parent);

} // namespace pl::ui
