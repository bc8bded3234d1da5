// The statement readers: every format read whole, or refused with the line at fault.
#include "core/statements/csv_reader.h"
#include "core/statements/ofx_reader.h"
#include "core/statements/qif_reader.h"
#include "core/statements/statement_files.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

#include "statement_test_values.h"

namespace pl::test {
namespace {

TEST(StatementText, AmountsAndDatesAsBanksWriteThem)
{
    // clang-format off
    struct Case { const char* text; char decimal; bool ok; const char* value; };
    // The decimal separator decides whether comma or point groups; parentheses or a trailing minus
    // make a negative; a leading $ and spaces are dropped; groups must come in threes, so
    // 1,2345.00 and, with a point, 12,50 are refused, as are exponents and a bare trailing point.
    const Case cases[] = {
        { "1,850.00",    '.', true,  "1850" },
        { "1.850,00",    ',', true,  "1850" },
        { "-412,35",     ',', true,  "-412.35" },
        { "(12.50)",     '.', true,  "-12.5" },
        { "12.50-",      '.', true,  "-12.5" },
        { "$ -7.25",     '.', true,  "-7.25" },
        { "\xE2\x82\xAC 3,10", ',', true, "3.1" },
        { "1 234,5",     ',', true,  "1234.5" },
        { "12.5.0",      '.', false, "" },
        { "1,2345.00",   '.', false, "" },
        { "12,345,678",  '.', true,  "12345678" },
        { "1.234.56",    '.', false, "" },
        { "1234,567.00", '.', false, "" },
        { "12,50",       '.', false, "" },
        { "",            '.', false, "" },
        { "-",           '.', false, "" },
        { "1e3",         '.', false, "" },
        { "12.",         '.', false, "" },
        { "abc",         '.', false, "" },
    };
    // clang-format on
    for (const Case& c : cases) {
        Currency value;
        // ASSERT stops at the first wrong verdict, and the value is checked only for accepted
        // text.
        ASSERT_EQ(tryParseStatementAmount(c.text, c.decimal, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, money(c.value)) << c.text;
        }
    }

    // clang-format off
    struct DateCase { const char* text; TDateOrder order; bool ok; int y, m, d; };
    // The order sets the order of the fields and also reads eight digits with no separators; a
    // two-digit year becomes 2026 for 26 and 1999 for 99; impossible days or months, too few or
    // too many fields and a three-digit year are refused.
    const DateCase dates[] = {
        { "05/01/2026", TDateOrder::DMY, true,  2026, 1, 5 },
        { "01/05/2026", TDateOrder::MDY, true,  2026, 1, 5 },
        { "2026-01-05", TDateOrder::YMD, true,  2026, 1, 5 },
        { "20260105",   TDateOrder::YMD, true,  2026, 1, 5 },
        { "05012026",   TDateOrder::DMY, true,  2026, 1, 5 },
        { "5.1.26",     TDateOrder::DMY, true,  2026, 1, 5 },
        { "5.1.99",     TDateOrder::DMY, true,  1999, 1, 5 },
        { "31/02/2026", TDateOrder::DMY, false, 0, 0, 0 },
        { "13/13/2026", TDateOrder::MDY, false, 0, 0, 0 },
        { "2026/1",     TDateOrder::YMD, false, 0, 0, 0 },
        { "1/2/3/4",    TDateOrder::DMY, false, 0, 0, 0 },
        { "05/01/226",  TDateOrder::DMY, false, 0, 0, 0 },
    };
    // clang-format on
    for (const DateCase& c : dates) {
        TDate date = 0;
        ASSERT_EQ(tryParseStatementDate(c.text, c.order, date), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(date, day(c.y, c.m, c.d)) << c.text;
        }
    }
}

TEST(OfxReader, ReadsTheBankSectionAndPassesOverTheInvestments)
{
    // Only the bank transactions are read: four lines, none with a bank ID starting with B, which
    // the test takes as the mark of an investment.
    const auto read = ReadStatement(fixturePath("statements", "bank_and_investment.qfx"), nullptr);
    ASSERT_TRUE(read) << read.error();
    const auto& lines = read.value().Lines;
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].Date, day(2026, 1, 5)); // the written day, whatever the time zone
    EXPECT_EQ(lines[0].Amount, money("1850"));
    EXPECT_EQ(lines[0].BankID, "T0001");
    EXPECT_EQ(lines[0].Description, "HARBOUR REALTY RENT (Unit 4 rent January)");
    // SourceLine is the fixture line where the transaction begins, and import errors quote the
    // same numbers.
    EXPECT_EQ(lines[0].SourceLine, 39);
    EXPECT_EQ(lines[1].Amount, money("-412.35"));
    EXPECT_EQ(lines[1].SourceLine, 47);
    EXPECT_EQ(lines[3].Description, "COFFEE CLUB");
    EXPECT_FALSE(lines[0].Account.empty());
    for (const auto& line : lines)
        EXPECT_NE(line.BankID.substr(0, 1), "B") << "an investment transaction was read";
}

