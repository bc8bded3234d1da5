/*
 * Names and places a property's pictures and decides whether the desktop may open a document.
 * Picture names come from a millisecond time stamp, and a numeric suffix keeps them unique in the
 * folder. Adopting a legacy picture clears the property's Image, checks the name, then renames the
 * loose file into the images folder. The runnable check tries the file's status, then its
 * permission bits, then its extension, and reads its first bytes last.
 */
#include "core/manage/property_files.h"

#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"
#include "core/manage/property_manager.h"
#include "core/model/calculator_data.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace pl {

namespace fs = std::filesystem;

namespace {

std::string lowerCase(std::string text)
{
    // tolower needs its argument as an unsigned char value, so bytes above 127 are not passed as
    // negative numbers.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return text;
}

// Extensions of programs, installers and scripts the desktop would run, or hand to
// an interpreter, when asked to open the file.
bool hasProgramExtension(const fs::path& path)
{
    // The declared size must grow with the list; more initializers than the size do not compile.
    static constexpr std::array<std::string_view, 30> kExtensions { ".desktop", ".sh", ".bash", ".zsh", ".csh", ".ksh",
        ".fish", ".py", ".pyw", ".pl", ".rb", ".php", ".lua", ".tcl", ".js", ".jar", ".exe", ".com", ".bat", ".cmd",
        ".msi", ".scr", ".vbs", ".ps1", ".appimage", ".run", ".bin", ".elf", ".deb", ".rpm" };
    // Lower-casing lets ".EXE" or ".AppImage" match. extension() keeps the leading dot, and a name
    // without one gives an empty text.
    const std::string extension = lowerCase(path.extension().string());
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

// "#!" (a script), "\x7F" "ELF" (a Linux program) or "MZ" (a Windows program).
bool hasProgramHeader(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened is treated as a program.
    if (!file)
        return true;
    std::array<char, 4> head {};
    file.read(head.data(), head.size());
    // gcount limits the view to the bytes actually read, so a one-byte file compares one
    // character, not the zero padding.
    const std::string_view start(head.data(), static_cast<size_t>(file.gcount()));
    return start.starts_with("#!")
        || start.starts_with("\x7F"
                             "ELF")
        || start.starts_with("MZ");
}

} // namespace

std::string PictureStampName(TDate when)
{
    const CivilDateTime time = decodeDateTime(when);
    std::array<char, 32> text {};
    std::snprintf(text.data(), text.size(), "%04d%02d%02d%02d%02d%02d%03d.jpg", time.year, time.month, time.day,
        time.hour, time.minute, time.second, time.millisecond);
    return text.data();
}

fs::path FreePictureName(const fs::path& folder, TDate when)
{
    const std::string stamp = PictureStampName(when);
    fs::path candidate = folder / stamp;
    // The base drops the four-character ".jpg", so the suffix goes before the extension:
    // "…123.jpg" becomes "…123-1.jpg".
    const std::string base = stamp.substr(0, stamp.size() - 4);
    std::error_code ec;
    // symlink_status counts a link, even a broken one, as an existing name rather than following
    // it.
    for (int suffix = 1; fs::exists(fs::symlink_status(candidate, ec)); ++suffix)
        candidate = folder / (base + "-" + std::to_string(suffix) + ".jpg");
    return candidate;
}

int ScaledPictureHeight(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // A 1280 × 960 picture gives 960 ÷ 2 = 480. A 1000 × 333 picture gives 333 ÷ 1.5625 = 213.12,
    // rounded to 213.
    return static_cast<int>(std::lround(static_cast<double>(height) / (static_cast<double>(width) / kPictureWidth)));
}

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Control characters below a space are refused as well.
    return std::none_of(name.begin(), name.end(),
        [](char ch) { return ch == '/' || ch == '\\' || ch == ':' || static_cast<unsigned char>(ch) < ' '; });
}

std::optional<fs::path> AdoptLegacyPicture(TCalculatorData& property, TDate when)
{
    TPropertyDetails& details = property.DemographicData().PropertyDetails();
    const std::string name = details.Image();
    if (name.empty())
        return std::nullopt;
    // Image is cleared before any check, so a refused or missing name is dropped as well.
    details.SetImage("");
    const fs::path folder = property.ImagesFolder();
    if (folder.empty() || !IsPlainFileName(name))
        return std::nullopt;
    const fs::path loose = property.AppFolder() / "images" / name;
    std::error_code ec;
    // Only a regular file itself moves; a symbolic link in "images" is not followed.
    if (!fs::is_regular_file(fs::symlink_status(loose, ec)))
        return std::nullopt;
    fs::create_directories(folder, ec);
    const fs::path target = FreePictureName(folder, when);
    // When the rename fails, the picture stays loose and none is returned, but Image has already
    // been cleared.
    fs::rename(loose, target, ec);
    if (ec)
        return std::nullopt;
    return target;
}

int AdoptLegacyPictures(TPortfolioManager& portfolios, TDate when)
{
    int moved = 0;
    for (const auto& portfolio : portfolios.Portfolios()) {
        for (const auto& property : portfolio->PropertyManager().PropertyList()) {
            if (AdoptLegacyPicture(*property, when))
                ++moved;
        }
    }
    return moved;
}

bool IsRunnableFile(const fs::path& path)
{
    std::error_code ec;
    // status follows links, so the target's type and permissions are judged. An error or a
    // non-regular file, such as a folder or a missing path, counts as runnable.
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status))
        return true;
    constexpr fs::perms kExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if ((status.permissions() & kExecute) != fs::perms::none)
        return true;
    // The extension is checked before the file is opened.
    return hasProgramExtension(path) || hasProgramHeader(path);
}

std::string DocumentRefusal(const fs::path& path)
{
    if (!IsRunnableFile(path))
        return {};
    return "The file " + path.filename().string()
        + " could be a program and is not opened from here.\rOpen it from your file manager if you trust it.";
}

} // namespace pl
