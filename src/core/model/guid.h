#pragma once

#include <string>

namespace pl {

// A new random GUID in its registry text form: 32 upper-case hexadecimal digits in
// groups of 8-4-4-4-12 separated by hyphens, enclosed in braces
// ("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}"). IDs of properties, portfolios,
// currencies, history years and journal items are made with it.
std::string NewGUIDString();

} // namespace pl
