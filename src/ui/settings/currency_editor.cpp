/*
 * Edits one currency in a modal dialog: either one the manager already holds or a new one. The
 * fields are filled from a copy of the currency. "Ok" runs accepted, which builds a changed copy,
 * checks a new currency with the manager, and only then writes the copy into the target and adds
 * it. "Cancel" ends with result 2. EditCurrency runs the dialog and reduces its result to 1 or 2.
 */
#include "ui/settings/currency_editor.h"

#include "core/manage/currency_manager.h"
#include "core/model/currency_item.h"
#include "core/platform/user_prompts.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_edit.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

TFormCurrencyItemEditor::TFormCurrencyItemEditor(
    TCurrencyManager& manager, TCurrencyItem* item, TUserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_manager(manager)
    , m_item(item)
    , m_prompts(prompts)
    , editCountry(new QLineEdit(this))
    , editCurrency(new QLineEdit(this))
    , editRate(new TNumberEdit({}, this))
    , btnOk(DialogButton("btnOk", "Ok", this))
    , btnCancel(DialogButton("btnCancel", "Cancel", this))
{
    setObjectName(QStringLiteral("FormCurrencyItemEditor"));
    setWindowTitle(QStringLiteral("Currency"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    editCountry->setObjectName(QStringLiteral("editCountry"));
    editCurrency->setObjectName(QStringLiteral("editCurrency"));
    editRate->setObjectName(QStringLiteral("editRate"));
    editRate->setAlignment(Qt::AlignRight);
    btnOk->setDefault(true);

    // A default-constructed currency supplies the fields for a new one.
    TCurrencyItem shown;
    if (item)
        shown.Assign(*item);
    editCountry->setText(toQt(shown.Country()));
    editCurrency->setText(toQt(shown.CurrencySymbol()));
    editRate->SetValue(shown.Rate());

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Country"), editCountry);
    fields->addRow(QStringLiteral("Symbol"), editCurrency);
    fields->addRow(QStringLiteral("Rate"), editRate);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ButtonRow({}, { btnOk, btnCancel }));

    connect(btnOk, &QPushButton::clicked, this, &TFormCurrencyItemEditor::accepted);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
    SetHelpContext(*this, help::ExchangeRates);
    resize(300, sizeHint().height());
}

TFormCurrencyItemEditor::~TFormCurrencyItemEditor() = default;

void TFormCurrencyItemEditor::accepted()
{
    // made owns the new currency until it is handed to the manager. It stays null when an existing
    // item is edited, and target then refers to that item.
    auto made = m_item ? nullptr : std::make_unique<TCurrencyItem>();
    TCurrencyItem& target = m_item ? *m_item : *made;
    // Changes go to a copy first, so a refused new currency leaves the target untouched and the
    // dialog open with the typed text.
    TCurrencyItem edited;
    edited.Assign(target);
    edited.SetCountry(fromQt(editCountry->text()));
    edited.SetCurrencySymbol(fromQt(editCurrency->text()));
    // A rate that is not a number is refused in the field; the rate stays.
    if (const std::optional<Currency> rate = editRate->Input().Value)
        edited.SetRate(*rate);
    // Only a new currency goes through CheckNewCurrency; an edited one is written back without
    // that check.
    if (made) {
        if (const Status free = m_manager.CheckNewCurrency(edited); !free) {
            m_prompts.inform("Warning", free.error(), TUserPrompts::Kind::Warning);
            return;
        }
    }
    target.Assign(edited);
    // The manager receives the new currency only after its fields are written.
    if (made)
        m_manager.AddCurrency(std::move(made));
    done(1);
}

int EditCurrency(TCurrencyManager& manager, TCurrencyItem* item, TUserPrompts& prompts, QWidget* parent)
{
    TFormCurrencyItemEditor editor(manager, item, prompts, parent);
    // Example: Escape or the window's close button makes exec return 0, which is reported as 2,
    // the same as Cancel.
    return editor.exec() == 1 ? 1 : 2;
}

} // namespace pl::ui
