/*
 * Writes report tables to an .xlsx file with libxlsxwriter and picks the sheet names for it.
 * SheetNames turns wanted names into cleaned, length-limited names that are unique without regard
 * to case. WriteWorkbook opens a temporary file through TOpenWorkbook, validates each sheet name,
 * and has writeSheet put in every cell by kind, all sheets sharing one TCellFormats so each format
 * is made once. Only after the workbook closes cleanly is the temporary renamed over the target;
 * any earlier failure returns its reason, and the destructor removes the temporary.
 */
#include "core/reports/workbook_writer.h"

#include "core/model/date.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <xlsxwriter.h>

namespace pl {

namespace {

// Excel's limit on the length of a sheet name.
constexpr size_t kSheetNameLength = 31;

// Lowered byte by byte, so names are compared without regard to ASCII case.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The first count characters of text, never cutting a UTF-8 sequence in two. The
// length is counted in bytes, which is never more than the characters.
std::string leading(const std::string& text, size_t count)
{
    // For example, with a two-byte character in bytes 30 and 31 and count 31, text[31] is a
    // continuation byte, so end backs up to 30 and only 30 bytes are kept.
    if (text.size() <= count)
        return text;
    size_t end = count;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string cleaned(std::string text)
{
    // Characters a sheet name may not hold become "_", and apostrophes are stripped from both ends
    // because a sheet name may not begin or end with one.
    for (char& c : text)
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos)
            c = '_';
    while (!text.empty() && text.front() == '\'')
        text.erase(text.begin());
    while (!text.empty() && text.back() == '\'')
        text.pop_back();
    return text;
}

// A workbook being written to a temporary file; closing it twice or dropping it
// unclosed frees the library's memory and removes the file.
class TOpenWorkbook {
public:
    explicit TOpenWorkbook(const std::string& path)
        : m_path(path)
        , m_book(workbook_new(path.c_str()))
    {
    }
    ~TOpenWorkbook()
    {
        // Closes a workbook that close() has not, so an early return still frees it.
        if (m_book)
            workbook_close(m_book);
        std::error_code ignored;
        // The file is removed unless keep() was called, so a failure leaves no partial file; the
        // error code makes a missing file harmless.
        if (!m_kept)
            std::filesystem::remove(m_path, ignored);
    }
    TOpenWorkbook(const TOpenWorkbook&) = delete;
    TOpenWorkbook& operator=(const TOpenWorkbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    lxw_error close()
    {
        // Nulling the pointer stops the destructor from closing it again.
        const lxw_error result = workbook_close(m_book);
        m_book = nullptr;
        return result;
    }
    void keep() { m_kept = true; }

private:
    std::string m_path;
    lxw_workbook* m_book;
    bool m_kept = false;
};

std::string failure(const char* what, lxw_error error)
{
    return std::string(what) + ": " + lxw_strerror(error);
}

// The workbook's cell formats, made once per number format and weight.
class TCellFormats {
public:
    explicit TCellFormats(lxw_workbook* book)
        : m_book(book)
    {
    }

