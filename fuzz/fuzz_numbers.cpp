// Numbers and dates as they are read from files: any text must either parse to a
// value that prints back and parses to the same value, or be refused.
#include "core/model/currency.h"
#include "core/model/date.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    pl::Currency value;
    if (pl::Currency::tryParse(text, value)) {
        pl::Currency again;
        if (!pl::Currency::tryParse(value.toString4(), again) || again != value)
            std::abort();
    }
    pl::TDate date = 0;
    if (pl::tryParseDateText(text, date)) {
        pl::TDate again = 0;
        if (!pl::tryParseDateText(pl::dateToText(date), again) || again != date)
            std::abort();
    }
    pl::tryParseTimestampText(text, date);
    return 0;
}
