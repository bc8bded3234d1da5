/*
 * Edits the portfolio file's defaults for new properties through a settings panel that has no
 * check boxes, so Ok reads every row. The panel is filled from the file once, at construction.
 * accepted first refuses to store anything while a number field holds text that is not a number.
 * It then reads the defaults from the file again, lays the panel's values over them and writes the
 * result back.
 */
#include "ui/settings/property_defaults_dialog.h"

#include "core/manage/global_settings.h"
#include "core/model/calculator_defaults.h"
#include "core/platform/user_prompts.h"
#include "core/store/properties_dao.h"
#include "qtcommon/help_viewer.h"
#include "ui/settings/property_settings_panel.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/screen_fitting.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

// The panel gets false, so it has no update check boxes: Settings reads every row and Refusals
// checks every number field.
TFormPropDefaults::TFormPropDefaults(
    TPropertiesDAO& portfolioFile, TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
    , m_file(portfolioFile)
    , m_prompts(prompts)
    , m_settings(new TPropertySettingsPanel(false, std::move(useKeypad), this))
    , btnOk(DialogButton("btnOk", "Ok", this))
    , btnCancel(DialogButton("btnCancel", "Cancel", this))
{
    setObjectName(QStringLiteral("FormPropDefaults"));
    setWindowTitle(QStringLiteral("Property Defaults"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    btnOk->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_settings);
    layout->addLayout(ButtonRow({}, { btnOk, btnCancel }));
    m_settings->Show(*m_file.ReadDefaults());

    connect(btnOk, &QPushButton::clicked, this, &TFormPropDefaults::accepted);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
    SetHelpContext(*this, help::PropertyDefaults);
    ScaleDialog(*this);
}

void TFormPropDefaults::accepted()
{
    // A field that is not a number is named and the dialog stays open on it.
    if (const std::vector<TRefusedEdit> refused = m_settings->Refusals(); !refused.empty()) {
        m_prompts.inform("Property Defaults",
            DescribeRefusals(refused) + "\r\rCorrect it, or choose Cancel to keep the defaults as they were.",
            TUserPrompts::Kind::Warning);
        m_settings->FocusFirstRefusal();
        return;
    }
    // The stored defaults are the base, so any setting the panel gives no value for, such as one
    // whose field is empty, keeps what the file holds.
    const std::unique_ptr<TCalculatorDefaults> defaults = m_file.ReadDefaults();
    ApplySettingsToDefaults(*defaults, m_settings->Settings());
    const Status written = m_file.WriteDefaults(*defaults);
    if (!written) {
        m_prompts.inform("Error", written.error(), TUserPrompts::Kind::Error);
        return;
    }
    done(1);
}

int ShowPropertyDefaults(TPropertiesDAO& portfolioFile, TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent)
{
    TFormPropDefaults dialog(portfolioFile, prompts, std::move(useKeypad), parent);
    // As with the preferences, every result but 1 becomes 2, so Escape and the title bar's close
    // button count as Cancel.
    return dialog.exec() == 1 ? 1 : 2;
}

} // namespace pl::ui
