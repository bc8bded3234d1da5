#pragma once

#include "core/manage/contacts_manager.h"

#include <QDialog>

#include <functional>
#include <string>

class QVBoxLayout;

namespace pl {
class TAddress;
class TName;
class TTenant;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

// A contact dialog: its content above "Ok" and "Cancel". Escape cancels; Enter
// presses "Ok" except in a multi-line field. Before it closes with "Ok" the content's
// pending field is written.
class TContactDialog : public QDialog {
public:
    TContactDialog(const QString& caption, const char* name, QWidget* parent);

    QVBoxLayout& Content() { return *m_content; }
    // Called on "Ok" before the dialog closes.
    void SetCommit(std::function<void()> commit) { m_commit = std::move(commit); }
    void accept() override;

private:
    QVBoxLayout* m_content;
    std::function<void()> m_commit;
};

// Each dialog edits a copy of its record and writes it back only on "Ok" (true).
bool ShowAddressDetails(TAddress& address, QWidget* parent);
bool ShowNameDetails(TName& name, QWidget* parent);
bool ShowTenantDetails(TTenant& tenant, QWidget* parent);

// The company dialog under caption, with the address book book of contacts to pick
// from and maintain; its questions and refusals go to prompts.
bool ShowCompanyDetails(const std::string& caption, TCompany& company, TContactBook book, TContactsManager& contacts,
    TUserPrompts& prompts, QWidget* parent);

} // namespace pl::ui