TEST(OfxReader, RefusesABrokenStructureWithItsLine)
{
    const std::string good = readFile(fixturePath("statements", "bank_and_investment.qfx"));
    // Each case edits a fresh copy of the good file once; a target that is not found fails the
    // test.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // clang-format off
    struct Case { std::string text; const char* reason; };
    // Bad amounts and dates point at the field's own line, a missing amount at the transaction
    // start (47), and a missing close at the line where the list opened; a file cut short names
    // the line of the OFX start, and text after the close is refused.
    const Case cases[] = {
        { replaced("<TRNAMT>-412.35", "<TRNAMT>-41x.35"), "line 50: \"-41x.35\" is not an amount" },
        { replaced("<DTPOSTED>20260112", "<DTPOSTED>20261312"), "line 49: \"20261312\" is not a date" },
        { replaced("<TRNAMT>-412.35\n", ""), "line 47: the transaction has no amount" },
        { replaced("</BANKTRANLIST>", ""), "</STMTRS> closes <BANKTRANLIST>, opened on line 36" },
        { replaced("</STMTTRN>\n<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20260112", "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20260112"), "line" },
        { good.substr(0, good.size() - 7), "line 11: <OFX> is not closed" },
        { "OFXHEADER:100\n\nno element at all\n", "line 1: the file is not OFX" },
        { good + "trailing words\n", "text after the closing </OFX>" },
    };
    // clang-format on
    const TempFolder temp;
    for (const Case& c : cases) {
        // ScanOfx judges the text; ReadOfx must then refuse the same text written to a file in
        // binary mode, so the bytes are kept as they are.
        const auto scanned = ScanOfx(c.text);
        ASSERT_FALSE(scanned) << c.reason;
        EXPECT_NE(scanned.error().find(c.reason), std::string::npos) << scanned.error();
        // The reader refuses the same file as a whole.
        const std::string file = temp.file("broken.ofx");
        std::ofstream(file, std::ios::binary) << c.text;
        EXPECT_FALSE(ReadOfx(file));
    }
}

TEST(CsvReader, ReadsADecimalCommaFileWithAByteOrderMark)
{
    // Semicolon separators, a decimal comma and a balance in column 4, with a byte order mark
    // before the header.
    TCsvMapping mapping;
    mapping.Name = "Hausbank";
    mapping.FieldSeparator = ';';
    mapping.DecimalSeparator = ',';
    mapping.BalanceColumn = 4;
    const auto read = ReadStatement(fixturePath("statements", "decimal_comma_bom.csv"), &mapping);
    ASSERT_TRUE(read) << read.error();
    const auto& lines = read.value().Lines;
    ASSERT_EQ(lines.size(), 3U);
    // A quoted field keeps its semicolon as text.
    EXPECT_EQ(lines[0].Description, "Harbour Realty; rent Jan");
    EXPECT_EQ(lines[0].Amount, money("1850"));
    EXPECT_TRUE(lines[0].HasBalance);
    EXPECT_EQ(lines[0].Balance, money("5000"));
    EXPECT_EQ(lines[1].Date, day(2026, 1, 12));
    EXPECT_EQ(lines[1].Amount, money("-412.35"));
    EXPECT_EQ(lines[2].Description, "Strata \"Levy\" Q1");
    EXPECT_EQ(lines[2].Amount, money("-1200.50"));
    EXPECT_EQ(lines[2].SourceLine, 4);

    // Read with a decimal point, the same file is refused at its first amount.
    mapping.DecimalSeparator = '.';
    const auto wrong = ReadStatement(fixturePath("statements", "decimal_comma_bom.csv"), &mapping);
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.error().find("line 2: \"1.850,00\" is not an amount"), std::string::npos) << wrong.error();
}

