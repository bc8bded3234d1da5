// The JSON and CSV forms of the figures.
#include "cli/figure_record.h"
#include "cli/json_text.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/reports/report_text.h"

namespace pl::cli {

namespace {

// Four decimals and a "." whatever the locale.
std::string amountText(Currency value)
{
    return value.toString4();
}

// A test with nothing to test has no value (empty in CSV, null in JSON).
std::string testValueText(const TRiskTest& test)
{
    // Only the CSV writer uses the empty result; the JSON writer writes null itself and calls this
    // only for applicable tests.
    return test.Applicable ? amountText(test.Value) : std::string();
}

// Appends JSON text to one buffer. depth counts indentation in steps of two spaces. The callers
// decide where commas go, through next(last) and the first and empty flags, and nothing checks
// that the brackets balance.
class TJsonWriter {
public:
    // Moves the buffer out, so it is meant to be called once, after the document is complete.
    std::string take() { return std::move(m_out); }

    void key(int depth, std::string_view name)
    {
        // Depth 3, for example, gives six spaces before the quoted name.
        m_out.append(static_cast<size_t>(depth) * 2, ' ');
        appendJsonString(m_out, name);
        m_out += ": ";
    }
    void text(std::string_view value) { appendJsonString(m_out, value); }
    // Appends without quoting, so it is for punctuation and for text that is already JSON.
    void raw(std::string_view value) { m_out += value; }
    void indent(int depth) { m_out.append(static_cast<size_t>(depth) * 2, ' '); }
    // Ends a member line: a comma unless it is the last one.
    void next(bool last) { m_out += last ? "\n" : ",\n"; }

    // One member line: "name": value, followed by a comma.
    void textMember(int depth, std::string_view name, std::string_view value)
    {
        key(depth, name);
        text(value);
        // Always ends with a comma, so a text member can never be the last one of an object.
        next(false);
    }
    void recordMember(int depth, std::string_view name, const TFigureRecord& fields, bool last)
    {
        key(depth, name);
        record(depth, fields);
        next(last);
    }

    // Array elements: each opens on its own line; the closing bracket follows the last.
    void beginElement(int depth, bool first)
    {
        // The first element opens on a fresh line after the bracket; each later one first closes
        // the previous element's line with a comma.
        raw(first ? "\n" : ",\n");
        indent(depth);
        raw("{\n");
    }
    void endElement(int depth)
    {
        indent(depth);
        // No newline follows the brace; the next beginElement or endArray supplies the separator.
        raw("}");
    }
    void endArray(int depth, bool empty)
    {
        // An empty array stays on one line as "[]"; otherwise the bracket goes on its own line at
        // the array's depth.
        if (!empty) {
            raw("\n");
            indent(depth);
        }
        raw("]");
    }

    // The opening brace continues the key's line, fields sit one level deeper, and the closing
    // brace returns to depth. An empty record gives "{", a newline and the indented "}".
    void record(int depth, const TFigureRecord& fields)
    {
        raw("{\n");
        for (size_t i = 0; i < fields.size(); ++i) {
            key(depth + 1, fields[i].Name);
            value(fields[i]);
            // The comma is left off only after the last field.
            next(i + 1 == fields.size());
        }
        indent(depth);
        raw("}");
    }

private:
    // Whole numbers are written bare and amounts as quoted four-decimal strings. Any other value
    // is read as a risk test and written as a one-line object.
    void value(const TFigureField& field)
    {
        if (const auto* number = std::get_if<int64_t>(&field.Value)) {
            raw(std::to_string(*number));
        } else if (const auto* amount = std::get_if<Currency>(&field.Value)) {
            text(amountText(*amount));
        } else {
            const auto& test = std::get<TRiskTest>(field.Value);
            raw("{\"value\": ");
            // Only an applicable test has a value; otherwise the value is null.
            if (test.Applicable)
                text(testValueText(test));
            else
                raw("null");
            raw(test.Applicable ? ", \"applicable\": true, \"pass\": " : ", \"applicable\": false, \"pass\": ");
            // pass is null for a test that does not apply, and true or false otherwise.
            raw(!test.Applicable ? "null" : test.Pass ? "true" : "false");
            raw("}");
        }
    }

