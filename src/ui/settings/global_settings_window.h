#pragma once

#include "core/model/enumerations.h"
#include "ui/widgets/number_edit.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace pl {
class TPropertyManager;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TPropertySettingsPanel;

// Applies the checked settings to many properties of a portfolio at once: every
// property that is not sold and is of the type the main window shows. The values start
// as the portfolio's defaults for new properties. "Apply" asks first how many
// properties it will change; the window stays open after it. "Close", Enter and Escape
// close the window, which frees itself.
class TFormPropGlobalSettings : public QDialog {
public:
    // shown gives the main window's property-type filter when "Apply" is pressed.
    TFormPropGlobalSettings(TPropertyManager& manager, std::function<TPropertyType()> shown, TUserPrompts& prompts,
        TKeypadSwitch useKeypad, QWidget* parent = nullptr);

    TPropertyManager& Manager() const { return m_manager; }

private:
    void apply();

    TPropertyManager& m_manager;
    std::function<TPropertyType()> m_shown;
    TUserPrompts& m_prompts;
    TPropertySettingsPanel* m_settings;
    QPushButton* btnApply;
    QPushButton* btnSelectAll;
    QPushButton* btnSelectNone;
    QPushButton* btnClose;
};

} // namespace pl::ui
