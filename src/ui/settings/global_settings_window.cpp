/*
 * Shows the global property settings panel and applies its checked settings to the properties the
 * main window shows. The panel is filled from the defaults read through the manager's DAO. "Select
 * All" and "Select None" tick or untick the panel's boxes. "Apply" counts the target properties
 * for the current filter, asks for confirmation, and hands the panel's settings to
 * ApplyGlobalSettings. The window deletes itself once finished.
 */
#include "ui/settings/global_settings_window.h"

#include "core/manage/global_settings.h"
#include "core/manage/property_manager.h"
#include "core/model/calculator_defaults.h"
#include "core/platform/user_prompts.h"
#include "qtcommon/help_viewer.h"
#include "ui/settings/property_settings_panel.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/screen_fitting.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

TFormPropGlobalSettings::TFormPropGlobalSettings(TPropertyManager& manager, std::function<TPropertyType()> shown,
    TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
    , m_manager(manager)
    , m_shown(std::move(shown))
    , m_prompts(prompts)
    , m_settings(new TPropertySettingsPanel(true, std::move(useKeypad), this))
    , btnApply(DialogButton("btnApply", "Apply", this))
    , btnSelectAll(DialogButton("btnSelectAll", "Select All", this))
    , btnSelectNone(DialogButton("btnSelectNone", "Select None", this))
    , btnClose(DialogButton("btnClose", "Close", this))
{
    setObjectName(QStringLiteral("FormPropGlobalSettings"));
    setWindowTitle(QStringLiteral("Property Global Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // However it closes (the button, Escape, the window's frame) the window goes.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    // Enter presses "Close", as Escape does.
    btnClose->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_settings);
    layout->addLayout(ButtonRow({ btnSelectAll, btnSelectNone }, { btnApply, btnClose }));
    // The defaults pointer is dereferenced, so ReadDefaults must return one.
    m_settings->Show(*manager.DAO().ReadDefaults());

    connect(btnApply, &QPushButton::clicked, this, &TFormPropGlobalSettings::apply);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { m_settings->CheckAll(true); });
    connect(btnSelectNone, &QPushButton::clicked, this, [this] { m_settings->CheckAll(false); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    SetHelpContext(*this, help::GlobalSettings);
    ScaleDialog(*this);
}

void TFormPropGlobalSettings::apply()
{
    // The filter is fetched at each Apply, so a change in the main window since the dialog opened
    // is taken into account. Without a function, ptAll is used.
    const TPropertyType shown = m_shown ? m_shown() : ptAll;
    const int count = CountSettingsTargets(m_manager, shown);
    if (count == 0) {
        m_prompts.inform("Information", "No property is shown that the settings could be applied to.",
            TUserPrompts::Kind::Information);
        return;
    }
    const std::string question
        = "Apply the checked settings to " + std::to_string(count) + (count == 1 ? " property?" : " properties?");
    if (!m_prompts.confirm("Confirm", question, TUserPrompts::Kind::Question, true))
        return;
    (void)ApplyGlobalSettings(m_manager, shown, m_settings->Settings());
}

} // namespace pl::ui
