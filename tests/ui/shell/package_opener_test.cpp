// Property packages opened from outside the program: queued until the window is free,
// imported in order, refused with the reason when they are no readable package.
#include "core/manage/portfolio.h"
#include "core/manage/property_package.h"
#include "support/main_window_fixture.h"
#include "ui/shell/package_opener.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using pl::test::MainWindowTest;
using pl::ui::TPackageOpener;

class PackageOpener : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
        folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
        ASSERT_NO_FATAL_FAILURE(open());
        base().setCurrentIndex(1);
        settle();
    }

    pl::TPropertyManager& manager() const { return portfolioFrame(1).Portfolio().PropertyManager(); }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> shown;
        for (const auto& property : manager().PropertyList())
            shown.push_back(property->Title());
        return shown;
    }

    // Exports the first property, under title, as name.plp; the package's path.
    QString exportAs(const std::string& title, const std::string& name) const
    {
        pl::TCalculatorData& property = *manager().PropertyList()[0];
        const std::string kept = property.Title();
        property.SetTitle(title);
        const auto exported = pl::ExportPropertyPackage(folder.path(), property, folder.file(name));
        property.SetTitle(kept);
        EXPECT_TRUE(exported.ok()) << exported.error();
        return QString::fromStdString(folder.file(name + ".plp"));
    }
};

TEST_F(PackageOpener, PackagesWaitUntilTheWindowIsFreeThenComeInTheirOrder)
{
    const QString first = exportAs("Unit 5", "unit5");
    const QString second = exportAs("Unit 6", "unit6");
    auto* opener = new TPackageOpener(*window);

    // A window that is not shown yet (the start still under way) takes nothing.
    window->hide();
    opener->Open(first);
    QTest::qWait(600);
    EXPECT_EQ(titles(), (std::vector<std::string> { "Unit 4" }));
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return titles().size() == 2; }, 5000));
    EXPECT_EQ(titles().back(), "Unit 5");

    // A dialog open (a question, another import's message) holds every package back
    // until it closes; then they come one after the other, as handed over.
    QDialog dialog(window.get());
    dialog.setModal(true);
    dialog.show();
    opener->Open(second);
    opener->Open(first);
    QTest::qWait(600);
    EXPECT_EQ(titles().size(), 2u);
    EXPECT_EQ(opener->Waiting(), (QStringList { second, first }));
    dialog.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return titles().size() == 4; }, 5000));
    EXPECT_EQ(titles(), (std::vector<std::string> { "Unit 4", "Unit 5", "Unit 6", "Unit 5" }));
    EXPECT_TRUE(opener->Waiting().isEmpty());
    EXPECT_TRUE(prompts.shown.empty()) << prompts.transcript().front();
}

TEST_F(PackageOpener, WhatIsNoReadablePackageIsRefusedWithTheReason)
{
    folder.write("notes.plp", "just text");
    ASSERT_EQ(::mkfifo(folder.file("pipe.plp").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        { folder.file("gone.plp"), "there is no such file" },
        { folder.file("data"), "is a folder, not a property package" },
        { folder.file("pipe.plp"), "is not a file but a device, pipe or socket" },
        { folder.file("notes.plp"), "" },
    };
    auto* opener = new TPackageOpener(*window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        prompts.shown.clear();
        opener->Open(QString::fromStdString(c.path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.shown.empty(); }, 5000));
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, pl::TUserPrompts::Kind::Error);
        EXPECT_NE(prompts.shown[0].text.find(c.path), std::string::npos) << prompts.shown[0].text;
        EXPECT_NE(prompts.shown[0].text.find(c.reason), std::string::npos) << prompts.shown[0].text;
    }
    EXPECT_EQ(titles(), (std::vector<std::string> { "Unit 4" }));
}

} // namespace
