// TaxTime.xml is outside input. Any bytes must open as usable settings, as settings
// refused with a reason, or as a damaged store that is never written over; settings
// read must be written and read back as the same settings.
#include "core/store/tax_settings_dao.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const pl::fuzz::ScratchCleanup cleanup { pl::fuzz::scratchPath("TaxTime.xml") };
    const std::string& path = cleanup.path;
    pl::fuzz::writeInput(path, data, size);

    pl::TTaxSettingsDAO dao(path);
    const pl::Result<pl::TTaxSettings> read = dao.ReadTaxSettings();
    if (dao.IsDamaged()) {
        if (dao.WriteTaxSettings(pl::DefaultTaxSettings()).ok())
            std::abort();
        return 0;
    }
    if (!read) {
        if (read.error().empty())
            std::abort();
        return 0;
    }
    if (!dao.WriteTaxSettings(read.value()).ok())
        std::abort();
    const pl::Result<pl::TTaxSettings> again = pl::TTaxSettingsDAO(path).ReadTaxSettings();
    if (!again || !(again.value() == read.value()))
        std::abort();
    return 0;
}
