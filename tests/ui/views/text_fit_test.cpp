// Every label, field, grid cell and heading of the property pages and the Home tab reads
// whole: on a screen of the size the program is built as (PL_FIT_WIDTH x PL_FIT_HEIGHT,
// one program for each size the program fits, as the screen is chosen when the
// application object is made), with a one- and a three-letter currency symbol and with
// weekly and monthly figures, no text is wider than the room it is given.
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/tab_walk.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"

#include <QComboBox>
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

// Where a text is cut: the widget (object name and class), what it shows and the room
// it has against the room it needs.
class CutTexts {
public:
    explicit CutTexts(std::string where)
        : m_where(std::move(where))
    {
    }
    // Fails when text in font needs more than room pixels. Nothing passes for being
    // shortened with "…": a title the program shortens on purpose (the property
    // selector's) is shortened to fit, and an amount or a label never is.
    void check(const QWidget& widget, const QString& part, const QString& text, const QFont& font, int room)
    {
        if (text.trimmed().isEmpty())
            return;
        const int needed = QFontMetrics(font).horizontalAdvance(text);
        if (needed <= room)
            return;
        ADD_FAILURE() << m_where << ": " << widget.objectName().toStdString() << " ("
                      << widget.metaObject()->className() << ")" << part.toStdString() << " \"" << text.toStdString()
                      << "\" needs " << needed << " px, has " << room;
    }
    // Each word of a wrapping text must fit on a line of its own.
    void checkWords(const QWidget& widget, const QString& text, const QFont& font, int room)
    {
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            check(widget, {}, word, font, room);
    }

private:
    std::string m_where;
};

void checkLabel(CutTexts& cuts, const QLabel& label)
{
    if (!label.pixmap().isNull() || label.text().isEmpty())
        return;
    const QString text = Qt::mightBeRichText(label.text()) || label.textFormat() == Qt::RichText
        ? QTextDocumentFragment::fromHtml(label.text()).toPlainText()
        : QString(label.text()).remove(QLatin1Char('&'));
    const int room = label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (label.wordWrap())
            cuts.checkWords(label, line, label.font(), room);
        else
            cuts.check(label, {}, line, label.font(), room);
    }
}

void checkLineEdit(CutTexts& cuts, const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    room = room.marginsRemoved(edit.textMargins());
    // The buttons inside the field (a calculator's) take their room from the text.
    for (const QToolButton* button : edit.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisible())
            room.setRight(std::min(room.right(), button->geometry().left() - 1));
    // The field keeps a margin of two pixels on each side of its text.
    cuts.check(edit, {}, edit.text(), edit.font(), room.width() - 4);
}

void checkCombo(CutTexts& cuts, const QComboBox& combo)
{
    if (combo.isEditable())
        return;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = combo.hasFrame();
    const QRect room
        = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    cuts.check(combo, {}, combo.currentText(), combo.font(), room.width() - 4);
}

// A read-only text box (a contact's summary): each word of a wrapping box, each line of
// one that does not wrap, against the width of its page.
void checkTextBox(CutTexts& cuts, const QPlainTextEdit& box)
{
    if (!box.isReadOnly())
        return;
    const int room = box.viewport()->width() - 2 * static_cast<int>(box.document()->documentMargin());
    for (const QString& line : box.toPlainText().split(QLatin1Char('\n'))) {
        if (box.lineWrapMode() != QPlainTextEdit::NoWrap)
            cuts.checkWords(box, line, box.font(), room);
        else
            cuts.check(box, {}, line, box.font(), room);
    }
}

