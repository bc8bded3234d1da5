// Zip packages come from the network: reading one the way the updater unpacks it must
// never crash, hang or read out of bounds, whatever its bytes.
#include "core/update/zip_extract.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return pl::parseZipForFuzz(data, size);
}
