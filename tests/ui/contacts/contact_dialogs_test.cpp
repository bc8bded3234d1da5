// The contact dialogs and their frames, driven as the user drives them.
#include "core/manage/contacts_manager.h"
#include "core/model/company.h"
#include "core/store/contacts_dao.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/contacts/contact_dialogs.h"
#include "ui/contacts/contact_frames.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::test::TClearFirst;
using pl::test::typeInto;
using pl::test::whenShown;

// A stored title that none of the combo's entries match leaves the combo unselected, while a
// stored suffix that is in the list is selected. Choosing entry 0 writes an empty suffix, so entry
// 0 stands for no value.
TEST(ContactFrames, NameListsShowStoredEntriesOrNoneAndNoneStoresEmpty)
{
    // Qt widgets cannot be built without an application object, so each test makes sure one exists
    // before creating any frame or dialog.
    pl::test::ensureApplication();
    pl::TName name;
    name.SetTitle("Sir");
    name.SetSuffix("Jr");
    pl::ui::TContactsNameFrame frame;
    // The frame is bound to this name itself, so the activated signals below write straight into
    // name, as the checks on name.Suffix() and name.Title() show.
    frame.SetData(&name);
    QComboBox& title = child<QComboBox>(frame, "cbTitle");
    QComboBox& suffix = child<QComboBox>(frame, "cbSuffix");
    EXPECT_EQ(title.currentIndex(), -1) << "a title outside the list selects nothing";
    EXPECT_EQ(suffix.currentText(), "Jr");
    // setCurrentIndex alone does not emit activated; Qt emits that signal only when the user
    // chooses. The frame writes back on activated, so the test emits it by hand after each
    // selection.
    suffix.setCurrentIndex(0);
    emit suffix.activated(0);
    EXPECT_EQ(name.Suffix(), "");
    // findText gives -1 if "Dr" is not an entry. In that case the combo would clear and Title()
    // would not become "Dr".
    title.setCurrentIndex(title.findText("Dr"));
    emit title.activated(title.currentIndex());
    EXPECT_EQ(name.Title(), "Dr");
}

// Typing "Dr John Paul Smith Jr" into the single name edit and then leaving it fills Title "Dr",
// FirstName "John", MiddleName "Paul", LastName "Smith" and Suffix "Jr". The contact's change
// callback fires once for all five parts, not once per part.
TEST(ContactFrames, LeavingTheFullNameSplitsItInOneChange)
{
    pl::test::ensureApplication();
    pl::TContact contact;
    int changes = 0;
    // The callback counts every change notification the contact raises during the test.
    contact.SetOnChange([&](pl::TBaseObject*) { ++changes; });
    QWidget window;
    // Both widgets are owned by window and deleted with it. The extra line edit is only there to
    // take focus away from editName.
    auto* frame = new pl::ui::TContactsContactFrame(&window);
    auto* other = new QLineEdit(&window);
    frame->SetData(&contact);
    window.show();
    // The window must be exposed before typing, so that the key presses and the focus move below
    // reach the widgets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    typeInto(child<QLineEdit>(*frame, "editName"), "Dr John Paul Smith Jr", TClearFirst::OnlyToEmpty);
    // This focus move triggers the split; every assertion that follows depends on editName having
    // lost focus.
    other->setFocus();
    EXPECT_EQ(contact.Name().Title(), "Dr");
    EXPECT_EQ(contact.Name().FirstName(), "John");
    EXPECT_EQ(contact.Name().MiddleName(), "Paul");
    EXPECT_EQ(contact.Name().LastName(), "Smith");
    EXPECT_EQ(contact.Name().Suffix(), "Jr");
    EXPECT_EQ(changes, 1);
}

