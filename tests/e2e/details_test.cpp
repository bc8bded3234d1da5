// The Details page in a real window on an X display: the property type, a picture and
// a document added through the open dialog, and the map look-up handed to the
// desktop's opener, which a recording stand-in named xdg-open takes over.
#include "core/model/calculator_data.h"
#include "core/store/properties_dao.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/figure_grid.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "cli_json.h"

namespace {

namespace fs = std::filesystem;
using pl::test::child;
using pl::test::clickTab;
using pl::test::screenshot;
using pl::test::TShotName;
using pl::ui::TFormPlensMain;

// Types file into the next open dialog that shows and presses Enter.
void chooseInNextFileDialog(const QString& file)
{
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    timer->start();
}

std::string run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return process.readAllStandardOutput().trimmed().toStdString();
}

// Two properties with their folders: "Unit 4" owned, in Perth 1234; "Villa" being
// evaluated, with a picture an earlier version left loose in images/.
void writePortfolio(const pl::test::ProgramFolder& folder)
{
    pl::TPropertiesDAO dao(folder.data() + "20200101000000.xml");
    pl::TPortfolioHeader header;
    header.ID = "{F}";
    header.Title = "Houses";
    header.Version = 1;
    std::vector<std::unique_ptr<pl::TCalculatorData>> list;
    for (const auto& [id, title, type] :
        { std::tuple { "{A}", "Unit 4", pl::ptOwn }, std::tuple { "{B}", "Villa", pl::ptEvaluating } }) {
        auto property = std::make_unique<pl::TCalculatorData>(fs::path());
        property->SetID(id);
        property->SetTitle(title);
        property->SetPropertyType(type);
        list.push_back(std::move(property));
    }
    pl::TAddress& address = list[0]->DemographicData().PropertyDetails().Address();
    address.SetStreet("1 Main St");
    address.SetCity("Perth");
    address.SetPostalCode("1234");
    list[1]->DemographicData().PropertyDetails().SetImage("front.jpg");
    ASSERT_TRUE(dao.WritePortfolio(header, list));
    fs::remove(folder.data() + "20200101000000.xml.bak");
    folder.write("images/front.jpg", "an earlier version's picture");
}

TEST(Details, TypePicturesDocumentsAndTheMapInARealWindow)
{
    pl::test::ProgramFolder folder;
    // The desktop's opener is a stand-in that records what it was asked to open.
    const std::string opened = folder.root() + "opened.txt";
    folder.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
    fs::permissions(folder.root() + "bin/xdg-open", fs::perms::owner_all);
    qputenv("PATH", QByteArray::fromStdString(folder.root() + "bin:") + qgetenv("PATH"));

    int argc = 1;
    char program[] = "test_e2e_details";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    folder.writeOptions(
        { { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "GoogleMapsPrefix", "https://maps.example/?q=" } });
    writePortfolio(folder);
    const QString picture = QString::fromStdString(folder.root() + "in/big.png");
    fs::create_directories(folder.root() + "in");
    run(QStringLiteral("convert"), { "-size", "1280x960", "gradient:skyblue-navy", picture });
    ASSERT_TRUE(fs::exists(picture.toStdString())) << "ImageMagick made no picture";
    folder.write("in/lease.pdf", "%PDF-1.4 lease");

    pl::test::ScriptedPrompts prompts;
    {
        TFormPlensMain window(folder.path(), &prompts);
        ASSERT_TRUE(pl::test::showActive(window, true));
        // The loose picture went to its property's folder before the clean-up.
        EXPECT_EQ(folder.files("images/{B}").size(), 1u);
        EXPECT_FALSE(folder.exists("images/front.jpg"));

        const auto& grid = child<pl::ui::TFigureGrid>(window, "asgMasterSummary");
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.CellText(0, 2) == "Own [1]"; }))
            << grid.CellText(0, 2).toStdString();
        auto& base = child<QTabWidget>(window, "pcBase");
        clickTab(*base.tabBar(), 1);
        auto& frame = *qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(1));
        clickTab(*child<QTabWidget>(frame, "pcCalculator").tabBar(), 0);
        EXPECT_TRUE(child<QRadioButton>(frame, "rbPropertyTypeOwn").isChecked());

        // Sold: the Home tab stops counting the property (it catches up as it shows).
        QTest::mouseClick(&child<QRadioButton>(frame, "rbPropertyTypeSold"), Qt::LeftButton);
        clickTab(*base.tabBar(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.CellText(0, 2) == "Own [0]"; }))
            << grid.CellText(0, 2).toStdString();
        EXPECT_EQ(grid.CellText(0, 3), "All [1]");
        clickTab(*base.tabBar(), 1);

        // A picture through the open dialog: stored 640 pixels wide as a JPEG.
        chooseInNextFileDialog(picture);
        QTest::mouseClick(&child<QToolButton>(frame, "sbPropertyImage"), Qt::LeftButton);
        const std::vector<std::string> pictures = folder.files("images/{A}");
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(
            run(QStringLiteral("identify"),
                { "-format", "%w %h %m %Q", QString::fromStdString(folder.root() + "images/{A}/" + pictures[0]) }),
            "640 480 JPEG 70");
        EXPECT_TRUE(child<QListWidget>(frame, "PictureList1").isVisible());

        // A document copied in, listed, and deleted after the question.
        chooseInNextFileDialog(QString::fromStdString(folder.root() + "in/lease.pdf"));
        QTest::mouseClick(&child<QToolButton>(frame, "sbAddDocument"), Qt::LeftButton);
        EXPECT_EQ(folder.read("docs/{A}/lease.pdf"), "%PDF-1.4 lease");
        auto& documents = child<QListWidget>(frame, "lvDocuments");
        ASSERT_EQ(documents.count(), 1);
        EXPECT_EQ(documents.item(0)->text(), "lease.pdf");
        screenshot(window, "details", TShotName::WithScreenSize);
        documents.setFocus();
        documents.setCurrentRow(0);
        prompts.confirmAnswers = { true };
        QTest::keyClick(&documents, Qt::Key_Delete);
        EXPECT_FALSE(folder.exists("docs/{A}/lease.pdf"));
        EXPECT_EQ(documents.count(), 0);

        // The map: the encoded address after the preference's prefix, handed to xdg-open.
        QTest::mouseClick(&child<QToolButton>(frame, "sbPropertyDetailsAddressMap"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(opened); }, 10000));
        window.close();
    }
    std::ifstream record(opened);
    std::string url;
    std::getline(record, url);
    // The address arrives percent-encoded; the opener may get the equivalent form in
    // which unreserved characters are plain.
    EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(url)).toStdString(),
        "https://maps.example/?q=1 Main St Perth 1234");
    EXPECT_EQ(url.rfind("https://maps.example/?q=", 0), 0u) << url;
    EXPECT_EQ(url.find(' '), std::string::npos) << url;
    EXPECT_TRUE(prompts.texts().size() == 1u) << "only the document question was asked";
}

} // namespace
