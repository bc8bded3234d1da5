#include "core/archive/cabinet_fuzz.h"

#include "core/archive/cabinet_names.h"
#include "core/archive/cabinet_session.h"

namespace pl {

int parseCabinetForFuzz(const std::uint8_t* data, std::size_t size)
{
    TCabinetSession session;
    if (!session.openMemory(data, size, "fuzz input"))
        return 0;
    // As an extraction does, stop at the first file that fails.
    for (std::size_t i = 0; i < session.items().size(); ++i) {
        (void)safeEntryParts(session.items()[i].name);
        if (!session.extract(i, TMspackIo::kDiscardName))
            break;
    }
    return 0;
}

} // namespace pl
