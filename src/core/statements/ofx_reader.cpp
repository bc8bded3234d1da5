/*
 * Reads bank and card statements from OFX files in two passes over the same file. ScanOfx walks
 * the text itself, SGML or XML, and checks that elements nest and close. For each transaction in a
 * bank or card statement it notes the line it starts on and its posted date, and it fails with a
 * line number. ReadOfx then lets libofx parse the file and collects its non-investment
 * transactions in callback order. It pairs them with the marks by position, fails when the counts
 * differ, and takes each line number and date from the marks.
 */
#include "core/statements/ofx_reader.h"

#include "core/statements/statement_text.h"

#include <algorithm>
#include <cmath>
#include <libofx/libofx.h>
#include <mutex>

namespace pl {

namespace {

// An aggregate that is open, and the line it was opened on.
struct TOpenAggregate {
    std::string Name;
    int Line = 0;
};

// open holds the chain of enclosing aggregates; any INVSTMTRS in it excludes the transaction even
// under a STMTRS, as collectTransaction skips investment transactions, so both passes count the
// same transactions.
bool insideStatement(const std::vector<TOpenAggregate>& open)
{
    // A bank or card statement's transaction list, never an investment one's.
    bool statement = false;
    for (const TOpenAggregate& aggregate : open) {
        if (aggregate.Name == "INVSTMTRS")
            return false;
        if (aggregate.Name == "STMTRS" || aggregate.Name == "CCSTMTRS")
            statement = true;
    }
    return statement;
}

} // namespace

Result<std::vector<TOfxTransactionMark>> ScanOfx(std::string_view text)
{
    using TMarks = std::vector<TOfxTransactionMark>;
    const auto fail = [](int line, const std::string& reason) {
        return Result<TMarks>::failure("line " + std::to_string(line) + ": " + reason);
    };
    text = StripByteOrderMark(text);
    const size_t body = text.find("<OFX>");
    if (body == std::string_view::npos)
        return Result<TMarks>::failure("line 1: the file is not OFX (it has no <OFX> element)");
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(body), '\n'));

    TMarks marks;
    std::vector<TOpenAggregate> open;
    // The transaction being read, when inside one.
    bool inTransaction = false;
    bool hasDate = false;
    bool hasAmount = false;
    TOfxTransactionMark mark;
    size_t i = body;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (c != '<') {
            // Leaf values are consumed together with their tag below, so any non-blank text met
            // here lies between elements.
            if (c != ' ' && c != '\t' && c != '\r' && !open.empty())
                return fail(line, "text outside an element");
            if (open.empty() && c != ' ' && c != '\t' && c != '\r')
                return fail(line, "text after the closing </OFX>");
            ++i;
            continue;
        }
        const size_t close = text.find('>', i);
        if (close == std::string_view::npos)
            return fail(line, "a tag is not closed with \">\"");
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (tag.find('\n') != std::string_view::npos || tag.empty())
            return fail(line, "a tag is broken");
        i = close + 1;
        // Processing instructions and declarations, such as an XML prolog, are passed over.
        if (tag.front() == '?' || tag.front() == '!')
            continue;
        if (tag.front() == '/') {
            const std::string name(tag.substr(1));
            const auto found
                = std::find_if(open.rbegin(), open.rend(), [&](const TOpenAggregate& a) { return a.Name == name; });
            if (found == open.rend())
                return fail(line, "</" + name + "> closes nothing that is open");
            // Only the innermost open aggregate may be closed; leaves that have a value never
            // enter open, so SGML leaves without end tags do not disturb this check.
            if (found != open.rbegin())
                return fail(line,
                    "</" + name + "> closes <" + open.back().Name + ">, opened on line "
                        + std::to_string(open.back().Line));
            // A transaction is marked only once it is complete; a missing date or amount is
            // reported at the line where its STMTTRN opened.
            if (name == "STMTTRN" && inTransaction) {
                if (!hasDate)
                    return fail(mark.Line, "the transaction has no posted date (DTPOSTED)");
                if (!hasAmount)
                    return fail(mark.Line, "the transaction has no amount (TRNAMT)");
                marks.push_back(mark);
                inTransaction = false;
            }
            open.pop_back();
            // Closing the outermost element ends the scan and returns the marks.
            if (open.empty()) {
                // Nothing but blanks may follow the closing </OFX>.
                if (!TrimBlanks(text.substr(i)).empty())
                    return fail(line, "text after the closing </OFX>");
                return marks;
            }
            continue;
        }
        const std::string name(tag);
        if (name.find_first_of(" \t/") != std::string::npos)
            return fail(line, "<" + name + "> is not an element name");
        // A leaf holds its value up to the next tag; an aggregate holds only elements.
        size_t valueEnd = text.find('<', i);
        if (valueEnd == std::string_view::npos)
            valueEnd = text.size();
        const std::string_view value = TrimBlanks(text.substr(i, valueEnd - i));
        if (value.empty()) {
            if (open.empty() && name != "OFX")
                return fail(line, "<" + name + "> is outside <OFX>");
            open.push_back({ name, line });
            // mark starts at the opening line with a zero date, which DTPOSTED fills in below.
            if (name == "STMTTRN" && insideStatement(open)) {
                inTransaction = true;
                hasDate = hasAmount = false;
                mark = { line, 0 };
            }
            continue;
        }
        if (value.find('\n') != std::string_view::npos)
            return fail(line, "the value of <" + name + "> runs over several lines");
        // Only direct children of the transaction are read, so a DTPOSTED nested deeper is not
        // taken.
        if (inTransaction && open.back().Name == "STMTTRN") {
            if (name == "DTPOSTED") {
                // Only the first eight characters, YYYYMMDD, are read, so any time and time zone
                // that follow are ignored.
                if (value.size() < 8 || !tryParseStatementDate(value.substr(0, 8), TDateOrder::YMD, mark.Date))
                    return fail(line, "\"" + std::string(value) + "\" is not a date");
                hasDate = true;
            } else if (name == "TRNAMT") {
                Currency amount;
                // Any comma makes comma the decimal separator, so -12,50 is read with ',' and
                // -12.50 with '.'.
                const char decimal = value.find(',') != std::string_view::npos ? ',' : '.';
                if (!tryParseStatementAmount(value, decimal, amount))
                    return fail(line, "\"" + std::string(value) + "\" is not an amount");
                hasAmount = true;
            }
        }
        // value holds no line break, but the blanks after it up to the next tag may, so line is
        // advanced past them.
        line += static_cast<int>(
            std::count(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(valueEnd), '\n'));
        i = valueEnd;
        // An XML file closes the leaf at once.
        const std::string closing = "</" + name + ">";
        // An XML leaf's end tag directly after its value is passed over, so XML and SGML leaves
        // are both accepted.
        if (text.substr(i, closing.size()) == closing)
            i += closing.size();
    }
    // The text ran out before </OFX>: the innermost unclosed element is reported at the line where
    // it opened.
    if (!open.empty())
        return fail(open.back().Line, "<" + open.back().Name + "> is not closed");
    return fail(line, "the file ends before </OFX>");
}