    // The format of numFormat (none when empty) in bold or not; null for plain text, or
    // when the library could not make one (the cell then shows the general format).
    lxw_format* get(const std::string& numFormat, bool bold)
    {
        // Plain unbolded text needs no format; null gives the general format.
        if (numFormat.empty() && !bold)
            return nullptr;
        const auto key = std::make_pair(numFormat, bold);
        if (const auto found = m_made.find(key); found != m_made.end())
            return found->second;
        lxw_format* format = workbook_add_format(m_book);
        if (format) {
            if (!numFormat.empty())
                format_set_num_format(format, numFormat.c_str());
            if (bold)
                format_set_bold(format);
        }
        // A null from workbook_add_format is cached as well, so a failed format is not asked for
        // again.
        m_made.emplace(key, format);
        return format;
    }

private:
    lxw_workbook* m_book;
    std::map<std::pair<std::string, bool>, lxw_format*> m_made;
};

// Money is written as a plain number with two decimals and no symbol.
constexpr const char* kMoneyFormat = "0.00";
// A literal "%", so nothing multiplies the value by 100.
constexpr const char* kPercentFormat = "0.00\"%\"";
constexpr const char* kDateFormat = "dd/mm/yyyy";

// Writes a date cell as a date; one a spreadsheet cannot hold (before 1900 or after
// 9999) keeps its text.
lxw_error writeDate(
    lxw_worksheet* page, lxw_row_t row, lxw_col_t column, const TReportCell& cell, TCellFormats& formats)
{
    const CivilDateTime civil = decodeDateTime(cell.Date);
    if (civil.year < 1900 || civil.year > 9999)
        return worksheet_write_string(page, row, column, cell.Text.c_str(), formats.get({}, cell.Bold));
    // Milliseconds join the seconds as a fraction: 5 s and 250 ms give 5.25.
    lxw_datetime when { civil.year, civil.month, civil.day, civil.hour, civil.minute,
        civil.second + civil.millisecond / 1000.0 };
    return worksheet_write_datetime(page, row, column, &when, formats.get(kDateFormat, cell.Bold));
}

std::string writeSheet(lxw_workbook* book, const TWorksheet& sheet, TCellFormats& formats)
{
    lxw_worksheet* page = workbook_add_worksheet(book, sheet.Name.c_str());
    if (!page)
        return "The sheet \"" + sheet.Name + "\" could not be added";
    // Starts at 1 so the column range set below stays valid for a sheet with no rows.
    size_t widest = 1;
    for (size_t r = 0; r < sheet.Table->Rows.size(); ++r) {
        const TReportRow& row = sheet.Table->Rows[r];
        widest = std::max(widest, row.size());
        for (size_t c = 0; c < row.size(); ++c) {
            const TReportCell& cell = row[c];
            const auto rowIndex = static_cast<lxw_row_t>(r);
            const auto colIndex = static_cast<lxw_col_t>(c);
            lxw_error result = LXW_NO_ERROR;
            switch (cell.Kind) {
            case TReportKind::Empty:
                // Empty cells are left out of the sheet and skip the error check.
                continue;
            case TReportKind::Text:
                result
                    = worksheet_write_string(page, rowIndex, colIndex, cell.Text.c_str(), formats.get({}, cell.Bold));
                break;
            case TReportKind::Money:
                result = worksheet_write_number(
                    page, rowIndex, colIndex, cell.Value.toDouble(), formats.get(kMoneyFormat, cell.Bold));
                break;
            case TReportKind::Percent:
                // Percent cells are never bold in the sheet, whatever their Bold flag says.
                result = worksheet_write_number(
                    page, rowIndex, colIndex, cell.Value.toDouble(), formats.get(kPercentFormat, false));
                break;
            case TReportKind::Number:
                result = worksheet_write_number(page, rowIndex, colIndex, cell.Value.toDouble(),
                    formats.get(cell.Pattern.empty() ? std::string("General") : cell.Pattern, cell.Bold));
                break;
            case TReportKind::Date:
                result = writeDate(page, rowIndex, colIndex, cell, formats);
                break;
            }
            if (result != LXW_NO_ERROR)
                return failure("A cell could not be written", result);
        }
    }
    // Every column used by any row gets width 16.
    const lxw_error widths = worksheet_set_column(page, 0, static_cast<lxw_col_t>(widest - 1), 16, nullptr);
    return widths == LXW_NO_ERROR ? std::string() : failure("The columns could not be set", widths);
}

} // namespace

std::vector<std::string> SheetNames(const std::vector<std::pair<std::string, std::string>>& wanted)
{
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const auto& [base, suffix] : wanted) {
        const std::string tail = cleaned(suffix);
        std::string head = cleaned(base);
        // A base that cleans to nothing becomes "Sheet".
        if (head.empty())
            head = "Sheet";
        // A bare "History" in any case becomes "History_", because Excel reserves that sheet name;
        // with a suffix the name cannot equal it.
        if (tail.empty() && lowered(head) == "history")
            head += "_";
        std::string name;
        // Tries "2007", then "2007 (2)", "2007 (3)" and so on until the lowered name is unused.
        // The head is cut so that mark and suffix always fit within 31 bytes.
        for (int copy = 1;; ++copy) {
            const std::string mark = copy == 1 ? std::string() : " (" + std::to_string(copy) + ")";
            const size_t room = kSheetNameLength - std::min(kSheetNameLength, tail.size() + mark.size());
            // Cleaned again because cutting and joining can leave an apostrophe at either end.
            name = cleaned(leading(head, room) + mark + tail);
            if (!name.empty() && lowered(name) != "history" && !taken.count(lowered(name)))
                break;
        }
        taken.insert(lowered(name));
        names.push_back(name);
    }
    return names;
}

std::string WriteWorkbook(const std::string& path, const std::vector<TWorksheet>& sheets)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    // The temporary sits beside the target as ".name.writing", so the final rename stays within
    // one directory.
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".writing");
    TOpenWorkbook book(temporary.string());
    if (!book.get())
        return "The file \"" + temporary.string() + "\" could not be created";
    TCellFormats formats(book.get());
    for (const TWorksheet& sheet : sheets) {
        // Checked before writing, so a bad name returns its reason instead of a sheet going
        // missing.
        const lxw_error valid = workbook_validate_sheet_name(book.get(), sheet.Name.c_str());
        if (valid != LXW_NO_ERROR)
            return failure(("The sheet name \"" + sheet.Name + "\" is not allowed").c_str(), valid);
        const std::string error = writeSheet(book.get(), sheet, formats);
        if (!error.empty())
            return error;
    }
    const lxw_error closed = book.close();
    if (closed != LXW_NO_ERROR)
        return failure("The workbook could not be written", closed);
    std::error_code renamed;
    // The rename replaces any existing target.
    fs::rename(temporary, target, renamed);
    if (renamed)
        return "The file \"" + path + "\" could not be replaced: " + renamed.message();
    // Marks the file as kept so the destructor does not try to remove it.
    book.keep();
    return {};
}

} // namespace pl
