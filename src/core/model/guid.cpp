#include "core/model/guid.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace pl {

std::string NewGUIDString()
{
    // One generator seeded from the system's entropy source; the mutex keeps it sound
    // should a helper thread ever create IDs.
    static std::mutex mutex;
    static std::mt19937_64 engine { [] {
        std::random_device device;
        std::seed_seq seed { device(), device(), device(), device(), device(), device(), device(), device() };
        return std::mt19937_64(seed);
    }() };

    uint8_t bytes[16];
    {
        std::lock_guard<std::mutex> lock(mutex);
        const uint64_t high = engine();
        const uint64_t low = engine();
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<uint8_t>(high >> (8 * i));
            bytes[8 + i] = static_cast<uint8_t>(low >> (8 * i));
        }
    }
    // Version 4 (random) and the standard variant bits.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);

    static const char digits[] = "0123456789ABCDEF";
    std::string text = "{";
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    text += '}';
    return text;
}

} // namespace pl
