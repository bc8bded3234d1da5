#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pl {
class TCurrencyItem;
class TCurrencyManager;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TNumberEdit;

// One currency: its country, symbol and rate. "Ok" writes the fields into the
// currency; a rate that is not a number keeps the currency's rate (a new currency's
// is 1). A new currency is added to the manager, unless another currency has the same
// country (ignoring letter case): then a warning is shown and the editor stays open
// with what was typed. "Cancel" changes nothing.
class TFormCurrencyItemEditor : public QDialog {
public:
    // Without an item, the editor makes a new currency.
    TFormCurrencyItemEditor(
        TCurrencyManager& manager, TCurrencyItem* item, TUserPrompts& prompts, QWidget* parent = nullptr);
    ~TFormCurrencyItemEditor() override;

private:
    void accepted();

    TCurrencyManager& m_manager;
    TCurrencyItem* m_item;
    TUserPrompts& m_prompts;
    QLineEdit* editCountry;
    QLineEdit* editCurrency;
    TNumberEdit* editRate;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

// Edits a currency (or, without one, a new currency) modally: 1 for "Ok", 2 otherwise.
int EditCurrency(TCurrencyManager& manager, TCurrencyItem* item, TUserPrompts& prompts, QWidget* parent);

} // namespace pl::ui
