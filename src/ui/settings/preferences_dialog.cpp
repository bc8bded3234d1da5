/*
 * Builds the preferences dialog, loads its controls from the stored preferences, and on Ok gathers
 * every control into one TPreferences that it writes through the config object. showPreferences is
 * the only path from a TPreferences to the controls: it loads the stored values at construction
 * and the built-in defaults on request. accepted is the only path back. The currency list keeps
 * each currency's ID as item data, so both paths match a currency by ID, not by caption.
 * ShowPreferences runs the dialog modally and turns every outcome other than a stored Ok into 2.
 */
#include "ui/settings/preferences_dialog.h"

#include "core/manage/currency_manager.h"
#include "core/manage/preferences.h"
#include "core/platform/user_prompts.h"
#include "core/store/config_dao.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/screen_fitting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// Gives each check box an object name as well as its caption; the constructor builds all six check
// boxes through here.
QCheckBox* checkBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// Every control is created with this dialog as parent, so each one is alive for as long as the
// dialog is.
TFormOptions::TFormOptions(
    TConfigDAO& config, const TCurrencyManager& currencies, TUserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_config(config)
    , m_prompts(prompts)
    , editAutosaveInterval(new QSpinBox(this))
    , cbShowHints(checkBox("cbShowHints", "Show Hints", this))
    , cbUseKeypad(checkBox("cbUseKeypad", "Use Keypad", this))
    , cbEquityCashOnCash(checkBox("cbEquityCashOnCash", "Include Equity amount for Cash on Cash and Payback", this))
    , cbConfirmExit(checkBox("cbConfirmExit", "Confirm Exit", this))
    , cbFullScreen(checkBox("cbFullScreen", "Full Screen", this))
    , cbShowCents(checkBox("cbShowCents", "Show Cents", this))
    , cbDisplayCurrency(new QComboBox(this))
    , cbDMMExperience(new QComboBox(this))
    , editMapURLPrefix(new QLineEdit(this))
    , editSuburbStatsURLPrefix(new QLineEdit(this))
    , btnOk(DialogButton("btnOk", "Ok", this))
    , btnCancel(DialogButton("btnCancel", "Cancel", this))
    , btnDefaults(DialogButton("btnDefaults", "Defaults", this))
{
    setObjectName(QStringLiteral("FormOptions"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    editAutosaveInterval->setObjectName(QStringLiteral("editAutosaveInterval"));
    // QSpinBox clamps a loaded value to this range: a stored 45 shows as 30 and is written back as
    // 30 on Ok.
    editAutosaveInterval->setRange(1, 30);
    cbDisplayCurrency->setObjectName(QStringLiteral("cbDisplayCurrency"));
    TCurrencyManager::TCurrencyNames names;
    currencies.FillCurrencyNames(names);
    // Each entry shows the country name and carries the currency's ID as item data;
    // showPreferences and accepted both match on that data.
    for (const auto& [country, item] : names)
        cbDisplayCurrency->addItem(toQt(country), toQt(item->ID()));
    cbDMMExperience->setObjectName(QStringLiteral("cbDMMExperience"));
    // An entry's index is the value stored as DMMExperience: 0 for the first entry, 2 for the
    // last.
    cbDMMExperience->addItems({ QStringLiteral("Novice"), QStringLiteral("Average"), QStringLiteral("Expertl") });
    editMapURLPrefix->setObjectName(QStringLiteral("editMapURLPrefix"));
    editSuburbStatsURLPrefix->setObjectName(QStringLiteral("editSuburbStatsURLPrefix"));
    // A web address is longer than any dialog is wide: its field scrolls it as it is
    // typed, and its tip shows it whole.
    for (QLineEdit* address : { editMapURLPrefix, editSuburbStatsURLPrefix }) {
        address->setProperty("scrollsLongText", true);
        // textChanged also fires for setText, so connecting it before showPreferences runs gives
        // the loaded addresses their tips as well.
        connect(
            address, &QLineEdit::textChanged, address, [address](const QString& text) { address->setToolTip(text); });
    }
    // Enter presses Ok; Escape rejects the dialog, which exec reports as 0 and ShowPreferences as
    // 2.
    btnOk->setDefault(true);

    auto* autosave = new QHBoxLayout;
    autosave->addWidget(editAutosaveInterval);
    autosave->addWidget(new QLabel(QStringLiteral("minutes"), this));
    autosave->addStretch(1);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Autosave every"), autosave);
    for (QCheckBox* box : { cbShowHints, cbUseKeypad, cbEquityCashOnCash, cbConfirmExit, cbFullScreen, cbShowCents })
        fields->addRow(box);
    fields->addRow(QStringLiteral("Display Currency"), cbDisplayCurrency);
    fields->addRow(QStringLiteral("DMM Experience"), cbDMMExperience);
    fields->addRow(QStringLiteral("Map URL Prefix"), editMapURLPrefix);
    fields->addRow(QStringLiteral("Suburb Stats URL Prefix"), editSuburbStatsURLPrefix);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ButtonRow({ btnDefaults }, { btnOk, btnCancel }));

    // Ok goes to the member accepted, which closes the dialog with 1 only after the write
    // succeeds.
    connect(btnOk, &QPushButton::clicked, this, &TFormOptions::accepted);
    // Cancel closes with 2, the same value ShowPreferences returns for any other way of closing.
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
    // Only the controls change; nothing is stored until Ok.
    connect(btnDefaults, &QPushButton::clicked, this, [this] { showPreferences(DefaultPreferences()); });
    SetHelpContext(*this, help::Preferences);

    showPreferences(ReadPreferences(config));
    // The width starts at 460 and the height at what the layout needs; ScaleDialog runs after
    // this.
    resize(460, sizeHint().height());
    ScaleDialog(*this);
}

void TFormOptions::showPreferences(const TPreferences& p)
{
    // The spin box holds 1 to 30 minutes.
    editAutosaveInterval->setValue(p.AutosaveMinutes);
    cbShowHints->setChecked(p.ShowHint);
    cbUseKeypad->setChecked(p.UseKeypad);
    cbEquityCashOnCash->setChecked(p.UseEquityCashOnCash);
    cbConfirmExit->setChecked(p.ConfirmExit);
    cbFullScreen->setChecked(p.FullScreen);
    cbShowCents->setChecked(p.ShowCents);
    // A missing currency ID, or one not in the list (findData gives -1), leaves no currency
    // selected, and accepted then leaves CurrencyID unset.
    cbDisplayCurrency->setCurrentIndex(p.CurrencyID ? cbDisplayCurrency->findData(toQt(*p.CurrencyID)) : -1);
    cbDMMExperience->setCurrentIndex(p.DMMExperience);
    editMapURLPrefix->setText(toQt(p.GoogleMapsPrefix));
    editSuburbStatsURLPrefix->setText(toQt(p.SuburbStatsPrefix));
}

void TFormOptions::accepted()
{
    // The spin box takes a value still being typed.
    editAutosaveInterval->interpretText();
    // Every field is set from the controls below, except CurrencyID, which keeps its
    // default-constructed value when no currency is selected.
    TPreferences chosen;
    chosen.AutosaveMinutes = editAutosaveInterval->value();
    chosen.ShowHint = cbShowHints->isChecked();
    chosen.UseKeypad = cbUseKeypad->isChecked();
    chosen.UseEquityCashOnCash = cbEquityCashOnCash->isChecked();
    chosen.ConfirmExit = cbConfirmExit->isChecked();
    chosen.FullScreen = cbFullScreen->isChecked();
    chosen.ShowCents = cbShowCents->isChecked();
    if (cbDisplayCurrency->currentIndex() >= 0)
        chosen.CurrencyID = fromQt(cbDisplayCurrency->currentData().toString());
    // With no entry selected the index is -1, and 0 is stored instead.
    chosen.DMMExperience = std::max(0, cbDMMExperience->currentIndex());
    chosen.GoogleMapsPrefix = fromQt(editMapURLPrefix->text());
    chosen.SuburbStatsPrefix = fromQt(editSuburbStatsURLPrefix->text());

    // The comparison uses the stored value before the write replaces it.
    if (chosen.FullScreen != m_config.FullScreen())
        m_prompts.inform("Information", "Changing the Full Screen mode will only take effect when you restart Proplens",
            TUserPrompts::Kind::Information);
    const Status written = WritePreferences(m_config, chosen);
    // On a failed write the error is shown and the dialog stays open with the user's values, so Ok
    // can be tried again.
    if (!written) {
        m_prompts.inform("Error", written.error(), TUserPrompts::Kind::Error);
        return;
    }
    done(1);
}

int ShowPreferences(TConfigDAO& config, const TCurrencyManager& currencies, TUserPrompts& prompts, QWidget* parent)
{
    TFormOptions dialog(config, currencies, prompts, parent);
    // Any result but 1 becomes 2, including the 0 that Escape or the title bar's close button
    // gives.
    return dialog.exec() == 1 ? 1 : 2;
}

} // namespace pl::ui
