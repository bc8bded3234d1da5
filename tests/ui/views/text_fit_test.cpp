// Every label, field, grid cell and heading of the property pages and the Home tab reads
// whole: on a screen of the size the program is built as (PL_FIT_WIDTH x PL_FIT_HEIGHT,
// one program for each size the program fits, as the screen is chosen when the
// application object is made), with a one- and a three-letter currency symbol and with
// weekly and monthly figures, no text is wider than the room it is given.
#include "core/calc/loan_schedule.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/text_fit.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/shell/main_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>

namespace {

using pl::test::child;
using pl::ui::TCalculatorFrame;
using pl::ui::TFormPlensMain;
using pl::ui::TPortfolioFrame;

const char* const kCurrencies = R"(<root>
    <Currencies>
        <Currency0><CurrID value="{NZ}"/><CurrCountry value="New Zealand"/><CurrSymbol value="NZ$"/><CurrRate value="1.08"/></Currency0>
    </Currencies>
</root>)";

struct TFitCase {
    const char* Name;
    // The portfolio's display currency: none ("$") or "{NZ}" ("NZ$" at 1.08).
    const char* DisplayCurrency;
    const char* Period;
};

// clang-format off
const TFitCase kCases[] = {
    { "$ weekly",    "",     "Weekly" },
    { "$ monthly",   "",     "Monthly" },
    { "NZ$ weekly",  "{NZ}", "Weekly" },
    { "NZ$ monthly", "{NZ}", "Monthly" },
};
// clang-format on