// The address and tenant dialogs edit a copy and write it back only on accept. Return pressed
// while editCity still has focus still commits the typed city, and Escape leaves the object as it
// was. Multi-line text is stored with CRLF breaks, so "1 Main St\nRear" comes back as "1 Main
// St\r\nRear".
TEST(ContactDialogs, OkWritesTheCopyBackEvenWithAFieldStillFocusedAndCancelDoesNot)
{
    pl::test::ensureApplication();
    pl::TAddress address;
    address.SetCity("Perth");
    // whenShown queues this action for the next QDialog to appear. It has to be queued before
    // ShowAddressDetails, because that call returns the dialog's result only after the action has
    // closed it.
    whenShown<QDialog>([](QDialog& dialog) {
        child<QPlainTextEdit>(dialog, "reStreet").setPlainText("1 Main St\nRear");
        typeInto(child<QLineEdit>(dialog, "editCity"), "Fremantle", TClearFirst::OnlyToEmpty);
        QTest::keyClick(&child<QLineEdit>(dialog, "editCity"), Qt::Key_Return);
    });
    EXPECT_TRUE(pl::ui::ShowAddressDetails(address, nullptr));
    EXPECT_EQ(address.City(), "Fremantle");
    EXPECT_EQ(address.Street(), "1 Main St\r\nRear");

    whenShown<QDialog>([](QDialog& dialog) {
        typeInto(child<QLineEdit>(dialog, "editCity"), "Broome", TClearFirst::OnlyToEmpty);
        // Escape rejects the dialog. The false result and the unchanged "Fremantle" show that the
        // typed "Broome" reached only the copy.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(pl::ui::ShowAddressDetails(address, nullptr));
    EXPECT_EQ(address.City(), "Fremantle");

    pl::TTenant tenant;
    whenShown<QDialog>([](QDialog& dialog) {
        typeInto(child<QLineEdit>(dialog, "editName"), "Mrs Ann Lee", TClearFirst::OnlyToEmpty);
        child<QPlainTextEdit>(dialog, "reNotes").setPlainText("Pays early\nHas a cat");
        // Clicking btnOk while editName still holds focus has to split the name before the
        // write-back; otherwise LastName would not be "Lee".
        child<QPushButton>(dialog, "btnOk").click();
    });
    EXPECT_TRUE(pl::ui::ShowTenantDetails(tenant, nullptr));
    EXPECT_EQ(tenant.Contact().Name().LastName(), "Lee");
    EXPECT_EQ(tenant.Notes(), "Pays early\r\nHas a cat");
}

// The fixture holds a contacts book stored as an XML file under a per-test program folder, seeded
// with one agent "Acme Agents" that has an email. It also holds a property company "Current Agent"
// that is not in the book. ScriptedPrompts records every message shown and supplies the answers to
// confirm questions.
class CompanyDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        auto known = std::make_unique<pl::TCompany>();
        known->SetCompanyName("Acme Agents");
        known->Contact().SetEmail("sales@acme.example");
        // The ASSERT stops the test at SetUp if seeding fails, so every test starts with exactly
        // one agent in the book.
        ASSERT_TRUE(contacts.AddCompany(pl::cbAgents, std::move(known)));
        company.SetCompanyName("Current Agent");
    }

    // Queues the action and then opens the company dialog on the property's company with the
    // agents book. The result is whether the dialog was accepted.
    bool show(const std::function<void(QDialog&)>& action)
    {
        whenShown<QDialog>(action);
        return pl::ui::ShowCompanyDetails(
            "Real Estate Selling Agent", company, pl::cbAgents, contacts, prompts, nullptr);
    }

    // Members are built in declaration order and destroyed in reverse. The folder exists before
    // store takes its path, and store exists before contacts keeps a pointer to it. Reordering
    // these members would break that.
    pl::test::ProgramFolder folder;
    pl::TContactsDAO store { folder.root() + "conf/Contacts.xml" };
    pl::TContactsManager contacts { &store };
    pl::test::ScriptedPrompts prompts;
    pl::TCompany company;
};

