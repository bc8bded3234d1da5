// The Details page on its own: a property with its folders, scripted questions and a
// recording desktop.
#include "core/model/calculator_data.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/widget_lookup.h"
#include "ui/views/details_frame.h"
#include "ui/views/details_media.h"
#include "ui/views/view_services.h"

#include <QAction>
#include <QDate>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using pl::test::child;

class DetailsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        // The property is rooted at the test folder, and its ID "{P}" names the subfolders that
        // pictures and documents are copied into, as the later checks on images/{P} and docs/{P}
        // rely on.
        property = std::make_unique<pl::TCalculatorData>(fs::path(folder.root()));
        property->SetID("{P}");
        property->SetPropertyType(pl::ptOwn);
        // Every question and message the page raises goes to the scripted prompts, which record
        // the text and answer from confirmAnswers in turn.
        services.Prompts = &prompts;
        // Web addresses and files both land in one recording vector, so a test sees what reached
        // the desktop and in what order; returning true reports that opening worked.
        services.OpenUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        services.OpenFile = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
        // The prefix is read from the member at each call, not copied here, so a test can change
        // mapsPrefix later and the next look-up uses it.
        services.MapsPrefix = [this] { return mapsPrefix; };
        services.StatsPrefix = [] { return std::string("https://stats.example/"); };
        // Tests replace members of services, such as Calendar and CompanyDetails, after the frame
        // is built and expect the new ones to be called, so they rely on the frame using this
        // services object rather than a copy.
        frame = std::make_unique<pl::ui::TDemographicsFrame>(services);
        frame->resize(1100, 600);
        // The property is bound before show, so the first painted state already reflects it,
        // including the Own radio set just above.
        frame->SetData(property.get());
        frame->show();
        // Key clicks and visibility checks need a window that is really on screen; the ASSERT ends
        // the test here if it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    pl::TPropertyDetails& details() const { return property->DemographicData().PropertyDetails(); }
    // Looks a widget or action up by object name anywhere under the frame.
    template <class T> T& find(const char* name) const { return child<T>(*frame, name); }

    pl::test::ProgramFolder folder;
    pl::test::ScriptedPrompts prompts;
    pl::ui::TViewServices services;
    std::unique_ptr<pl::TCalculatorData> property;
    // Declared last so it is destroyed first, while the property and services it holds on to still
    // exist.
    std::unique_ptr<pl::ui::TDemographicsFrame> frame;
    std::vector<std::string> opened;
    // The default maps prefix; one test swaps it for a file: prefix to see it refused.
    std::string mapsPrefix = "https://maps.example/?q=";
};

TEST_F(DetailsPage, TypeRadiosFollowAndWriteThePropertyType)
{
    // SetUp stored ptOwn, so the Own radio starts checked without any click.
    EXPECT_TRUE(find<QRadioButton>("rbPropertyTypeOwn").isChecked());
    QTest::mouseClick(&find<QRadioButton>("rbPropertyTypeSold"), Qt::LeftButton);
    EXPECT_EQ(property->PropertyType(), pl::ptSold);

    // ptAll matches none of the three radios, so after ShowData every one of them must be cleared
    // rather than any being left checked.
    property->SetPropertyType(pl::ptAll);
    frame->ShowData();
    for (const char* name : { "rbPropertyTypeEvaluating", "rbPropertyTypeOwn", "rbPropertyTypeSold" })
        EXPECT_FALSE(find<QRadioButton>(name).isChecked()) << name;
}

TEST_F(DetailsPage, DeleteKeyAsksBeforeClearingADateAndNothingForAnEmptyOne)
{
    // A TDate of 0 stands for no date, which is also what a cleared field stores.
    pl::TDate offer = 0;
    ASSERT_TRUE(pl::tryEncodeDate(2024, 3, 9, offer));
    details().SetOfferDate(offer);
    frame->ShowData();
    QLineEdit& edit = find<QLineEdit>("editPropertyDetailsOfferDate");
    EXPECT_FALSE(edit.text().isEmpty());

    // The first Delete gets No, the second Yes, each consuming one scripted answer.
    prompts.confirmAnswers = { false };
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(details().OfferDate(), offer) << "No keeps the date";
    prompts.confirmAnswers = { true };
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(details().OfferDate(), 0);
    EXPECT_TRUE(edit.text().isEmpty());
    // Exactly one question per Delete press on a date that is set.
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].text, "Do you want to delete the Offer Date?");
    EXPECT_TRUE(prompts.shown[0].yesNo);

    // The sale settlement date was never set, so Delete there must not raise a third question.
    QTest::keyClick(&find<QLineEdit>("editPropertyDetailsSaleSettlementDate"), Qt::Key_Delete);
    EXPECT_EQ(prompts.shown.size(), 2u) << "an empty date asks nothing";
}

