#pragma once

#include "ui/widgets/number_edit.h"
#include "ui/widgets/pending_edits.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QByteArray;
class QComboBox;

namespace pl {
class TCalculatorDefaults;
struct TPropertySettings;
} // namespace pl

namespace pl::ui {

// The settings of new properties in groups (loan, equity, property costs, rent, ongoing
// costs), as the property defaults dialog and the global settings window show them.
// With choices, each setting has an "update" check box that says whether it is
// applied. Number fields refuse text that is not a number; a refused or empty field
// gives no value, so what it stands for stays as it is.
class TPropertySettingsPanel : public QWidget {
public:
    TPropertySettingsPanel(bool withChoices, TKeypadSwitch useKeypad, QWidget* parent = nullptr);

    // Fills every field from the defaults.
    void Show(const TCalculatorDefaults& defaults);
    // The values of the fields (of the checked groups only, with choices).
    TPropertySettings Settings() const;
    // Checks or unchecks every choice.
    void CheckAll(bool checked);
    // The number fields (of the checked settings, with choices) whose text is not a
    // number, each named as its group and caption ("Loan Finance rate").
    std::vector<TRefusedEdit> Refusals() const;
    // Puts the focus in the first of those fields, if any.
    void FocusFirstRefusal() const;

private:
    struct TRow {
        QCheckBox* Choice = nullptr;
        std::function<void(TPropertySettings&)> Read;
        std::vector<QWidget*> Controls;
    };

    // The number fields Refusals names, in order.
    std::vector<TNumberEdit*> refusedEdits() const;
    TNumberEdit* numberEdit(const QByteArray& name, bool wholeNumber);
    QComboBox* list(const QByteArray& name, const QStringList& entries);
    QCheckBox* choice(const QByteArray& name);

    bool m_withChoices;
    TKeypadSwitch m_useKeypad;
    std::vector<TRow> m_rows;
    std::vector<std::function<void(const TCalculatorDefaults&)>> m_show;
};

} // namespace pl::ui