TEST(CsvReader, DebitAndCreditColumnsEncodingsAndFaults)
{
    TCsvMapping mapping;
    mapping.AmountColumn = 0;
    mapping.DebitColumn = 3;
    mapping.CreditColumn = 4;
    const auto read = ReadStatement(fixturePath("statements", "overlap_first.csv"), &mapping);
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read.value().Lines.size(), 4U);
    // A debit reads as negative and a credit as positive.
    EXPECT_EQ(read.value().Lines[0].Amount, money("-300"));
    EXPECT_EQ(read.value().Lines[3].Amount, money("1850"));

    // A Latin-1 file is read as its encoding says.
    TCsvMapping latin;
    // With no header row, the only line is the first record.
    latin.HeaderRows = 0;
    latin.Encoding = "ISO-8859-1";
    // ISO-8859-1 bytes are converted to UTF-8 before the fields are split.
    const auto converted = ReadCsv("05/01/2026,Caf\xE9 M\xFCller,-4.50\n", latin);
    ASSERT_TRUE(converted) << converted.error();
    EXPECT_EQ(converted.value().Lines[0].Description, "Caf\xC3\xA9 M\xC3\xBCller");

    // clang-format off
    struct Case { const char* text; const char* reason; };
    const Case cases[] = {
        { "h\n05/01/2026,Rent,1.00\n06/01/2026,Rent\n",        "line 3: the record has 2 fields" },
        { "h\n05/01/2026,Rent,1.00\n32/01/2026,Rent,1\n",      "line 3: \"32/01/2026\" is not a date" },
        { "h\n05/01/2026,\"Rent,1.00\n",                       "line 2: a quote is not closed" },
        { "h\n05/01/2026,\"Rent\"x,1.00\n",                    "line 2: text follows a closing quote" },
        { "h\n\"05/01/2026\",\"two\nlines\",1\n07/01/2026,x,y\n", "line 4: \"y\" is not an amount" },
        { "h\nCaf\xE9,x,1\n",                                 "line 2: the text is not UTF-8" },
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto refused = ReadCsv(c.text, TCsvMapping());
        ASSERT_FALSE(refused) << c.reason;
        EXPECT_NE(refused.error().find(c.reason), std::string::npos) << refused.error();
    }
    // A debit and a credit on one line cannot both be set.
    const auto both = ReadCsv("d,x,de,cr\n05/01/2026,x,1.00,2.00\n", mapping);
    ASSERT_FALSE(both);
    EXPECT_NE(both.error().find("line 2: the record has both a debit and a credit"), std::string::npos);
}

TEST(QifReader, ReadsSplitsAndAccounts)
{
    // Month first reads 01/05 as 5 January.
    const auto read = ReadStatement(fixturePath("statements", "splits.qif"), nullptr, TDateOrder::MDY);
    ASSERT_TRUE(read) << read.error();
    const auto& lines = read.value().Lines;
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].Account, "Everyday");
    EXPECT_EQ(lines[0].Date, day(2026, 1, 5));
    // The line amount is the net 1,650 of a 1,850 part and a -200 part.
    EXPECT_EQ(lines[0].Amount, money("1650"));
    EXPECT_EQ(lines[0].Description, "Harbour Realty (January statement)");
    ASSERT_EQ(lines[0].Parts.size(), 2U);
    EXPECT_EQ(lines[0].Parts[0].Category, "Rent");
    EXPECT_EQ(lines[0].Parts[0].Amount, money("1850"));
    EXPECT_EQ(lines[0].Parts[1].Memo, "Management");
    EXPECT_EQ(lines[0].Parts[1].Amount, money("-200"));
    EXPECT_EQ(lines[1].Amount, money("-412.35"));
    EXPECT_EQ(lines[1].SourceLine, 16);
}

TEST(QifReader, RefusesAFaultWithItsLine)
{
    // clang-format off
    struct Case { const char* text; const char* reason; };
    const Case cases[] = {
        { "D01/05/2026\nT1\n^\n",                            "line 1: the file does not start with a \"!Type:\" header" },
        { "!Type:Bank\nD01/05/2026\nT1\n",                   "line 2: the transaction does not end with \"^\"" },
        { "!Type:Bank\nD01/05/2026\nT1\n^\nT2\n^\n",         "line 5: the transaction has no date" },
        { "!Type:Bank\nD01/05/2026\nP x\n^\n",               "line 2: the transaction has no amount" },
        { "!Type:Bank\nD13/45/2026\nT1\n^\n",                "line 2: \"13/45/2026\" is not a date" },
        { "!Type:Bank\nD01/05/2026\nT1x\n^\n",               "line 3: \"1x\" is not an amount" },
        { "!Type:Bank\nD01/05/2026\nT10\nSa\n$4\nSb\n$5\n^\n", "line 2: the splits add up to 9.0000, not 10.0000" },
        { "!Type:Bank\nD01/05/2026\nZ1\n^\n",                "line 3: unknown field \"Z\"" },
        { "!Type:Bonds\n",                                   "line 1: unknown section" },
        { "!Type:Bank\nD01/05/2026\n$4\n^\n",                "line 3: a split field \"$\" comes before its \"S\" line" },
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto refused = ReadQif(c.text);
        ASSERT_FALSE(refused) << c.reason;
        EXPECT_NE(refused.error().find(c.reason), std::string::npos) << refused.error();
    }
    // Investment and list sections are passed over.
    const auto mixed
        = ReadQif("!Type:Cat\nNRent\nI\n^\n!Type:Invst\nD1/5/2026\nNBuy\n^\n!Type:Bank\nD1/6/2026\nT2\n^\n");
    ASSERT_TRUE(mixed) << mixed.error();
    EXPECT_EQ(mixed.value().Lines.size(), 1U);
}

} // namespace
} // namespace pl::test