TEST_F(DetailsPage, CalendarStartsOnTheStoredDateAndWritesOnlyOnOk)
{
    pl::TDate stored = 0;
    ASSERT_TRUE(pl::tryEncodeDate(2023, 12, 1, stored));
    details().SetContractSignedDate(stored);
    pl::TDate chosen = 0;
    ASSERT_TRUE(pl::tryEncodeDate(2024, 1, 15, chosen));
    std::vector<pl::TDate> started;
    bool ok = false;
    // The calendar service gets the date the field holds by reference, overwrites it with chosen,
    // and reports ok; false stands for a cancelled calendar.
    services.Calendar = [&](pl::TDate& date) {
        started.push_back(date);
        date = chosen;
        return ok;
    };
    QLineEdit& edit = find<QLineEdit>("editPropertyDetailsContractSignedDate");
    QAction& button = child<QAction>(edit, "editPropertyDetailsContractSignedDateButton");
    button.trigger();
    EXPECT_EQ(details().ContractSignedDate(), stored) << "a cancelled calendar changes nothing";
    ok = true;
    button.trigger();
    // Both openings start from the stored date, which shows that the cancelled first one wrote
    // nothing back.
    EXPECT_EQ(started, (std::vector<pl::TDate> { stored, stored }));
    EXPECT_EQ(details().ContractSignedDate(), chosen);
    // The field shows the new date in the system locale's short format, not a fixed pattern.
    EXPECT_EQ(edit.text(), QLocale::system().toString(QDate(2024, 1, 15), QLocale::ShortFormat));
}

// Each date field opens its calendar by its button, F4 or Alt+Down, as a combo box opens
// its list, while Delete still asks to clear it; Down alone or another key opens nothing.
TEST_F(DetailsPage, EveryDateOpensItsCalendarByButtonF4OrAltDown)
{
    int calendars = 0;
    // Counts openings and always cancels, so no date changes during the key checks.
    services.Calendar = [&](pl::TDate&) {
        ++calendars;
        return false;
    };
    const char* const dates[] = { "editPropertyDetailsOfferDate", "editPropertyDetailsOfferLapsesDate",
        "editPropertyDetailsContractSignedDate", "editPropertyDetailsContractUnconditionalDate",
        "editPropertyDetailsPurchaseSettlementDate", "editPropertyDetailsSaleSettlementDate" };
    for (const char* name : dates) {
        QLineEdit& edit = find<QLineEdit>(name);
        calendars = 0;
        // Down without Alt and an unrelated key such as F5 must leave the count at zero.
        QTest::keyClick(&edit, Qt::Key_Down);
        QTest::keyClick(&edit, Qt::Key_F5);
        EXPECT_EQ(calendars, 0) << name;
        QTest::keyClick(&edit, Qt::Key_F4);
        EXPECT_EQ(calendars, 1) << name << " F4";
        QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(calendars, 2) << name << " Alt+Down";
        // Each date field carries its calendar button as a child action named after the field plus
        // "Button".
        QAction& button = child<QAction>(edit, (std::string(name) + "Button").c_str());
        button.trigger();
        EXPECT_EQ(calendars, 3) << name << " button";
        EXPECT_EQ(button.toolTip(), edit.toolTip()) << name << ": the button tells what the date is";
        EXPECT_TRUE(edit.accessibleDescription().endsWith(QStringLiteral("(F4 or Alt+Down opens the calendar)")))
            << name;
    }

    pl::TDate offer = 0;
    ASSERT_TRUE(pl::tryEncodeDate(2024, 3, 9, offer));
    details().SetOfferDate(offer);
    frame->ShowData();
    // With a date set and Yes scripted, Delete clears it without counting a calendar opening.
    prompts.confirmAnswers = { true };
    calendars = 0;
    QTest::keyClick(&find<QLineEdit>(dates[0]), Qt::Key_Delete);
    EXPECT_EQ(details().OfferDate(), 0) << "Delete still clears the date";
    EXPECT_EQ(calendars, 0);
}

