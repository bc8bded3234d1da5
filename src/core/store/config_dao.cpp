#include "core/store/config_dao.h"

#include "core/model/enumerations.h"
#include "core/store/connection.h"

namespace pl {

namespace {

const std::string kEmpty;
const char* const kOptions = "Options";

} // namespace

const std::string TConfigDAO::DefaultGoogleMapsPrefix = "https://www.google.com/maps?q=";
// The search of the Australian Bureau of Statistics: free text in "query", so a suburb
// with or without its state, or a postcode, finds the area's census QuickStats and
// regional data. The user can point the prefix at another service in the preferences.
const std::string TConfigDAO::DefaultSuburbStatsPrefix
    = "https://search.abs.gov.au/s/search.html?collection=abs-search&form=simple&query=";

// The update server of the program's own releases. The release key is filled in by
// the release build; until it is, no update is trusted and the updater says so.
const std::string TConfigDAO::DefaultUpdateServer = "https://www.proplens.com";
const std::string TConfigDAO::DefaultUpdatePublicKey;

std::string TConfigDAO::ConfigFileName(const std::string& appFolder)
{
    return confFolder(appFolder) + "Config.xml";
}

pugi::xml_node TConfigDAO::options() const
{
    const pugi::xml_node group = FindRootChild(kOptions);
    return group && group.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })
        ? group
        : pugi::xml_node();
}

pugi::xml_node TConfigDAO::writableOptions()
{
    return GetRootChild(kOptions, true);
}

bool TConfigDAO::readBoolean(const char* name, bool newInstallation, bool missing) const
{
    const pugi::xml_node group = options();
    return group ? ReadBoolean(group, name, missing) : newInstallation;
}

std::string TConfigDAO::readString(
    const char* name, const std::string& newInstallation, const std::string& missing) const
{
    const pugi::xml_node group = options();
    return group ? ReadString(group, name, missing) : newInstallation;
}

Status TConfigDAO::KeepNewInstallationValues(const std::string& localCurrencyID)
{
    // A damaged file is never written over (its error was said at start).
    if (options() || IsDamaged())
        return {};
    // Read before the first write: from then on the group exists and the other
    // defaults apply.
    const bool keypad = UseKeypad();
    const bool equity = UseEquityCashOnCash();
    const std::string maps = GoogleMapsPrefix();
    const std::string stats = SuburbStatsPrefix();
    const pugi::xml_node group = writableOptions();
    WriteBoolean(group, "UseKeypad", keypad);
    WriteBoolean(group, "UseEquityCashOnCash", equity);
    WriteString(group, "GoogleMapsPrefix", maps);
    WriteString(group, "SuburbStatsPrefix", stats);
    if (!localCurrencyID.empty())
        WriteString(group, "Currency", localCurrencyID);
    return Save();
}

Status TConfigDAO::writeString(const char* name, const std::string& value)
{
    WriteString(writableOptions(), name, value);
    return Save();
}

Status TConfigDAO::writeInteger(const char* name, int32_t value)
{
    WriteInteger(writableOptions(), name, value);
    return Save();
}

Status TConfigDAO::writeBoolean(const char* name, bool value)
{
    WriteBoolean(writableOptions(), name, value);
    return Save();
}

Status TConfigDAO::writeCurrency(const char* name, Currency value)
{
    WriteCurrency(writableOptions(), name, value);
    return Save();
}

int32_t TConfigDAO::Autosave() const
{
    return ReadInteger(options(), "Autosave", 900000);
}

Status TConfigDAO::SetAutosave(int32_t value)
{
    return writeInteger("Autosave", value);
}

int32_t TConfigDAO::DivMode() const
{
    const int32_t value = ReadInteger(options(), "DivMode", 52);
    return DisplayPeriodIndex(value) < 0 ? 52 : value;
}

Status TConfigDAO::SetDivMode(int32_t value)
{
    return writeInteger("DivMode", value);
}

bool TConfigDAO::ShowHint() const
{
    return readBoolean("ShowHint", true, true);
}

Status TConfigDAO::SetShowHint(bool value)
{
    return writeBoolean("ShowHint", value);
}

bool TConfigDAO::UseKeypad() const
{
    return readBoolean("UseKeypad", true, false);
}

Status TConfigDAO::SetUseKeypad(bool value)
{
    return writeBoolean("UseKeypad", value);
}

bool TConfigDAO::UseEquityCashOnCash() const
{
    return readBoolean("UseEquityCashOnCash", true, false);
}

