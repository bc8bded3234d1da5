#pragma once

#include <cstdint>
#include <string>

namespace pl {

// A day serial: whole days since 30 December 1899, the fraction being the time of
// day. 0 means "not set".
using TDate = double;

struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Day serial of a calendar date and time. Returns false for an impossible date.
bool tryEncodeDate(int year, int month, int day, TDate& out);
TDate encodeDateTime(const CivilDateTime& dt);
// Calendar date and time of a day serial (negative serials count back from 1899).
CivilDateTime decodeDateTime(TDate date);

// "dd/mm/yyyy"; an unset date (0) gives "".
std::string dateToText(TDate date);
// Reads "d/m/yyyy" (one or two digit day and month). Returns false when the text is
// not a valid date.
bool tryParseDateText(const std::string& text, TDate& out);

// "yyyymmddhhmmss", the form that names portfolio files and archives.
std::string timestampText(TDate dateTime);
bool tryParseTimestampText(const std::string& text, TDate& out);

// The local date and time now, as a day serial.
TDate nowLocal();
// Today's local date (no time part).
TDate todayLocal();

} // namespace pl
