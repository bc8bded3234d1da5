/*
 * Tests the contact-book rules over TContactsManager: which new company names are refused, how an
 * update treats the company's own name and another's, and that removal saves the agents book. The
 * fixture adds two agents, Beta Realty then Acme Agents, to a contacts file in a temporary program
 * folder. savedAgents reopens that file with a fresh DAO and manager, so its result shows only
 * what was written to disk.
 */
#include "core/manage/contact_book.h"
#include "core/store/contacts_dao.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

class ContactBook : public ::testing::Test {
protected:
    ContactBook()
    {
        for (const char* name : { "Beta Realty", "Acme Agents" }) {
            auto company = std::make_unique<TCompany>();
            company->SetCompanyName(name);
            // Adding sorts the book, so in the tests below Agents()[0] is Acme Agents and
            // Agents()[1] is Beta Realty.
            EXPECT_TRUE(contacts.AddCompany(cbAgents, std::move(company)));
        }
    }

    // The agents book as read back from the file.
    std::vector<std::string> savedAgents() const
    {
        TContactsDAO reread(program.root() + "conf/Contacts.xml");
        TContactsManager again(&reread);
        TContactsManager::TCompanyNames names;
        again.FillNames(cbAgents, names);
        std::vector<std::string> result;
        for (const auto& [name, company] : names)
            result.push_back(name);
        return result;
    }

    test::ProgramFolder program;
    // Member order matters: program must exist before store names a path inside it, and store
    // before contacts takes its address.
    TContactsDAO store { program.root() + "conf/Contacts.xml" };
    TContactsManager contacts { &store };
};

TEST_F(ContactBook, NewNamesMustBeGivenAndDifferExactly)
{
    const std::string inUse
        = "This company name is already in use\rPlease rename this comapny before adding it to the contacts list";
    // The comparison is exact: a change of case or a trailing space makes a new name, while the
    // placeholder [NEW CONTACT] counts as taken even though no company has it.
    const std::pair<const char*, std::string> cases[] = {
        { "", "You must enter a company name" },
        { "Acme Agents", inUse },
        { "[NEW CONTACT]", inUse },
        { "acme agents", "" },
        { "Acme Agents ", "" },
        { "Gamma", "" },
    };
    for (const auto& [name, refusal] : cases)
        EXPECT_EQ(NewCompanyNameRefusal(contacts, cbAgents, name), refusal) << name;
    // Names are checked only against the book asked about, so an agent's name is free among
    // solicitors.
    EXPECT_EQ(NewCompanyNameRefusal(contacts, cbSolicitors, "Acme Agents"), "") << "another book";
}

TEST_F(ContactBook, UpdateKeepsItsOwnNameAndRefusesAnothersWithoutSorting)
{
    TCompany* acme = contacts.Agents()[0].get();
    TCompany values;
    values.SetCompanyName("Acme Agents");
    values.Contact().SetEmail("info@acme.example");
    // Saving a company under its own unchanged name is not a clash with itself, and the other
    // values are copied in.
    ASSERT_TRUE(UpdateCompany(contacts, cbAgents, acme, values));
    EXPECT_EQ(acme->Contact().Email(), "info@acme.example");

    values.SetCompanyName("Beta Realty");
    const Status taken = UpdateCompany(contacts, cbAgents, acme, values);
    ASSERT_FALSE(taken);
    // The refusal text joins its two lines with a carriage return.
    EXPECT_EQ(taken.error(), "This company name is already in use\rCannot update this contact");
    EXPECT_EQ(acme->CompanyName(), "Acme Agents");

    values.SetCompanyName("Zeta Homes");
    ASSERT_TRUE(UpdateCompany(contacts, cbAgents, acme, values));
    // Acme was first after sorting; renamed to Zeta Homes it stays first, so an update neither
    // re-sorts nor leaves the change unsaved.
    EXPECT_EQ(savedAgents(), (std::vector<std::string> { "Zeta Homes", "Beta Realty" })) << "an update keeps the order";
}

TEST_F(ContactBook, RemoveTakesTheCompanyOutAndSaves)
{
    const TCompany* beta = contacts.Agents()[1].get();
    ASSERT_TRUE(RemoveCompany(contacts, cbAgents, beta));
    EXPECT_EQ(savedAgents(), std::vector<std::string> { "Acme Agents" });
    TCompany stranger;
    // Removing a company that is not in the book still reports success and leaves the book as it
    // was.
    ASSERT_TRUE(RemoveCompany(contacts, cbAgents, &stranger));
    EXPECT_EQ(contacts.Agents().size(), 1u);
}

} // namespace
} // namespace pl
