#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTableWidget;

namespace pl {
class TCurrencyItem;
class TCurrencyManager;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

// The currencies with their exchange rates, one row each in list order (sorted by
// country). "Add" and "Edit" (or a double click) open the currency editor and save the
// list after its "Ok"; "Delete" refuses a currency in use and otherwise asks first.
// Closing the dialog saves the list; a failed save is shown.
class TFormCurrency : public QDialog {
public:
    // idsInUse gives, when asked, the IDs of the currencies that may not be deleted.
    TFormCurrency(TCurrencyManager& manager, std::function<std::vector<std::string>()> idsInUse, TUserPrompts& prompts,
        QWidget* parent = nullptr);

    void done(int result) override;

private:
    void rebuild();
    TCurrencyItem* selectedCurrency() const;
    void add();
    void edit();
    void remove();
    void save();

    TCurrencyManager& m_manager;
    std::function<std::vector<std::string>()> m_idsInUse;
    TUserPrompts& m_prompts;
    QTableWidget* sgCurrencies;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnOk;
};

// Shows the exchange rates modally.
void ShowExchangeRates(TCurrencyManager& manager, std::function<std::vector<std::string>()> idsInUse,
    TUserPrompts& prompts, QWidget* parent);

} // namespace pl::ui
