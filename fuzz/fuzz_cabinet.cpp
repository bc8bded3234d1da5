// Cabinet files (property packages and backups) are outside input: reading one must
// never crash, hang or read out of bounds, whatever its bytes.
#include "core/archive/cabinet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return pl::parseCabinetForFuzz(data, size);
}
