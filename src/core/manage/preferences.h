#pragma once

#include "core/model/enumerations.h"
#include "core/platform/result.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pl {

class TConfigDAO;

// The autosave interval as the preferences show it: whole minutes from 1 to 30, the
// stored milliseconds rounded to the nearest minute and clamped to that range.
int32_t AutosaveMinutes(int32_t milliseconds);
// The interval stored for a number of minutes (clamped to 1..30 first).
int32_t AutosaveMilliseconds(int32_t minutes);

// Repayment frequencies as the lists show them: 52 "Weekly" (0), 26 "Fortnightly" (1),
// 12 "Monthly" (2). Any other frequency selects nothing (-1); no entry gives none.
int FrequencyIndex(TFrequency frequency);
std::optional<TFrequency> FrequencyFromIndex(int index);

// The application's preferences as the preferences dialog edits them.
struct TPreferences {
    int32_t AutosaveMinutes = 15;
    bool ShowHint = true;
    bool UseKeypad = false;
    bool UseEquityCashOnCash = false;
    bool ConfirmExit = true;
    bool FullScreen = true;
    bool ShowCents = true;
    // The currency of application-wide totals; none leaves the stored one.
    std::optional<std::string> CurrencyID;
    // 0 Novice, 1 Average, 2 Expert.
    int32_t DMMExperience = 0;
    std::string GoogleMapsPrefix;
    std::string SuburbStatsPrefix;

    bool operator==(const TPreferences&) const = default;
};

// The preferences as stored (no currency chosen when none is stored).
TPreferences ReadPreferences(const TConfigDAO& config);
// What "Defaults" shows: autosave 1 minute, hints, exit question, full screen and cents
// on, keypad and equity off, no currency chosen, novice, the built-in look-up prefixes.
TPreferences DefaultPreferences();

// Writes every preference and saves the settings file once, so a failed write leaves
// the file as it was rather than half changed. The currency is written only when one
// is chosen; an experience outside 0..2 is written as 0.
Status WritePreferences(TConfigDAO& config, const TPreferences& preferences);

} // namespace pl
