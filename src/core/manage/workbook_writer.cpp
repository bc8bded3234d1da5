#include "core/manage/workbook_writer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>
#include <xlsxwriter.h>

namespace pl {

namespace {

constexpr size_t kSheetNameLength = 31;

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The first count characters of text, never cutting a UTF-8 sequence in two. The
// length is counted in bytes, which is never more than the characters.
std::string leading(const std::string& text, size_t count)
{
    if (text.size() <= count)
        return text;
    size_t end = count;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string cleaned(std::string text)
{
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
        if (m_book)
            workbook_close(m_book);
        std::error_code ignored;
        if (!m_kept)
            std::filesystem::remove(m_path, ignored);
    }
    TOpenWorkbook(const TOpenWorkbook&) = delete;
    TOpenWorkbook& operator=(const TOpenWorkbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    lxw_error close()
    {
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

std::string writeSheet(lxw_workbook* book, const TWorksheet& sheet, lxw_format* money, lxw_format* percent,
    lxw_format* boldMoney, lxw_format* boldText)
{
    lxw_worksheet* page = workbook_add_worksheet(book, sheet.Name.c_str());
    if (!page)
        return "The sheet \"" + sheet.Name + "\" could not be added";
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
                continue;
            case TReportKind::Text:
                result = worksheet_write_string(
                    page, rowIndex, colIndex, cell.Text.c_str(), cell.Bold ? boldText : nullptr);
                break;
            case TReportKind::Money:
                result = worksheet_write_number(
                    page, rowIndex, colIndex, cell.Value.toDouble(), cell.Bold ? boldMoney : money);
                break;
            case TReportKind::Percent:
                result = worksheet_write_number(page, rowIndex, colIndex, cell.Value.toDouble(), percent);
                break;
            }
            if (result != LXW_NO_ERROR)
                return failure("A cell could not be written", result);
        }
    }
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
        if (head.empty())
            head = "Sheet";
        if (tail.empty() && lowered(head) == "history")
            head += "_";
        std::string name;
        for (int copy = 1;; ++copy) {
            const std::string mark = copy == 1 ? std::string() : " (" + std::to_string(copy) + ")";
            const size_t room = kSheetNameLength - std::min(kSheetNameLength, tail.size() + mark.size());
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
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".writing");
    TOpenWorkbook book(temporary.string());
    if (!book.get())
        return "The file \"" + temporary.string() + "\" could not be created";
    lxw_format* money = workbook_add_format(book.get());
    lxw_format* boldMoney = workbook_add_format(book.get());
    lxw_format* percent = workbook_add_format(book.get());
    lxw_format* boldText = workbook_add_format(book.get());
    if (!money || !boldMoney || !percent || !boldText)
        return "The number formats could not be made";
    format_set_num_format(money, "0.00");
    format_set_num_format(boldMoney, "0.00");
    format_set_bold(boldMoney);
    format_set_num_format(percent, "0.00\"%\"");
    format_set_bold(boldText);
    for (const TWorksheet& sheet : sheets) {
        const lxw_error valid = workbook_validate_sheet_name(book.get(), sheet.Name.c_str());
        if (valid != LXW_NO_ERROR)
            return failure(("The sheet name \"" + sheet.Name + "\" is not allowed").c_str(), valid);
        const std::string error = writeSheet(book.get(), sheet, money, percent, boldMoney, boldText);
        if (!error.empty())
            return error;
    }
    const lxw_error closed = book.close();
    if (closed != LXW_NO_ERROR)
        return failure("The workbook could not be written", closed);
    std::error_code renamed;
    fs::rename(temporary, target, renamed);
    if (renamed)
        return "The file \"" + path + "\" could not be replaced: " + renamed.message();
    book.keep();
    return {};
}

} // namespace pl