TEST_F(DetailsPage, UserTextsShowAsTheyWereTyped)
{
    // Markup and CRLF line ends in the model are meant to appear as literal text.
    details().Address().SetStreet("<b>1 Main St</b>\r\n<i>Rear</i>");
    details().Address().SetCity("Perth");
    property->DemographicData().SellingAgent().SetCompanyName("<a href=\"x\">Agents</a>");
    details().SetNotes("line one\r\n<script>two</script>");
    frame->ShowData();
    // Lines come out separated by LF, markup untouched, and the city follows the street on its own
    // line.
    EXPECT_EQ(find<QPlainTextEdit>("rePropertyDetailsAddress").toPlainText(), "<b>1 Main St</b>\n<i>Rear</i>\nPerth");
    EXPECT_TRUE(find<QPlainTextEdit>("reSellingAgent").toPlainText().contains("<a href=\"x\">Agents</a>"));
    QPlainTextEdit& notes = find<QPlainTextEdit>("rePropertyDetailsNotes");
    EXPECT_EQ(notes.toPlainText(), "line one\n<script>two</script>");
    notes.appendPlainText("three");
    // The editor shows LF but the stored notes use CRLF, so the appended line joins with CRLF.
    EXPECT_EQ(details().Notes(), "line one\r\n<script>two</script>\r\nthree") << "notes are kept as typed";
}

TEST_F(DetailsPage, PurchasingEntityIsWrittenOnLeavingAndStaysWithItsProperty)
{
    QLineEdit& entity = find<QLineEdit>("editPurchasingEntity");
    entity.setFocus();
    // Typed but not left: the field still holds focus, so nothing has been written yet.
    QTest::keyClicks(&entity, "Smith Trust");
    // Another property is bound while the name is still being typed.
    pl::TCalculatorData other { fs::path() };
    // Binding another property must commit the pending text to the property it was typed for, not
    // to the new one.
    frame->SetData(&other);
    EXPECT_EQ(details().PurchasingEntity(), "Smith Trust");
    EXPECT_EQ(other.DemographicData().PropertyDetails().PurchasingEntity(), "");
    // The other property is local to this test, so the frame is unbound before it goes out of
    // scope.
    frame->SetData(nullptr);
}

TEST_F(DetailsPage, PicturesAreScaledStoredAsJpegAndDeletedAfterAsking)
{
    const std::string png = folder.root() + "big.png";
    // A 1280 by 960 picture, stored below as 640 by 480, half of each side with the same 4:3
    // shape.
    QImage big(1280, 960, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    ASSERT_TRUE(big.save(QString::fromStdString(png)));
    // An empty file and a text file with a picture extension each raise one message naming the
    // file, and neither is stored.
    folder.write("empty.png", "");
    folder.write("text.jpg", "not a picture");
    QListWidget& thumbnails = find<QListWidget>("PictureList1");
    // The thumbnail list stays hidden while the property has no pictures.
    EXPECT_FALSE(thumbnails.isVisible());

    // The same big.png is added twice, so it yields two stored copies under different names.
    static_cast<pl::ui::TDetailsPictures&>(find<QWidget>("DetailsPictures"))
        .AddPictures({ png, folder.root() + "empty.png", folder.root() + "text.jpg", png });

    const std::vector<std::string> stored = folder.files("images/{P}");
    ASSERT_EQ(stored.size(), 2u) << "two pictures in the same millisecond get two names";
    for (const std::string& name : stored) {
        QImageReader reader(QString::fromStdString(folder.root() + "images/{P}/" + name));
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), QSize(640, 480));
    }
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_NE(prompts.shown[0].text.find("empty.png"), std::string::npos);
    EXPECT_NE(prompts.shown[1].text.find("text.jpg"), std::string::npos);
    EXPECT_TRUE(thumbnails.isVisible());
    EXPECT_EQ(thumbnails.count(), 2);

    // Two Yes answers for two Delete presses; after the first picture goes, the second press
    // removes the one left and the list hides again.
    prompts.confirmAnswers = { true, true };
    thumbnails.setCurrentRow(0);
    QTest::keyClick(&thumbnails, Qt::Key_Delete);
    QTest::keyClick(&thumbnails, Qt::Key_Delete);
    EXPECT_EQ(prompts.shown.back().text, "Do you want to delete the selected image?");
    EXPECT_TRUE(folder.files("images/{P}").empty());
    EXPECT_FALSE(thumbnails.isVisible());
}

