#pragma once

#include "ui/widgets/number_edit.h"

#include <QDialog>

class QPushButton;

namespace pl {
class TPropertiesDAO;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TPropertySettingsPanel;

// The defaults a portfolio gives its new properties, as its file holds them. "Ok"
// writes them into the file at once (a failed write is shown and the dialog stays
// open); a field whose text is not a number keeps the stored value. Existing
// properties do not change.
class TFormPropDefaults : public QDialog {
public:
    TFormPropDefaults(
        TPropertiesDAO& portfolioFile, TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent = nullptr);

private:
    void accepted();

    TPropertiesDAO& m_file;
    TUserPrompts& m_prompts;
    TPropertySettingsPanel* m_settings;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

// Shows the property defaults modally: 1 when "Ok" stored them, 2 otherwise.
int ShowPropertyDefaults(
    TPropertiesDAO& portfolioFile, TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent);

} // namespace pl::ui
