// What the Details page asks of the main window: the calendar, the contact dialogs,
// and the desktop.
#include "core/manage/program_session.h"
#include "core/store/config_dao.h"
#include "qtcommon/qt_text.h"
#include "ui/calculators/calendar_dialog.h"
#include "ui/contacts/contact_dialogs.h"
#include "ui/shell/main_window.h"
#include "ui/views/view_services.h"

#include <QDesktopServices>
#include <QUrl>

namespace pl::ui {

namespace {

// A preference's look-up prefix, the built-in service when it is empty.
std::string prefixOr(const std::string& prefix, const std::string& builtIn)
{
    return prefix.empty() ? builtIn : prefix;
}

} // namespace

void TFormPlensMain::addDetailsServices(TViewServices& services)
{
    services.Calendar = [this](double& date) {
        TFormCalendar calendar(this);
        calendar.SetDate(date);
        if (!calendar.Execute())
            return false;
        date = calendar.Date();
        return true;
    };
    services.AddressDetails = [this](TAddress& address) { return ShowAddressDetails(address, this); };
    services.TenantDetails = [this](TTenant& tenant) { return ShowTenantDetails(tenant, this); };
    services.CompanyDetails = [this](const std::string& caption, TCompany& company, int book) {
        return m_session
            && ShowCompanyDetails(
                caption, company, static_cast<TContactBook>(book), m_session->Contacts(), *m_prompts, this);
    };
    services.MapsPrefix = [this] {
        return prefixOr(
            m_session ? m_session->Config().GoogleMapsPrefix() : std::string(), TConfigDAO::DefaultGoogleMapsPrefix);
    };
    services.StatsPrefix = [this] {
        return prefixOr(
            m_session ? m_session->Config().SuburbStatsPrefix() : std::string(), TConfigDAO::DefaultSuburbStatsPrefix);
    };
    // The address is already percent-encoded and checked to be http or https.
    services.OpenUrl = [](const std::string& url) {
        return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url)));
    };
    services.OpenFile
        = [](const std::string& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path))); };
}

} // namespace pl::ui
