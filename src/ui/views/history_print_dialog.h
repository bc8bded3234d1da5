#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace pl::ui {

// The history selection dialog: the years of the selector as a check list, the first
// checked. "Ok" is enabled only while a year is checked; Enter presses it, Escape
// presses "Cancel". The years are told apart by their place in the list, never by
// title, so two years of the same title are never confused.
class THistoryPrintDialog : public QDialog {
public:
    THistoryPrintDialog(const QStringList& titles, QWidget* parent = nullptr);

    // The indexes of the checked entries, in list order.
    QList<int> Checked() const;

private:
    void checkAll(bool checked);
    void updateOk();

    QListWidget* clbHistorySelection;
    QPushButton* btnOk;
};

} // namespace pl::ui
