#pragma once

#include "core/model/currency.h"
#include "core/platform/result.h"
#include "core/store/abstract_dao.h"

#include <cstdint>
#include <string>

namespace pl {

// The user's preferences ("conf/Config.xml"): one group "Options" of value elements.
//
// Every setting has two defaults: one for a new installation, when "Options" is
// missing or empty, and one for a setting never written while "Options" exists. They
// differ only for UseKeypad, UseEquityCashOnCash, GoogleMapsPrefix and
// SuburbStatsPrefix (on, on, empty, empty for a new installation; off, off and the
// built-in service addresses otherwise). Reads never create anything; each write
// creates "Options" and the element when missing and saves the file at once (unless
// DeferSave is set). The main program keeps the new-installation values at its first
// start (KeepNewInstallationValues), so the first start and the next read the same.
class TConfigDAO : public TAbstractDAO {
public:
    // The file below the program folder.
    static std::string ConfigFileName(const std::string& appFolder);

    // The built-in addresses to which a property's address, or a suburb or postcode,
    // is appended.
    static const std::string DefaultGoogleMapsPrefix;
    static const std::string DefaultSuburbStatsPrefix;

    using TAbstractDAO::TAbstractDAO;

    // While "Options" is missing or empty: writes the settings whose new-installation
    // value differs from the value of a setting never written, as a new installation
    // reads them, and a non-empty localCurrencyID as the preferred currency, in one
    // save. Otherwise (or on a damaged file) nothing is written.
    Status KeepNewInstallationValues(const std::string& localCurrencyID = {});

    // Interval of the autosave timer in milliseconds (900000).
    int32_t Autosave() const;
    Status SetAutosave(int32_t value);
    // Periods per year in which figures are shown: 52, 26, 12, 4, 2 or 1 (52). Any
    // other stored number reads as 52: the figures are divided by it.
    int32_t DivMode() const;
    Status SetDivMode(int32_t value);
    // Tooltips in the main window (on).
    bool ShowHint() const;
    Status SetShowHint(bool value);
    // Double-clicking an amount opens the keypad.
    bool UseKeypad() const;
    Status SetUseKeypad(bool value);
    // Cash on cash and payback count the equity loan with the cash needed.
    bool UseEquityCashOnCash() const;
    Status SetUseEquityCashOnCash(bool value);
    // Ask before quitting (on).
    bool ConfirmExit() const;
    Status SetConfirmExit(bool value);
    // Size the main window to the screen at start-up (on).
    bool FullScreen() const;
    Status SetFullScreen(bool value);
    // Money shown with cents (on).
    bool ShowCents() const;
    Status SetShowCents(bool value);
    // ID of the currency of application-wide totals (empty: the default currency),
    // stored as "Currency".
    std::string CurrencyID() const;
    Status SetCurrencyID(const std::string& value);
    // Warn once about a screen that is not 96 dots per inch (on).
    bool DPIWarn() const;
    Status SetDPIWarn(bool value);
    // Income-tax table last chosen in the tax benefit estimator (empty).
    std::string TaxBenefitDefault() const;
    Status SetTaxBenefitDefault(const std::string& value);
    // Last taxable income and other deductions of the tax benefit estimator (0).
    Currency TaxableIncome() const;
    Status SetTaxableIncome(Currency value);
    Currency OtherDeductions() const;
    Status SetOtherDeductions(Currency value);
    // The investor's experience: 0 Novice, 1 Average, 2 Expert (0).
    // 0 novice, 1 average, 2 expert; any other stored value reads as 0.
    int32_t DMMExperience() const;
    Status SetDMMExperience(int32_t value);
    // Address prefixes of the map and suburb statistics look-ups.
    std::string GoogleMapsPrefix() const;
    Status SetGoogleMapsPrefix(const std::string& value);
    std::string SuburbStatsPrefix() const;
    Status SetSuburbStatsPrefix(const std::string& value);
    // Where the updater looks for updates, and the key that must have signed them (the
    // key line of a minisign public key file). Unset, both are the shipped values, so
    // an installation can point at a mirror of its own by setting them.
    static const std::string DefaultUpdateServer;
    static const std::string DefaultUpdatePublicKey;
    std::string UpdateServer() const;
    std::string UpdatePublicKey() const;
    // Makes this store's UpdateServer and UpdatePublicKey those of from: each is
    // written as from holds it, or removed where from has none (so the shipped value
    // applies as it does for from), and the file is saved at once. The update trust of
    // an installation thus stays its own when another file takes the place of its
    // settings. A damaged store is not written (the failure says so).
    Status TakeUpdateSettings(const TConfigDAO& from);

private:
    // "Options" when it holds anything, else a null node (a new installation).
    pugi::xml_node options() const;
    pugi::xml_node writableOptions();
    bool readBoolean(const char* name, bool newInstallation, bool missing) const;
    std::string readString(const char* name, const std::string& newInstallation, const std::string& missing) const;
    Status writeString(const char* name, const std::string& value);
    Status writeInteger(const char* name, int32_t value);
    Status writeBoolean(const char* name, bool value);
    Status writeCurrency(const char* name, Currency value);
};

} // namespace pl