// The dialog opens with the caption as its title and with the property's company in the fields.
// Row 0 is the "[NEW CONTACT]" marker and is selected, with Delete disabled. Selecting row 1
// enables Update, double-clicking loads that entry into the fields, and accepting copies it, email
// included, into the property's company.
TEST_F(CompanyDialog, OpensOnTheCompanyWithTheBookAndPicksAnEntry)
{
    EXPECT_TRUE(show([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Real Estate Selling Agent");
        EXPECT_EQ(child<QLineEdit>(dialog, "editCompanyName").text(), "Current Agent");
        QListWidget& list = child<QListWidget>(dialog, "lbContacts");
        ASSERT_EQ(list.count(), 2);
        EXPECT_EQ(list.item(0)->text(), "[NEW CONTACT]");
        EXPECT_EQ(list.currentRow(), 0);
        EXPECT_FALSE(child<QPushButton>(dialog, "btnDelete").isEnabled());
        list.setCurrentRow(1);
        EXPECT_TRUE(child<QPushButton>(dialog, "btnUpdate").isEnabled());
        // Emits the double-click signal that the dialog listens to in order to load an entry into
        // the fields.
        emit list.itemDoubleClicked(list.item(1));
        EXPECT_EQ(child<QLineEdit>(dialog, "editCompanyName").text(), "Acme Agents");
        dialog.accept();
    }));
    EXPECT_EQ(company.CompanyName(), "Acme Agents");
    EXPECT_EQ(company.Contact().Email(), "sales@acme.example");
}

// Add with an empty name gives "You must enter a company name". Add with "Acme Agents" gives the
// in-use message. "acme agents" is accepted, so names are compared case-sensitively. Cancelling
// leaves the property's company unchanged, but the entry Add put in the book stays there.
TEST_F(CompanyDialog, AddRefusesEmptyAndExactNamesAndCancelKeepsTheBookEntry)
{
    EXPECT_FALSE(show([](QDialog& dialog) {
        QLineEdit& name = child<QLineEdit>(dialog, "editCompanyName");
        QPushButton& add = child<QPushButton>(dialog, "btnAdd");
        name.clear();
        add.click();
        name.setText("Acme Agents");
        add.click();
        name.setText("acme agents");
        add.click();
        // Three rows: the marker, "Acme Agents" and the newly added "acme agents".
        EXPECT_EQ(child<QListWidget>(dialog, "lbContacts").count(), 3);
        dialog.reject();
    }));
    // Only two prompts were shown; the third Add raised none.
    EXPECT_EQ(prompts.texts(),
        (std::vector<std::string> { "You must enter a company name",
            "This company name is already in use\rPlease rename this comapny before adding it to the contacts list" }));
    EXPECT_EQ(company.CompanyName(), "Current Agent") << "cancel leaves the property's company";
    ASSERT_EQ(contacts.Agents().size(), 2u);
    EXPECT_EQ(contacts.Agents()[1]->CompanyName(), "acme agents");
}

// Update and Delete each ask first. Updating row 1 to the marker text is refused as a name in use
// after the question has been answered, so the question comes before the name check. A second
// Update renames the entry, and Delete removes it, leaving the book empty.
TEST_F(CompanyDialog, UpdateAndDeleteAskAndLeaveThePropertysCompanyAlone)
{
    EXPECT_TRUE(show([this](QDialog& dialog) {
        QListWidget& list = child<QListWidget>(dialog, "lbContacts");
        list.setCurrentRow(1);
        child<QLineEdit>(dialog, "editCompanyName").setText("[NEW CONTACT]");
        // Two answers for two Update clicks. The first is spent on the update that is then
        // refused.
        prompts.confirmAnswers = { true, true };
        child<QPushButton>(dialog, "btnUpdate").click();
        EXPECT_EQ(list.item(1)->text(), "Acme Agents");
        child<QLineEdit>(dialog, "editCompanyName").setText("Acme Homes");
        child<QPushButton>(dialog, "btnUpdate").click();
        EXPECT_EQ(list.item(1)->text(), "Acme Homes");
        prompts.confirmAnswers = { true };
        child<QPushButton>(dialog, "btnDelete").click();
        // Only the marker row is left after the delete.
        EXPECT_EQ(list.count(), 1);
        // The fields still show the deleted entry, so the name is set back before accepting; the
        // final check expects "Current Agent".
        child<QLineEdit>(dialog, "editCompanyName").setText("Current Agent");
        dialog.accept();
    }));
    EXPECT_EQ(prompts.texts(),
        (std::vector<std::string> { "Do you want to update the selected contact?",
            "This company name is already in use\rCannot update this contact",
            "Do you want to update the selected contact?", "Do you want to delete the selected contact?" }));
    EXPECT_TRUE(contacts.Agents().empty());
    EXPECT_EQ(company.CompanyName(), "Current Agent");
}

} // namespace