Status TConfigDAO::SetUseEquityCashOnCash(bool value)
{
    return writeBoolean("UseEquityCashOnCash", value);
}

bool TConfigDAO::ConfirmExit() const
{
    return readBoolean("ConfirmExit", true, true);
}

Status TConfigDAO::SetConfirmExit(bool value)
{
    return writeBoolean("ConfirmExit", value);
}

bool TConfigDAO::FullScreen() const
{
    return readBoolean("FullScreen", true, true);
}

Status TConfigDAO::SetFullScreen(bool value)
{
    return writeBoolean("FullScreen", value);
}

bool TConfigDAO::ShowCents() const
{
    return readBoolean("ShowCents", true, true);
}

Status TConfigDAO::SetShowCents(bool value)
{
    return writeBoolean("ShowCents", value);
}

std::string TConfigDAO::CurrencyID() const
{
    return readString("Currency", kEmpty, kEmpty);
}

Status TConfigDAO::SetCurrencyID(const std::string& value)
{
    return writeString("Currency", value);
}

bool TConfigDAO::DPIWarn() const
{
    return readBoolean("DPIWarn", true, true);
}

Status TConfigDAO::SetDPIWarn(bool value)
{
    return writeBoolean("DPIWarn", value);
}

std::string TConfigDAO::TaxBenefitDefault() const
{
    return readString("TaxBenefitDefault", kEmpty, kEmpty);
}

Status TConfigDAO::SetTaxBenefitDefault(const std::string& value)
{
    return writeString("TaxBenefitDefault", value);
}

Currency TConfigDAO::TaxableIncome() const
{
    return ReadCurrency(options(), "TaxableIncome", Currency());
}

Status TConfigDAO::SetTaxableIncome(Currency value)
{
    return writeCurrency("TaxableIncome", value);
}

Currency TConfigDAO::OtherDeductions() const
{
    return ReadCurrency(options(), "OtherDeductions", Currency());
}

Status TConfigDAO::SetOtherDeductions(Currency value)
{
    return writeCurrency("OtherDeductions", value);
}

int32_t TConfigDAO::DMMExperience() const
{
    // Only novice, average and expert exist; anything else reads as novice, never as a
    // level past the table that would pass every danger money test.
    const int32_t level = ReadInteger(options(), "DMMExperience", 0);
    return level >= 0 && level <= 2 ? level : 0;
}

Status TConfigDAO::SetDMMExperience(int32_t value)
{
    return writeInteger("DMMExperience", value);
}

std::string TConfigDAO::GoogleMapsPrefix() const
{
    return readString("GoogleMapsPrefix", kEmpty, DefaultGoogleMapsPrefix);
}

Status TConfigDAO::SetGoogleMapsPrefix(const std::string& value)
{
    return writeString("GoogleMapsPrefix", value);
}

std::string TConfigDAO::SuburbStatsPrefix() const
{
    return readString("SuburbStatsPrefix", kEmpty, DefaultSuburbStatsPrefix);
}

Status TConfigDAO::SetSuburbStatsPrefix(const std::string& value)
{
    return writeString("SuburbStatsPrefix", value);
}

std::string TConfigDAO::UpdateServer() const
{
    return readString("UpdateServer", DefaultUpdateServer, DefaultUpdateServer);
}

std::string TConfigDAO::UpdatePublicKey() const
{
    return readString("UpdatePublicKey", DefaultUpdatePublicKey, DefaultUpdatePublicKey);
}

Status TConfigDAO::TakeUpdateSettings(const TConfigDAO& from)
{
    const pugi::xml_node source = from.options();
    const pugi::xml_node own = FindRootChild(kOptions);
    bool changed = false;
    for (const char* name : { "UpdateServer", "UpdatePublicKey" }) {
        const pugi::xml_node setting = source ? from.FindChild(source, name) : pugi::xml_node();
        const pugi::xml_node present = own ? FindChild(own, name) : pugi::xml_node();
        if (setting) {
            const std::string value = StringOf(setting, kEmpty);
            if (!present || StringOf(present, kEmpty) != value) {
                WriteString(writableOptions(), name, value);
                changed = true;
            }
            continue;
        }
        // Every copy goes: a reader takes the first, and none may be left to take.
        for (pugi::xml_node stale = present; stale; stale = FindChild(own, name)) {
            RemoveChild(stale);
            changed = true;
        }
    }
    // A file that already agrees is left exactly as it is.
    return changed ? Save() : Status();
}

} // namespace pl
