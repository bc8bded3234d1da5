#pragma once

#include "core/model/currency.h"
#include "core/model/number_input.h"
#include "core/platform/result.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pl {

class TCalcTable;
class TTableItem;

// One row of the bands editor: the band and the amounts it covers.
struct TBandRow {
    // 0 for the first band, else the previous band's bound plus 1.
    Currency From;
    Currency To;
    bool OpenTop = false;
    Currency Base;
    Currency Percent;
    std::string Formula;
    Currency Step; // the base's rounding step; 0 for none
    const TTableItem* Band = nullptr;
};

// The rows of a table's bands, in band order.
std::vector<TBandRow> BandRows(const TCalcTable& table);

// A bound as the editor shows it: "MAX" for the open top, else the plain number.
std::string BandBoundText(Currency bound, bool openTop, const TNumberLocale& locale = {});

// Turns a band's rate into the form "base amount plus percent of the excess": the
// band's StaticAmount becomes the table's value at the previous band's bound,
// truncated to whole units (0 for the first band). A failure of the table's formula
// changes nothing and is returned.
Status CalculateBaseAmount(TCalcTable& table, size_t index);

// Whether band `index` charges its rate on the whole amount by design: a table that
// already has base amounts after its first band, where this band has none and follows a band with a rate
// (such as a "5.5 % of the whole value" band between marginal bands). A table of rates
// alone, with no base amounts yet, has no such band.
bool ChargesWholeAmount(const TCalcTable& table, size_t index);

// CalculateBaseAmount for every band from the first to the last, each using the bands
// already updated before it, except the bands that charge on the whole amount by
// design (ChargesWholeAmount, judged before anything changes): a base amount would make
// them charge on the excess only, so they keep theirs. On a failure every band keeps
// its old base amount.
Status CalculateAllBaseAmounts(TCalcTable& table);

} // namespace pl
