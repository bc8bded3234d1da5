#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"

#include <gtest/gtest.h>

namespace pl::test {

// The amount a decimal text names (the test fails when it names none).
inline Currency money(const char* text)
{
    Currency value;
    EXPECT_TRUE(Currency::tryParse(text, value)) << text;
    return value;
}

// The day serial of a calendar date (the test fails for an impossible one).
inline TDate day(int year, int month, int dayOfMonth)
{
    TDate date = 0;
    EXPECT_TRUE(tryEncodeDate(year, month, dayOfMonth, date));
    return date;
}

} // namespace pl::test
