#pragma once

#include "core/model/base_object.h"

#include <string>
#include <string_view>

namespace pl {

// A postal address.
class TAddress : public TBaseObject {
public:
    // May hold several lines separated by line breaks.
    const std::string& Street() const { return m_street; }
    void SetStreet(const std::string& value) { setField(m_street, value); }
    const std::string& City() const { return m_city; }
    void SetCity(const std::string& value) { setField(m_city, value); }
    const std::string& PostalCode() const { return m_postalCode; }
    void SetPostalCode(const std::string& value) { setField(m_postalCode, value); }
    const std::string& State() const { return m_state; }
    void SetState(const std::string& value) { setField(m_state, value); }
    const std::string& Country() const { return m_country; }
    void SetCountry(const std::string& value) { setField(m_country, value); }

    // The street line(s), then "City, State, PostalCode" (the parts that are set),
    // then the country; CR LF line breaks, trimmed. Empty for an empty address.
    std::string Summary() const;

    // The text searched on the map service: every non-empty street line, then city,
    // state, postal code and country where set, separated by single blanks.
    std::string MapSearchText() const;
    // The address the map service is opened at: prefix followed by the search text,
    // percent-encoded. The caller opens it in the browser and shows MapSearchText.
    std::string MapAddress(const std::string& prefix) const;

    // The text searched on the suburb statistics service: the postal code, or the
    // city when there is no postal code.
    std::string SuburbStatsSearchText() const;
    // prefix followed by the percent-encoded SuburbStatsSearchText.
    std::string SuburbStatsAddress(const std::string& prefix) const;

    // Copies Street, City, PostalCode, State, Country.
    void Assign(const TAddress& source);

private:
    std::string m_street;
    std::string m_city;
    std::string m_postalCode;
    std::string m_state;
    std::string m_country;
};

// Every byte of text (letters and digits included) as "%" and two upper-case
// hexadecimal digits: "Ab 1" gives "%41%62%20%31".
std::string percentEncodeAll(std::string_view text);

} // namespace pl
