#include "core/update/update_manifest.h"

#include "core/model/model_text.h"

#include <charconv>

namespace pl {

namespace {

// The next field of a value: up to the next ";" (or the rest), which is consumed.
std::string_view nextField(std::string_view& rest)
{
    const size_t end = rest.find(';');
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

// A decimal integer filling the whole text (an optional sign first); 0 otherwise.
int readKind(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Reads one to maxDigits digits; false when there are none or more.
bool readNumber(std::string_view text, size_t maxDigits, int& out)
{
    if (text.empty() || text.size() > maxDigits)
        return false;
    out = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
        out = out * 10 + (ch - '0');
    }
    return true;
}

void readValue(std::string_view value, TVersionRec& item)
{
    item.ReleaseDate = ParseUpdateDate(nextField(value));
    item.SourceURL = nextField(value);
    item.ItemFile = nextField(value);
    item.ItemTitle = nextField(value);
    item.ItemDescription = nextField(value);
    item.TargetFolder = nextField(value);
    item.ItemKind = readKind(value);
}

} // namespace

TDate ParseUpdateDate(std::string_view text)
{
    const size_t first = text.find('/');
    const size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos || text.size() - second - 1 != 4)
        return 0;
    int day = 0;
    int month = 0;
    int year = 0;
    TDate date = 0;
    if (!readNumber(text.substr(0, first), 2, day) || !readNumber(text.substr(first + 1, second - first - 1), 2, month)
        || !readNumber(text.substr(second + 1), 4, year) || year < 1900 || !tryEncodeDate(year, month, day, date))
        return 0;
    return date;
}

bool SameItemName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && compareTextNoCase(a, b) == 0;
}

std::vector<TVersionRec> ParseManifest(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<TVersionRec> items;
    std::vector<std::string_view> values; // the value each item was read with
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        TVersionRec item;
        item.ItemName = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);
        for (size_t i = 0; i < items.size(); ++i) {
            if (SameItemName(items[i].ItemName, item.ItemName)) {
                value = values[i];
                break;
            }
        }
        readValue(value, item);
        items.push_back(std::move(item));
        values.push_back(value);
    }
    return items;
}

} // namespace pl
