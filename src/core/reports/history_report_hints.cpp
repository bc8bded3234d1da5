/*
 * Holds the tooltip texts of the history report, keyed by grid position, and looks them up for the
 * report's label cells. The map is built on the first call to hints() and shared by every later
 * lookup. Keys are (column, row) pairs using the report's label columns 0, 3 and 6 and its row
 * numbers. Moving a label in the report grid therefore needs its key moved here too, or the label
 * loses its hint.
 */
#include "core/reports/history_report_hints.h"

#include <map>
#include <utility>

namespace pl {

namespace {

using THintKey = std::pair<int, int>;

// The function-local static is initialised once, on first use, and that initialisation is
// thread-safe under C++11 and later. The map therefore does not depend on the order of static
// initialisation across files.
const std::map<THintKey, std::string>& hints()
{
    // Keys compare as pairs, column first and then row, so every column 0 entry sorts before any
    // column 3 entry whatever the rows. Identical texts at different positions, such as (3, 30)
    // and (3, 31), are separate keys. A repeated key in this list would keep only its first text.
    static const std::map<THintKey, std::string> texts {
        { { 0, 2 }, "The amount specified under the contract to purchase" },
        { { 0, 3 }, "Closing Costs" },
        { { 0, 4 },
            "Fees and disbursements (other than those listed below) charged by your legal representative in relation "
            "to your purchase of the property" },
        { { 0, 5 },
            "Fees and charges payable to your financier(s) in relation to securing finance for the purchase of your "
            "property" },
        { { 0, 6 },
            "Fees charged by your financier to register the mortgage with the appropriate state-based Title's Office" },
        { { 0, 7 }, "Stamp duty payable on the registration of the mortgage" },
        { { 0, 8 },
            "Insurance on charged by your financier in relation to the finance being provided for the purchase of "
            "your property" },
        { { 0, 9 }, "Other borrowing costs not separately listed" },
        { { 0, 10 },
            "State based government fee charged upon the transfer of title and based on the value of the contract. "
            "Use the calculator for an indicative guide, but always calculate the actual amount as rates may change" },
        { { 0, 11 },
            "Fees charged by the adviser conducting a property inspection in relation to a possible acquisition" },
        { { 0, 12 },
            "Initial maintenance costs, including renovation and development costs, which need to be capitalised "
            "(i.e. added into the purchase price) rather than expensed or depreciated" },
        { { 0, 13 }, "Other costs not separated elsewhere" },
        { { 0, 14 }, "Finders Fee" },
        { { 0, 15 }, "Total Closing Costs" },
        { { 0, 16 }, "Total Purchase Cost" },
        { { 0, 18 },
            "The amount of cash needed, determined by costs (i.e. deposit plus closing costs) that you have selected "
            "to pay from cash reserves. This figure is used to calculate the cash-on-cash return" },
        { { 0, 20 },
            "The estimate of the value of the property at the beginning of the period. Use contract purchase price "
            "in the first year" },
        { { 0, 24 }, "Rent and Other Income" },
        { { 0, 25 }, "Cash costs associated with the ongoing ownership of the property" },
        { { 0, 26 }, "Net Cashflow" },
        { { 0, 28 }, "Capital Costs" },
        { { 0, 29 }, "Depreciation" },
        { { 0, 30 }, "Net Profit" },
        { { 0, 31 }, "Unrealised Estimated Equity" },
        { { 0, 32 }, "Gross Profit / Loss" },
        { { 3, 2 }, "The amount of rent you received for the period" },
        { { 3, 3 }, "The annual amount of other income you received, such as refunds and miscellaneous income" },
        { { 3, 4 }, "The annual tax benefit as calculated by your accountant" },
        { { 3, 5 }, "Total Cash Receipts" },
        { { 3, 8 }, "Loan - Principal" },
        { { 3, 9 }, "Loan - Interest" },
        { { 3, 10 }, "Total Loan Repayments" },
        { { 3, 11 }, "Loan Balance" },
        { { 3, 13 }, "Equity - Principal" },
        { { 3, 14 }, "Equity - Interest" },
        { { 3, 15 }, "Total Equity Repayments" },
        { { 3, 16 }, "Equity Balance" },
        { { 3, 24 },
            "Typical gross return on investment calculation. (Gross annual income / (Purchase price + closing "
            "costs))" },
        { { 3, 25 },
            "Return on investment calculation based on net profit. (Net pre-tax profit / (Purchase price + Closing "
            "costs))" },
        { { 3, 26 }, "Return on investment" },
        { { 3, 27 }, "Net cash flow as a percentage of the cash put in" },
        { { 3, 28 }, "Gross operating expense ratio" },
        { { 3, 29 }, "Net profit percentage" },
        { { 3, 30 }, "Gross Equity" },
        { { 3, 31 }, "Gross Equity" },
        { { 3, 32 }, "Net Equity" },
        { { 6, 2 },
            "The actual TOTAL (i.e. interest and principal) amount of the loan repayments you have paid during the "
            "period" },
        { { 6, 3 },
            "Fees charged by the rental or other property manager, usually charged as a percentage of rent or income "
            "collected. Contact your adviser to determine an accurate percentage allowance" },
        { { 6, 4 },
            "Other fees levied by your rental or other manager and may include tribunal fees, statement fees, "
            "inspection fees, incidentals etc. Contact your adviser to determine an accurate allowance" },
        { { 6, 5 },
            "Fees and charges by the governing body that regulates and administers areas in common. Most relevant in "
            "apartment, units and resort style accommodation" },
        { { 6, 6 },
            "Fees and levies charged by the local shire council for provision of services including roads, garbage "
            "etc. Contact your local council for an accurate allowance" },
        { { 6, 7 },
            "Fees and levies charged by utility bodies such as gas, water and electrical bodies. Contact your local "
            "council for an accurate allowance" },
        { { 6, 8 },
            "A tax charged by the State Government based on the unimproved value of the land. Use the calculator for "
            "an indicative guide, but always calculate the actual amount as rates may change" },
        { { 6, 9 },
            "Expenses associated with various insurance that may be applicable on the property, such as house, "
            "contents, landlord's etc" },
        { { 6, 10 },
            "Normal repairs and maintenance of a non-capital nature. For tax purposes, this category needs to be "
            "limited to minor repairs rather than replacement of assets. Contact your accountant if unsure of the "
            "correct classification" },
        { { 6, 11 }, "Other expenses not previously separated" },
        { { 6, 12 },
            "Cost of structural repairs or acquisition of capital items such as furniture that need to be "
            "depreciated rather than expensed. Contact your accountant if unsure of the correct classification" },
        { { 6, 14 }, "Total Cash Costs" },
        { { 6, 16 }, "Amount of depreciation to be claimed. See your accountant to gain a reasonable estimate" },
        { { 6, 18 }, "Total Costs" },
        { { 6, 24 }, "The date the offer to purchase, or else the sale contract, was submitted" },
        { { 6, 25 }, "The date the offer to purchase, or else the sale contact, lapses" },
        { { 6, 26 }, "The date the contract is signed" },
        { { 6, 27 },
            "The date the offer to purchase, or else sale contract, becomes unconditional meaning you must proceed "
            "with the purchase" },
        { { 6, 28 }, "The date that the title is due to transfer into the name of your purchasing entity" },
        { { 6, 29 }, "On selling the property, the date that you ceased owning it (i.e. the date title transferred)" },
        { { 6, 31 },
            "The details of the real estate agent, or other contact, that you are using as representative to liaise "
            "with the vendor" },
        { { 6, 32 },
            "The details of the real estate agent, or other contact, that you are using as representative to liaise "
            "with the vendor" },
    };
    // Returns a reference to the static map, so every lookup shares one map and none is copied.
    return texts;
}

} // namespace

// Arguments come column first, the same order as the keys, and the report's label() passes them
// that way. Example: column 3, row 27 finds the Cash-On-Cash text. Column 0, row 27 (Principal
// Payments) has no key and yields an empty hint.
std::string HistoryReportHint(int column, int row)
{
    // find() leaves the const map untouched, whereas operator[] would need a non-const map and
    // would insert missing keys.
    const auto found = hints().find({ column, row });
    // A missing position returns an empty string, which the report stores as a cell with no hint.
    return found == hints().end() ? std::string() : found->second;
}

} // namespace pl
