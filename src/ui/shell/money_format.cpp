/*
 * Keeps one money display pattern for the whole process in a function-local static; it starts with
 * cents and SetMoneyFormat switches it.
 */
#include "ui/shell/money_format.h"

namespace pl::ui {

namespace {

std::string& format()
{
    static std::string text = "#,###,###,###,##0.00";
    return text;
}

} // namespace

const std::string& MoneyFormat()
{
    return format();
}

void SetMoneyFormat(bool showCents)
{
    format() = showCents ? "#,###,###,###,##0.00" : "#,###,###,###,##0";
}

} // namespace pl::ui