// The cells and headings of a table: each cell against its column (or the columns it
// spans), less the view's margins; a column past the right edge of a view that cannot
// scroll is cut too.
void checkTable(CutTexts& cuts, const QTableView& table)
{
    const QAbstractItemModel* model = table.model();
    if (!model)
        return;
    // The view draws a cell's text inside a focus margin on each side, and elides a text
    // that runs even a fraction of a pixel over its room: the rounded advance gets a pixel
    // more.
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const int rounding = 1;
    const bool scrolls = table.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (table.isRowHidden(row))
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (table.isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QFont font = qvariant_cast<QFont>(index.data(Qt::FontRole)).resolve(table.font());
            int width = 0;
            for (int c = column; c < column + std::max(table.columnSpan(row, column), 1); ++c)
                width += table.columnWidth(c);
            const QString part = QStringLiteral(" cell %1,%2").arg(row).arg(column);
            if (!scrolls && table.columnViewportPosition(column) + width > table.viewport()->width() + 1)
                width = table.viewport()->width() - table.columnViewportPosition(column);
            if (table.wordWrap())
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    cuts.check(table, part, word, font, width - 2 * margin - rounding);
            else
                for (const QString& line : text.split(QLatin1Char('\n')))
                    cuts.check(table, part, line, font, width - 2 * margin - rounding);
        }
    }
    const QHeaderView* header = table.horizontalHeader();
    if (!header->isVisible())
        return;
    const int headerMargin = table.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString text = model->headerData(column, Qt::Horizontal).toString();
        for (const QString& line : text.split(QLatin1Char('\n')))
            cuts.check(table, QStringLiteral(" heading %1").arg(column), line, header->font(),
                header->sectionSize(column) - 2 * headerMargin);
    }
}

// Every text root shows now.
void checkShown(const std::string& where, QWidget& root)
{
    CutTexts cuts(where);
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != root.window())
            continue;
        // A combo's own line and a spin box's are read with their owner.
        if (qobject_cast<QComboBox*>(widget->parentWidget()) || qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
            continue;
        if (const auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(cuts, *label);
        else if (const auto* edit = qobject_cast<QLineEdit*>(widget))
            checkLineEdit(cuts, *edit);
        else if (const auto* combo = qobject_cast<QComboBox*>(widget))
            checkCombo(cuts, *combo);
        else if (const auto* table = qobject_cast<QTableView*>(widget))
            checkTable(cuts, *table);
        else if (const auto* box = qobject_cast<QPlainTextEdit*>(widget))
            checkTextBox(cuts, *box);
    }
}

// Checks root with each tab of each shown tab widget inside it in front in turn.
void checkEveryTab(const std::string& where, QWidget& root)
{
    pl::test::withEveryTabInFront(
        root, [](const QTabWidget& tabs) { return tabs.isVisible(); },
        [&](const std::string& state) { checkShown(where + state, root); });
}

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
        checkEveryTab(at + " Home", *base.widget(0));
        base.setCurrentIndex(1);
        QApplication::processEvents();
        auto& frame = *qobject_cast<TPortfolioFrame*>(base.widget(1));
        const char* const pageNames[] = { "Details", "Budget", "Actual", "History", "Projection" };
        for (int property = 0; property < frame.ShownTitles().size(); ++property) {
            frame.SetCurrentIndex(property);
            QApplication::processEvents();
            const std::string shown = at + " property " + std::to_string(property);
            CutTexts selector(shown);
            checkCombo(selector, child<QComboBox>(frame, "cbSelectProperty"));
            for (int page = TCalculatorFrame::Details; page <= TCalculatorFrame::Projection; ++page) {
                frame.Calculator().SetCurrentPage(page);
                QApplication::processEvents();
                const std::string box = std::string("ts") + pageNames[page];
                checkEveryTab(shown + " " + pageNames[page], *child<QScrollArea>(frame, box.c_str()).widget());
            }
        }
    }

    pl::test::ProgramFolder folder;
    pl::test::ScriptedPrompts prompts;
    std::string sample;
};

TEST_F(TextFit, NothingIsCutOnTheWholeScreen)
{
    for (const TFitCase& fit : kCases)
        checkEveryPage(QSize(PL_FIT_WIDTH, PL_FIT_HEIGHT), fit);
}

} // namespace
