#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pl::test {

// A parsed JSON value, just enough to check the shape of the CLI's output. Object
// members keep their order.
struct TJson {
    enum Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Null;
    bool boolean = false;
    std::string text; // the string, or the number as written
    std::vector<TJson> items;
    std::vector<std::pair<std::string, TJson>> members;

    // The member called name; fails the lookup with a null value when missing.
    const TJson& operator[](const std::string& name) const;
    const TJson& operator[](size_t index) const { return items.at(index); }
    std::vector<std::string> names() const;
};

// Parses a whole JSON text strictly (RFC 8259); nothing when it is not valid JSON.
std::optional<TJson> parseJson(const std::string& text);

} // namespace pl::test
