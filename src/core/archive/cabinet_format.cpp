#include "core/archive/cabinet_format.h"

namespace pl {

std::string cabinetErrorText(int code)
{
    switch (code) {
    case 0:
        return "No error";
    case 1:
        return "Failure opening file to be stored in cabinet";
    case 2:
        return "Failure reading file to be stored in cabinet";
    case 3:
        return "Insufficient memory in FCI";
    case 4:
        return "Could not create a temporary file";
    case 5:
        return "Unknown compression type";
    case 6:
        return "Could not create cabinet file";
    case 7:
        return "Client requested abort";
    case 8:
        return "Failure compressing data";
    default:
        return "Unknown error";
    }
}

std::uint32_t cabinetChecksum(const std::uint8_t* data, std::size_t size, std::uint32_t seed)
{
    std::uint32_t sum = seed;
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4)
        sum ^= std::uint32_t(data[i]) | std::uint32_t(data[i + 1]) << 8 | std::uint32_t(data[i + 2]) << 16
            | std::uint32_t(data[i + 3]) << 24;
    std::uint32_t tail = 0;
    // The tail goes in the other way round from the whole words; readers expect it so.
    for (; i < size; ++i)
        tail = tail << 8 | data[i];
    return sum ^ tail;
}

TDosDateTime dosDateTimeFromTime(std::time_t moment)
{
    std::tm local {};
    if (!localtime_r(&moment, &local) || local.tm_year + 1900 < 1980)
        return { std::uint16_t(1 << 5 | 1), 0 };
    if (local.tm_year + 1900 > 2107)
        return { std::uint16_t(127 << 9 | 12 << 5 | 31), std::uint16_t(23 << 11 | 59 << 5 | 29) };
    const int seconds = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second
    TDosDateTime out;
    out.date = std::uint16_t((local.tm_year + 1900 - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    out.time = std::uint16_t(local.tm_hour << 11 | local.tm_min << 5 | seconds / 2);
    return out;
}

std::optional<std::time_t> timeFromLocal(const CivilDateTime& local)
{
    if (local.year < 1970 || local.month < 1 || local.month > 12 || local.day < 1 || local.day > 31 || local.hour < 0
        || local.hour > 23 || local.minute < 0 || local.minute > 59 || local.second < 0 || local.second > 59)
        return std::nullopt;
    std::tm fields {};
    fields.tm_year = local.year - 1900;
    fields.tm_mon = local.month - 1;
    fields.tm_mday = local.day;
    fields.tm_hour = local.hour;
    fields.tm_min = local.minute;
    fields.tm_sec = local.second;
    fields.tm_isdst = -1;
    const std::time_t moment = std::mktime(&fields);
    // mktime rolls 31 April over into May: such a date was never a real one.
    if (moment == std::time_t(-1) || fields.tm_mday != local.day)
        return std::nullopt;
    return moment;
}

std::uint16_t cabinetAttributes(mode_t mode, const std::string& fileName)
{
    std::uint16_t attributes = kCabinetAttrArchive;
    if ((mode & S_IWUSR) == 0)
        attributes |= kCabinetAttrReadOnly;
    if (!fileName.empty() && fileName[0] == '.')
        attributes |= kCabinetAttrHidden;
    return attributes;
}

} // namespace pl
