#pragma once

#include <string>

namespace pl::ui {

// The display pattern of money amounts that every view uses, after the preference
// "ShowCents": "#,###,###,###,##0.00" with cents, "#,###,###,###,##0" without.
const std::string& MoneyFormat();
void SetMoneyFormat(bool showCents);

} // namespace pl::ui
