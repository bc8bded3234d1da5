// Every label, field, grid cell and heading of the property pages and the Home tab reads
// whole: on a screen of the size the program is built as (PL_FIT_WIDTH x PL_FIT_HEIGHT,
// one program for each size the program fits, as the screen is chosen when the
// application object is made), with a one- and a three-letter currency symbol and with
// weekly and monthly figures, no text is wider than the room it is given.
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

#include <gtest/gtest.h>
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

    pl::test::ProgramFolder folder;
    pl::test::ScriptedPrompts prompts;
    std::string sample;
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
    const QSize screen(PL_FIT_WIDTH, PL_FIT_HEIGHT);
    for (const TFitCase* cased : { &kCases[0], &kCases[3] }) {
        const TFitCase& fit = *cased;
        folder.write("data/20200101000000.xml", portfolio(fit.DisplayCurrency));
        TFormPlensMain window(folder.path(), &prompts);
        window.resize(screen);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        child<QTabWidget>(window, "pcBase").setCurrentIndex(1);
        QApplication::processEvents();
        const std::string at = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + " " + fit.Name;
        for (const char* command : kDialogCommands) {
            QAction* action = window.findChild<QAction*>(QLatin1String(command));
            ASSERT_NE(action, nullptr) << command;
            bool seen = false;
            pl::test::whenShown<QDialog>([&](QDialog& dialog) {
                seen = true;
                QApplication::processEvents();
                const std::string where = at + " " + command + " (" + dialog.objectName().toStdString() + ")";
                // A dialog larger than the screen cuts whatever lies beyond its edge.
                EXPECT_LE(dialog.frameGeometry().width(), screen.width()) << where;
                EXPECT_LE(dialog.frameGeometry().height(), screen.height()) << where;
                pl::test::ExpectNothingCutOnEveryTab(where, dialog);
                if (&fit == &kCases[0])
                    pl::test::screenshot(dialog, command, pl::test::TShotName::WithScreenSize);
                dialog.reject();
            });
            action->trigger();
            for (int wait = 0; !seen && wait < 150; ++wait)
                QTest::qWait(20);
            EXPECT_TRUE(seen) << at << " " << command << " showed no dialog";
            for (QWidget* left : QApplication::topLevelWidgets())
                if (left != &window && left->isVisible())
                    left->close();
        }
    }
}

TEST_F(TextFit, NothingIsCutOnTheWholeScreen)
{
    for (const TFitCase& fit : kCases)
        checkEveryPage(QSize(PL_FIT_WIDTH, PL_FIT_HEIGHT), fit);
}

} // namespace