class TextFit : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A file of this process's own: the test programs run side by side.
        const QString config
            = QDir::temp().filePath(QStringLiteral("pl-text-fit-%1.json").arg(QCoreApplication::applicationPid()));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral(R"({"screens": [{"name": "fit", "x": 0, "y": 0, "width": %1, "height": %2,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(PL_FIT_WIDTH)
                       .arg(PL_FIT_HEIGHT)
                       .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
        pl::test::ensureApplication();
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(PL_FIT_WIDTH, PL_FIT_HEIGHT));
    }

    void SetUp() override
    {
        folder.write("conf/Currency.xml", kCurrencies);
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
        sample = pl::test::readFile(std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml");
    }

    // The sample portfolio shown in displayCurrency, with a third property holding the
    // longest values: a copy of the first with a long title and large amounts.
    std::string portfolio(const std::string& displayCurrency) const
    {
        std::string xml = std::regex_replace(sample, std::regex(R"(<DisplayCurrencyID value="")"),
            "<DisplayCurrencyID value=\"" + displayCurrency + "\"");
        const size_t begin = xml.find("    <P000 ");
        const size_t end = xml.find("</P000>") + 8;
        std::string longest = xml.substr(begin, end - begin);
        longest = std::regex_replace(longest, std::regex("P000"), "P002");
        longest = std::regex_replace(longest, std::regex("000000000010"), "000000000030");
        longest = std::regex_replace(longest, std::regex(R"(<Title value="14 Example Street[^"]*")"),
            "<Title value=\"" + std::string(13, 'W') + std::string(117, 'x') + "\"");
        // clang-format off
        const std::pair<const char*, const char*> amounts[] = {
            { "PCPurchasePrice", "9999999.99" }, { "PCEstMarketValue", "9999999.99" },
            { "CCLegalCosts", "99999.99" },      { "CCStampDuty", "999999.99" },
            { "RentWeeklyRent", "99999.99" },    { "OCInsurancePremiums", "99999.99" },
        };
        // clang-format on
        for (const auto& [name, value] : amounts)
            longest = std::regex_replace(longest, std::regex(std::string("<") + name + R"( value="[^"]*")"),
                std::string("<") + name + " value=\"" + value + "\"");
        // A depreciation schedule of a capital work and a plant item.
        longest.insert(longest.find("</P002>"), R"(<TaxDetails>
            <OwnerShare value="100"/>
            <CapitalWorks><Works0><Description value="Kitchen, bathroom and laundry renovation"/>
                <Cost value="999999.99"/><Started value="45121"/><Completed value="45200"/></Works0></CapitalWorks>
            <Plant><Item0><Description value="Ducted reverse-cycle air conditioning"/><Cost value="99999.99"/>
                <Acquired value="45121"/><EffectiveLife value="10"/><Method value="0"/></Item0></Plant>
        </TaxDetails>
    )");
        return xml.insert(xml.find("</P001>") + 8, longest);
    }

    // Shows the Home tab and every page of every property of the sample at screen for
    // one case.
    void checkEveryPage(const QSize& screen, const TFitCase& fit)
    {
        folder.write("data/20200101000000.xml", portfolio(fit.DisplayCurrency));
        TFormPlensMain window(folder.path(), &prompts);
        window.resize(screen);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const std::string at = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + " " + fit.Name;
        // A window larger than the screen cuts whatever lies beyond the screen's edge.
        EXPECT_LE(window.width(), screen.width()) << at;
        EXPECT_LE(window.height(), screen.height()) << at;
        auto& period = child<QComboBox>(window, "cbDivMode");
        period.setCurrentIndex(period.findText(QString::fromLatin1(fit.Period)));
        emit period.activated(period.currentIndex());
        QApplication::processEvents();

        auto& base = child<QTabWidget>(window, "pcBase");
        base.setCurrentIndex(0);
        QApplication::processEvents();
        pl::test::ExpectNothingCutOnEveryTab(at + " Home", *base.widget(0));
        base.setCurrentIndex(1);
        QApplication::processEvents();
        auto& frame = *qobject_cast<TPortfolioFrame*>(base.widget(1));
        const char* const pageNames[] = { "Details", "Budget", "Actual", "History", "Projection" };
        for (int property = 0; property < frame.ShownTitles().size(); ++property) {
            frame.SetCurrentIndex(property);
            QApplication::processEvents();
            const std::string shown = at + " property " + std::to_string(property);
            pl::test::ExpectComboWhole(shown, child<QComboBox>(frame, "cbSelectProperty"));
            for (int page = TCalculatorFrame::Details; page <= TCalculatorFrame::Projection; ++page) {
                frame.Calculator().SetCurrentPage(page);
                QApplication::processEvents();
                const std::string box = std::string("ts") + pageNames[page];
                pl::test::ExpectNothingCutOnEveryTab(
                    shown + " " + pageNames[page], *child<QScrollArea>(frame, box.c_str()).widget());
            }
        }
    }

    // The main window on the portfolio of fit, shown at the size of the screen.
    TFormPlensMain& openWindow(const TFitCase& fit)
    {
        m_window.reset();
        folder.write("data/20200101000000.xml", portfolio(fit.DisplayCurrency));
        m_window = std::make_unique<TFormPlensMain>(folder.path(), &prompts);
        m_window->resize(screen());
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    static QSize screen() { return { PL_FIT_WIDTH, PL_FIT_HEIGHT }; }

    // Runs open, which shows a dialog in its own event loop, fails on any text cut in
    // that dialog (on each of its tabs) or on the dialog reaching past the screen, takes
    // its picture (named after the case and name), and closes it.
    void checkDialog(QWidget& window, const TFitCase& fit, const char* name, const std::function<void()>& open)
    {
        const std::string at
            = std::to_string(screen().width()) + "x" + std::to_string(screen().height()) + " " + fit.Name + " " + name;
        bool seen = false;
        pl::test::whenShown<QDialog>([&](QDialog& dialog) {
            seen = true;
            QApplication::processEvents();
            const std::string where = at + " (" + dialog.objectName().toStdString() + ")";
            // A dialog larger than the screen cuts whatever lies beyond its edge.
            EXPECT_LE(dialog.frameGeometry().width(), screen().width()) << where;
            EXPECT_LE(dialog.frameGeometry().height(), screen().height()) << where;
            pl::test::ExpectNothingCutOnEveryTab(where, dialog);
            std::string shot;
            for (const char letter : std::string(fit.Name) + "-" + name)
                shot += letter == '$'                                  ? "D"
                    : std::isalnum(static_cast<unsigned char>(letter)) ? std::string(1, letter)
                                                                       : "-";
            pl::test::screenshot(dialog, shot.c_str(), pl::test::TShotName::WithScreenSize);
            dialog.reject();
        });
        open();
        for (int wait = 0; !seen && wait < 150; ++wait)
            QTest::qWait(20);
        EXPECT_TRUE(seen) << at << " showed no dialog";
        for (QWidget* left : QApplication::topLevelWidgets())
            if (left != &window && left->isVisible())
                left->close();
        QApplication::processEvents();
    }

    pl::test::ProgramFolder folder;
    pl::test::ScriptedPrompts prompts;
    std::string sample;
    std::unique_ptr<TFormPlensMain> m_window;
};

// The dialogs of the menus, each opened by its command on the sample portfolio.
// clang-format off
const char* const kDialogCommands[] = {
    "actNewProperty", "actNewPropDefaults", "actNewPropGlobalSettings", "actPreferences",
    "actLoanRepayments", "actWeeklyRent", "actPercentage", "act11Second", "act11SecondMarkII",
    "actRollOver", "actTables", "actExchangeRates", "actPortfolioProperties", "actTaxBenefit", "actTaxTime",
};
// clang-format on

TEST_F(TextFit, NothingIsCutInTheDialogs)
{
    for (const TFitCase* fit : { &kCases[0], &kCases[3] }) {
        TFormPlensMain& window = openWindow(*fit);
        child<QTabWidget>(window, "pcBase").setCurrentIndex(1);
        QApplication::processEvents();
        for (const char* command : kDialogCommands) {
            QAction* action = window.findChild<QAction*>(QLatin1String(command));
            ASSERT_NE(action, nullptr) << command;
            checkDialog(window, *fit, command, [action] { action->trigger(); });
        }
    }
}

// The dialogs the property tab opens itself: the journal of an Actual field, the loan
// schedules (main and equity loan) and the depreciation schedule of the property menu,
// "Sell now" and the contact dialogs of the Details page, for every property of the
// sample and the one holding the longest values.
TEST_F(TextFit, NothingIsCutInThePropertyDialogs)
{
    // The shipped tables: "Sell now" works out the tax of the sale.
    folder.write("conf/Tables.xml", pl::test::readFile(std::string(PL_SHIPPED_DIR) + "/conf/Tables.xml"));
    for (const TFitCase* fit : { &kCases[0], &kCases[3] }) {
        TFormPlensMain& window = openWindow(*fit);
        child<QTabWidget>(window, "pcBase").setCurrentIndex(1);
        QApplication::processEvents();
        auto& frame = *qobject_cast<TPortfolioFrame*>(child<QTabWidget>(window, "pcBase").widget(1));
        for (int property = 0; property < frame.ShownTitles().size(); ++property) {
            frame.SetCurrentIndex(property);
            QApplication::processEvents();
            const std::string of = "property " + std::to_string(property)
                + (frame.ShownTitles()[property].startsWith(QStringLiteral("WWW")) ? " longest " : " ");
            const auto onPage = [&](int page, const char* name, const std::function<void(QWidget&)>& click) {
                return [&frame, page, name, click] {
                    frame.Calculator().SetCurrentPage(page);
                    QApplication::processEvents();
                    click(child<QWidget>(frame, name));
                };
            };
            const auto clickButton = [](QWidget& button) { QTest::mouseClick(&button, Qt::LeftButton); };
            checkDialog(window, *fit, (of + "journal").c_str(), [&frame] {
                frame.Calculator().SetCurrentPage(TCalculatorFrame::Actual);
                QApplication::processEvents();
                child<QAction>(frame, "editPropertyIncomeRentButton").trigger();
            });
            checkDialog(
                window, *fit, (of + "sell now").c_str(), onPage(TCalculatorFrame::Actual, "btnSellNow", clickButton));
            checkDialog(window, *fit, (of + "loan schedule").c_str(),
                [&frame] { frame.Calculator().ShowLoanSchedule(pl::slMain); });
            checkDialog(window, *fit, (of + "equity loan schedule").c_str(),
                [&frame] { frame.Calculator().ShowLoanSchedule(pl::slEquity); });
            checkDialog(window, *fit, (of + "depreciation").c_str(), [&frame] {
                // The property menu's command, as the menu offers it.
                pl::test::whenShown<QMenu>([](QMenu& menu) {
                    QAction* schedule = menu.findChild<QAction*>(QStringLiteral("actDepreciationSchedule"));
                    ASSERT_NE(schedule, nullptr);
                    schedule->trigger();
                    menu.close();
                });
                emit frame.propertyMenuRequested(frame.mapToGlobal(QPoint(10, 10)));
            });
            for (const char* button : { "sbPropertyDetailsAddress", "sbTenantName", "sbSellingAgent" })
                checkDialog(
                    window, *fit, (of + button).c_str(), onPage(TCalculatorFrame::Details, button, clickButton));
        }
    }
}

TEST_F(TextFit, NothingIsCutOnTheWholeScreen)
{
    for (const TFitCase& fit : kCases)
        checkEveryPage(QSize(PL_FIT_WIDTH, PL_FIT_HEIGHT), fit);
}

} // namespace
