#pragma once

#include "core/platform/user_prompts.h"
#include "ui/widgets/number_edit.h"

#include <QDialog>

namespace pl {
class TCalcTable;
class TTableItem;
} // namespace pl

namespace pl::ui {

// The editor of one band: "To Amount", "Base Amount", "Percent" and "Formula". A
// formula applies only to a band without a base amount or a percent, so "Formula" is
// open only while both are 0, and both only while the formula is empty.
class TFormTableItemEditor : public QDialog {
public:
    TFormTableItemEditor(
        const TTableItem& band, TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent = nullptr);

    // Stores the values into band.
    void StoreInto(TTableItem& band) const;

    void accept() override;

private:
    void enableFields();

    TUserPrompts& m_prompts;
    TNumberEdit* m_toAmount;
    TNumberEdit* m_baseAmount;
    TNumberEdit* m_percent;
    TNumberEdit* m_step;
    QLineEdit* m_formula;
};

// Edits band of table, or a new band (the open top, no amounts, no formula) when band
// is none. On Ok the band is inserted with the table's AddItem: a bound another band
// already has gives that band the values. Returns whether Ok was pressed. The caller
// saves the tables.
bool ShowTableItemEditor(
    QWidget* parent, TCalcTable& table, TTableItem* band, TUserPrompts& prompts, const TKeypadSwitch& useKeypad = {});

} // namespace pl::ui