    std::string m_out;
};

// Each name is preceded by a comma because the six fixed columns come first. A risk test named Foo
// under "budget." gives the three columns budget.Foo.value, budget.Foo.applicable and
// budget.Foo.pass.
void appendCsvHeader(std::string& out, std::string_view prefix, const TFigureRecord& fields)
{
    for (const auto& field : fields) {
        const std::string name = std::string(prefix) + std::string(field.Name);
        if (std::holds_alternative<TRiskTest>(field.Value)) {
            out += "," + name + ".value," + name + ".applicable," + name + ".pass";
        } else {
            out += "," + name;
        }
    }
}

// Writes one comma per field, plus two more inside a risk test, to match the header's three
// columns. A test that does not apply gives ",,false,", that is an empty value, false and an empty
// pass.
void appendCsvValues(std::string& out, const TFigureRecord& fields)
{
    for (const auto& field : fields) {
        out += ',';
        if (const auto* number = std::get_if<int64_t>(&field.Value)) {
            out += std::to_string(*number);
        } else if (const auto* amount = std::get_if<Currency>(&field.Value)) {
            out += amountText(*amount);
        } else {
            const auto& test = std::get<TRiskTest>(field.Value);
            out += testValueText(test);
            out += test.Applicable ? ",true," : ",false,";
            if (test.Applicable)
                out += test.Pass ? "true" : "false";
        }
    }
}

// The text columns go through AppendCsvField, while PropertyType is written as a bare number. The
// live year's row passes empty history ID and title.
void appendCsvRow(std::string& out, const TPropertyFigures& property, const std::string& historyID,
    const std::string& historyTitle, const TFigureRecord& budget, const TFigureRecord& actual)
{
    AppendCsvField(out, property.Key);
    out += ',';
    AppendCsvField(out, property.ID);
    out += ',';
    AppendCsvField(out, property.Title);
    out += ',' + std::to_string(property.PropertyType) + ',';
    AppendCsvField(out, historyID);
    out += ',';
    AppendCsvField(out, historyTitle);
    appendCsvValues(out, budget);
    appendCsvValues(out, actual);
    out += "\r\n";
}

} // namespace

// The nesting depths are 1 for the top-level keys, 2 for property elements, 3 for a property's
// members, 4 for history elements and 5 for a year's members. Commas are placed by hand, so the
// member that closes an object must pass last or be followed by a bare newline.
std::string FiguresToJson(const TPortfolioFigures& figures)
{
    TJsonWriter w;
    w.raw("{\n");
    w.key(1, "portfolio");
    w.raw("{\"ID\": ");
    w.text(figures.ID);
    w.raw(", \"Title\": ");
    w.text(figures.Title);
    w.raw("},\n");
    w.key(1, "properties");
    w.raw("[");
    for (size_t p = 0; p < figures.Properties.size(); ++p) {
        const TPropertyFigures& property = figures.Properties[p];
        w.beginElement(2, p == 0);
        w.textMember(3, "key", property.Key);
        w.textMember(3, "ID", property.ID);
        w.textMember(3, "Title", property.Title);
        w.key(3, "PropertyType");
        w.raw(std::to_string(property.PropertyType));
        w.next(false);
        w.recordMember(3, "budget", property.Budget, false);
        w.recordMember(3, "actual", property.Actual, false);
        w.key(3, "journal");
        // A default TPropertyFigures has an empty journal string, which is written as an empty
        // array so the output stays valid JSON.
        w.raw(property.JournalJson.empty() ? "[]" : property.JournalJson);
        w.next(false);
        // The display member appears only when the caller filled it in; it sits before history, so
        // it always takes a comma.
        if (!property.DisplayJson.empty()) {
            w.key(3, "display");
            w.raw(property.DisplayJson);
            w.next(false);
        }
        w.key(3, "history");
        w.raw("[");
        for (size_t y = 0; y < property.History.size(); ++y) {
            const TYearFigures& year = property.History[y];
            w.beginElement(4, y == 0);
            w.textMember(5, "ID", year.ID);
            w.textMember(5, "Title", year.Title);
            w.recordMember(5, "budget", year.Budget, false);
            // "actual" is the last member of a year object, so it gets no comma.
            w.recordMember(5, "actual", year.Actual, true);
            w.endElement(4);
        }
        w.endArray(3, property.History.empty());
        // "history" is the last member of a property, so its line ends without a comma.
        w.raw("\n");
        w.endElement(2);
    }
    // "properties" is the last top-level key; the literal that follows closes the document.
    w.endArray(1, figures.Properties.empty());
    w.raw("\n}\n");
    return w.take();
}

std::string FiguresToCsv(const TPortfolioFigures& figures)
{
    std::string out = "key,ID,Title,PropertyType,HistoryID,HistoryTitle";
    // The columns do not depend on the data; an empty portfolio still gets them.
    const TFigureRecord budgetNames = BudgetFigureRecord(TBudgetData(), {});
    // Default budget data is passed as well, so the header holds the same four risk fields as
    // every row.
    const TFigureRecord actualNames = ActualFigureRecord(TActualData(), TBudgetData(), {});
    appendCsvHeader(out, "budget.", budgetNames);
    appendCsvHeader(out, "actual.", actualNames);
    out += "\r\n";
    for (const TPropertyFigures& property : figures.Properties) {
        // The live year comes first, with empty HistoryID and HistoryTitle, followed by one row
        // per closed year in history order.
        appendCsvRow(out, property, {}, {}, property.Budget, property.Actual);
        for (const TYearFigures& year : property.History)
            appendCsvRow(out, property, year.ID, year.Title, year.Budget, year.Actual);
    }
    return out;
}

} // namespace pl::cli