TEST_F(DetailsPage, DocumentsAreCopiedInOpenedUnlessRunnableAndDeleted)
{
    // Two files named lease.pdf in different folders, told apart by their contents.
    folder.write("in/lease.pdf", "%PDF-1.4 first");
    folder.write("in2/lease.pdf", "%PDF-1.4 second");
    folder.write("in/setup.sh", "echo hi");
    auto& documents = static_cast<pl::ui::TDetailsDocuments&>(find<QWidget>("DetailsDocuments"));
    documents.AddDocuments({ folder.root() + "in/lease.pdf", folder.root() + "in/setup.sh" });
    QListWidget& list = find<QListWidget>("lvDocuments");
    ASSERT_EQ(list.count(), 2);
    // The list shows only the file name, not the path it came from.
    EXPECT_EQ(list.item(0)->text(), "lease.pdf");

    // A document of the same name is replaced only after Yes.
    prompts.confirmAnswers = { false };
    documents.AddDocuments({ folder.root() + "in2/lease.pdf" });
    EXPECT_EQ(folder.read("docs/{P}/lease.pdf"), "%PDF-1.4 first");
    prompts.confirmAnswers = { true };
    documents.AddDocuments({ folder.root() + "in2/lease.pdf" });
    EXPECT_EQ(folder.read("docs/{P}/lease.pdf"), "%PDF-1.4 second");

    // Emitting the signal directly stands in for a double click on the item.
    emit list.itemDoubleClicked(list.item(0));
    ASSERT_EQ(opened.size(), 1u);
    // The desktop is handed a path whose file name is lease.pdf.
    EXPECT_EQ(fs::path(opened[0]).filename(), "lease.pdf");
    emit list.itemDoubleClicked(list.item(1));
    EXPECT_EQ(opened.size(), 1u) << "a script is never handed to the desktop";
    // A script is not opened; instead a message naming it is shown.
    EXPECT_NE(prompts.shown.back().text.find("setup.sh"), std::string::npos);

    // One Delete with everything selected asks once and removes every document and its file.
    list.selectAll();
    prompts.confirmAnswers = { true };
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(prompts.shown.back().text, "Do you want to delete the selected document?");
    EXPECT_TRUE(folder.files("docs/{P}").empty());
    EXPECT_EQ(list.count(), 0);
}

TEST_F(DetailsPage, LookUpsOpenOnlyWebAddressesBuiltFromTheAddress)
{
    // The address is set on the model without ShowData, so the buttons must read it at click time.
    details().Address().SetCity("Perth");
    details().Address().SetPostalCode("1234");
    QTest::mouseClick(&find<QToolButton>("sbPropertyDetailsAddressStats"), Qt::LeftButton);
    QTest::mouseClick(&find<QToolButton>("sbPropertyDetailsAddressMap"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    // Each web address is the service's prefix followed by an encoded form of address parts.
    EXPECT_EQ(opened[0], "https://stats.example/%31%32%33%34");
    EXPECT_EQ(opened[1], "https://maps.example/?q=%50%65%72%74%68%20%31%32%33%34");

    // A prefix that is not a web address opens nothing and shows a message instead.
    mapsPrefix = "file:///etc/";
    QTest::mouseClick(&find<QToolButton>("sbSolicitorMap"), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(prompts.shown.back().text, "Could not start process");
}

TEST_F(DetailsPage, CompanyButtonsEditACopyAndWriteItBackOnce)
{
    int changes = 0;
    // As the property tab does, the page shows the change it hears of.
    property->SetOnDemographicsChange([&](pl::TBaseObject*) {
        ++changes;
        frame->ShowData();
    });
    std::string caption;
    int book = -1;
    // The dialog service gets a caption, a company to edit and a chosen number; returning true
    // means OK.
    services.CompanyDetails = [&](const std::string& title, pl::TCompany& company, int chosen) {
        caption = title;
        book = chosen;
        company.SetCompanyName("Lend Co");
        company.Contact().SetEmail("a@lend.example");
        return true;
    };
    QTest::mouseClick(&find<QToolButton>("sbEquityFinancier"), Qt::LeftButton);
    EXPECT_EQ(caption, "Equity Financier");
    EXPECT_EQ(book, 2);
    EXPECT_EQ(property->DemographicData().EquityFinancier().CompanyName(), "Lend Co");
    // Accepting the dialog raises exactly one change notification.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(find<QPlainTextEdit>("reEquityFinancier").toPlainText().contains("Lend Co"));

    // A cancelled dialog leaves its copy, which goes back unchanged.
    property->DemographicData().ManagingAgent().SetCompanyName("Kept Realty");
    // This dialog changes nothing and reports cancel.
    services.CompanyDetails = [&](const std::string& title, pl::TCompany&, int chosen) {
        caption = title;
        book = chosen;
        return false;
    };
    QTest::mouseClick(&find<QToolButton>("sbManagingAgent"), Qt::LeftButton);
    EXPECT_EQ(caption, "Real Estate Managing Agent");
    EXPECT_EQ(book, 0);
    // The name set before the click survives, because the unchanged copy is written back.
    EXPECT_EQ(property->DemographicData().ManagingAgent().CompanyName(), "Kept Realty");
}

} // namespace