namespace {

struct TOfxCollector {
    std::vector<TStatementLine> Lines;
};

// Called by libofx for each transaction, and it returns 0 in every case. Investment transactions
// are skipped so that the collected lines correspond one to one with ScanOfx's marks.
int collectTransaction(const OfxTransactionData data, void* target)
{
    auto& collector = *static_cast<TOfxCollector*>(target);
    if (data.account_ptr && data.account_ptr->account_type_valid
        && data.account_ptr->account_type == OfxAccountData::OFX_INVESTMENT)
        return 0;
    if (data.invtransactiontype_valid)
        return 0;
    TStatementLine line;
    if (data.amount_valid)
        line.Amount = Currency::round4(static_cast<long double>(data.amount));
    if (data.fi_id_valid)
        line.BankID = data.fi_id;
    if (data.account_id_valid)
        line.Account = data.account_id;
    const std::string name = data.name_valid ? std::string(TrimBlanks(data.name)) : std::string();
    const std::string memo = data.memo_valid ? std::string(TrimBlanks(data.memo)) : std::string();
    // name "SHOP" with memo "Card payment" gives "SHOP (Card payment)"; an equal or empty memo
    // gives just the name, and an empty name gives the memo.
    line.Description = name.empty() ? memo : memo.empty() || memo == name ? name : name + " (" + memo + ")";
    collector.Lines.push_back(std::move(line));
    return 0;
}

} // namespace

Result<TStatement> ReadOfx(const std::string& fileName)
{
    const Result<std::string> text = ReadStatementFile(fileName);
    if (!text)
        return Result<TStatement>::failure(text.error());
    const auto marks = ScanOfx(text.value());
    if (!marks)
        return Result<TStatement>::failure(marks.error());

    // The library keeps its message switches in globals: one reading at a time.
    static std::mutex libraryTurn;
    const std::lock_guard turn(libraryTurn);
    // Every message flag is set to 0 before parsing, which turns the library's messages off; the
    // lock keeps these shared settings from being changed during another read.
    for (int* flag : { &ofx_PARSER_msg, &ofx_DEBUG_msg, &ofx_DEBUG1_msg, &ofx_DEBUG2_msg, &ofx_DEBUG3_msg,
             &ofx_DEBUG4_msg, &ofx_DEBUG5_msg, &ofx_STATUS_msg, &ofx_INFO_msg, &ofx_WARNING_msg, &ofx_ERROR_msg })
        *flag = 0;
    TOfxCollector collector;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, collectTransaction, &collector);
    const int status = libofx_proc_file(context, fileName.c_str(), OFX);
    // The context is freed before status is checked, so it is released on failure too.
    libofx_free_context(context);
    // Positional pairing needs equal counts; when the two passes disagree on which transactions
    // exist, the read fails rather than attach lines and dates to the wrong transactions.
    if (status != 0 || collector.Lines.size() != marks.value().size())
        return Result<TStatement>::failure("the file could not be read as OFX");
    TStatement statement;
    statement.Lines = std::move(collector.Lines);
    // Line numbers and dates come from ScanOfx, so each date is the YYYYMMDD part of DTPOSTED as
    // the scanner read it.
    for (size_t k = 0; k < statement.Lines.size(); ++k) {
        statement.Lines[k].SourceLine = marks.value()[k].Line;
        statement.Lines[k].Date = marks.value()[k].Date;
    }
    return statement;
}

} // namespace pl
