/*
 * Converts between stored settings and the values the preferences dialog edits: autosave
 * milliseconds to clamped whole minutes and back, repayment frequencies to list positions and
 * back, and the whole preference set read from or written to the configuration store. Writing
 * turns on the store's deferred saving while every setter runs. It then restores the caller's
 * setting and saves once, and only when saving was not already deferred.
 */
#include "core/manage/preferences.h"

#include "core/store/config_dao.h"

#include <algorithm>
#include <cmath>

namespace pl {

namespace {

constexpr int32_t kMinuteMs = 60000;
constexpr int32_t kFewestMinutes = 1;
constexpr int32_t kMostMinutes = 30;
constexpr TFrequency kFrequencies[] = { 52, 26, 12 };

} // namespace

int32_t AutosaveMinutes(int32_t milliseconds)
{
    // lround rounds halves away from zero: 90000 ms is 1.5 minutes and gives 2. Then the clamp
    // turns 0 ms into 1 and 2400000 ms (40) into 30.
    const auto minutes = static_cast<int32_t>(std::lround(static_cast<double>(milliseconds) / kMinuteMs));
    return std::clamp(minutes, kFewestMinutes, kMostMinutes);
}

int32_t AutosaveMilliseconds(int32_t minutes)
{
    // Clamping before multiplying keeps the product at most 1800000, so 45 minutes is stored as
    // 1800000 ms.
    return std::clamp(minutes, kFewestMinutes, kMostMinutes) * kMinuteMs;
}

int FrequencyIndex(TFrequency frequency)
{
    // Linear search over the three entries; the first equal entry gives the position.
    for (int index = 0; index < 3; ++index)
        if (kFrequencies[index] == frequency)
            return index;
    return -1;
}

std::optional<TFrequency> FrequencyFromIndex(int index)
{
    // An unknown frequency's -1 from FrequencyIndex lands here and gives none.
    if (index < 0 || index > 2)
        return std::nullopt;
    return kFrequencies[index];
}

TPreferences ReadPreferences(const TConfigDAO& config)
{
    TPreferences read;
    read.AutosaveMinutes = AutosaveMinutes(config.Autosave());
    read.ShowHint = config.ShowHint();
    read.UseKeypad = config.UseKeypad();
    read.UseEquityCashOnCash = config.UseEquityCashOnCash();
    read.ConfirmExit = config.ConfirmExit();
    read.FullScreen = config.FullScreen();
    read.ShowCents = config.ShowCents();
    // An empty stored currency leaves CurrencyID unset, so writing these preferences back does not
    // overwrite the stored one.
    if (std::string id = config.CurrencyID(); !id.empty())
        read.CurrencyID = std::move(id);
    read.DMMExperience = config.DMMExperience();
    read.GoogleMapsPrefix = config.GoogleMapsPrefix();
    read.SuburbStatsPrefix = config.SuburbStatsPrefix();
    return read;
}

TPreferences DefaultPreferences()
{
    TPreferences defaults;
    // Only the autosave interval and the two prefixes differ from the struct's own initial values.
    defaults.AutosaveMinutes = kFewestMinutes;
    defaults.GoogleMapsPrefix = TConfigDAO::DefaultGoogleMapsPrefix;
    defaults.SuburbStatsPrefix = TConfigDAO::DefaultSuburbStatsPrefix;
    return defaults;
}

Status WritePreferences(TConfigDAO& config, const TPreferences& preferences)
{
    // The caller's deferral is remembered so that a caller batching its own writes still decides
    // when the file is saved.
    const bool deferred = config.DeferSave();
    config.SetDeferSave(true);
    // With saving deferred the setters only change the document.
    (void)config.SetAutosave(AutosaveMilliseconds(preferences.AutosaveMinutes));
    (void)config.SetConfirmExit(preferences.ConfirmExit);
    (void)config.SetShowHint(preferences.ShowHint);
    (void)config.SetUseKeypad(preferences.UseKeypad);
    (void)config.SetUseEquityCashOnCash(preferences.UseEquityCashOnCash);
    (void)config.SetFullScreen(preferences.FullScreen);
    (void)config.SetShowCents(preferences.ShowCents);
    if (preferences.CurrencyID)
        (void)config.SetCurrencyID(*preferences.CurrencyID);
    // For example, 5 or -1 is written as 0, while 2 is kept.
    const int32_t experience = preferences.DMMExperience;
    (void)config.SetDMMExperience(experience >= 0 && experience <= 2 ? experience : 0);
    (void)config.SetGoogleMapsPrefix(preferences.GoogleMapsPrefix);
    (void)config.SetSuburbStatsPrefix(preferences.SuburbStatsPrefix);
    // When the caller had deferred saving, success is returned without writing and the save stays
    // with the caller.
    config.SetDeferSave(deferred);
    return deferred ? Status() : config.Save();
}

} // namespace pl
