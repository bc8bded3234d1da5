#pragma once

#include "core/model/date.h"
#include "core/platform/result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace pl {

class TCalculatorData;
class TPortfolioManager;

// The rules for a property's pictures and documents: the names pictures are stored
// under, moving a picture an earlier version kept loose in "images" into the
// property's own folder, and which documents the desktop may open.

// "yyyymmddhhmmsszzz.jpg" for the local time when.
std::string PictureStampName(TDate when);

// A name for a new picture in folder: the stamp name of when, or, while a file of that
// name exists, the stamp followed by "-1", "-2", ... and ".jpg". Two pictures saved
// within the same millisecond so get different names.
std::filesystem::path FreePictureName(const std::filesystem::path& folder, TDate when);

// The height of a picture of width × height scaled to width 640 with its aspect
// ratio: height ÷ (width ÷ 640), rounded. 0 for a picture without width or height.
int ScaledPictureHeight(int width, int height);
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureQuality = 70;

// Whether name is a plain file name: not empty, not "." or "..", and without a folder
// separator ("/" or "\") or a drive (":").
bool IsPlainFileName(const std::string& name);

// Moves the picture an earlier version named in the property's Image from "images"
// into the property's images folder under a free stamp name of when, then clears
// Image. Only a plain file name that exists directly in "images" is moved; any other
// value (a path, a missing file) is just cleared. Returns the new path, if one.
std::optional<std::filesystem::path> AdoptLegacyPicture(TCalculatorData& property, TDate when);

// AdoptLegacyPicture for every property of every portfolio. Runs after loading and
// before the start-up clean-up deletes the loose pictures. Returns how many moved.
int AdoptLegacyPictures(TPortfolioManager& portfolios, TDate when);

// Whether opening path with the desktop could run a program: a file with an execute
// permission bit, a desktop launcher (".desktop"), a file beginning with "#!" or with
// an executable's header, or a name ending in an extension of a program or script.
// A file that cannot be examined counts as runnable.
bool IsRunnableFile(const std::filesystem::path& path);

// Why a document is not opened, or empty when it may be.
std::string DocumentRefusal(const std::filesystem::path& path);

} // namespace pl
