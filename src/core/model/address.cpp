#include "core/model/address.h"

#include "core/model/model_text.h"

#include <vector>

namespace pl {

namespace {

// The lines of a multi-line text; CR LF, LF and CR all end a line.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += ch;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

std::string TAddress::Summary() const
{
    std::vector<std::string> lines;
    if (!m_street.empty())
        lines.push_back(m_street);
    std::string cityLine = m_city;
    if (!m_state.empty())
        cityLine += ", " + m_state;
    if (!m_postalCode.empty())
        cityLine += ", " + m_postalCode;
    lines.push_back(cityLine);
    if (!m_country.empty())
        lines.push_back(m_country);
    return joinSummaryLines(lines);
}

std::string TAddress::MapSearchText() const
{
    std::string text;
    for (const std::string& line : splitLines(m_street)) {
        if (!line.empty())
            text += " " + line;
    }
    for (const std::string* part : { &m_city, &m_state, &m_postalCode, &m_country }) {
        if (!part->empty())
            text += " " + *part;
    }
    return trimText(text);
}

std::string TAddress::MapAddress(const std::string& prefix) const
{
    return prefix + percentEncodeAll(MapSearchText());
}

std::string TAddress::SuburbStatsSearchText() const
{
    const std::string postalCode = trimText(" " + m_postalCode);
    return postalCode.empty() ? trimText(" " + m_city) : postalCode;
}

std::string TAddress::SuburbStatsAddress(const std::string& prefix) const
{
    return prefix + percentEncodeAll(SuburbStatsSearchText());
}

void TAddress::Assign(const TAddress& source)
{
    if (&source == this)
        return;
    SetStreet(source.Street());
    SetCity(source.City());
    SetPostalCode(source.PostalCode());
    SetState(source.State());
    SetCountry(source.Country());
}

std::string percentEncodeAll(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        encoded += '%';
        encoded += digits[byte >> 4];
        encoded += digits[byte & 0x0F];
    }
    return encoded;
}

} // namespace pl
