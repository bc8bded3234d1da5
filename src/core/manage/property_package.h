#pragma once

#include "core/archive/cabinet_types.h"
#include "core/model/calculator_data.h"
#include "core/platform/result.h"

#include <filesystem>
#include <functional>
#include <string>

namespace pl {

// A property package (".plp"): a cabinet holding "property.xml" (the property under
// the element "property", with an empty ID), "docs\NAME" for each document and
// "images\NAME" for each picture of the property.
//
// Both operations work in a folder temp/{GUID} below the program folder and remove it
// when they are done, whether they succeed or not.

// The package name the user meant: ".plp" appended unless the name already ends in
// ".plp" in any letter case ("house" -> "house.plp", "A.PLP" stays).
std::string packageFileName(const std::string& chosenName);

// Writes the property (its Budget-mode figures, without its ID) and every file
// directly in its docs and images folders into a package at packageFileName(target).
// Returns the package's path. Failures carry the cabinet error texts, or the store's
// text when the property document cannot be written.
Result<std::filesystem::path> ExportPropertyPackage(const std::filesystem::path& appFolder,
    const TCalculatorData& property, const std::string& target, const TProgress& progress = {});

// Creates the property that becomes part of a portfolio from the package's property
// (which has no ID) and returns it, or nullptr when it could not be created. The
// portfolio gives it its new ID, so its docs and images folders exist on return.
using TPackagePropertyAdder = std::function<TCalculatorData*(const TCalculatorData& packaged)>;

// Reads a package and hands its property to addProperty, then copies the package's
// documents and pictures into the new property's folders. Only the names
// "property.xml", "docs\NAME" and "images\NAME" are accepted: a name that is no
// readable regular file (CheckReadableFile: a folder, a pipe, a device, a file the
// user may not read), a file that is not a package, holds anything else, or holds no
// "property.xml" creates no property and fails with a message naming the file.
// Returns the new property.
//
// failure, when given, tells why an import failed: the package could not be used
// (not a package, damaged, no property), or writing failed (the work folder, the
// unpacked files, the property's folders or attachments). A package is read through
// once before anything is written, so damaged data is never taken for a full disk.
enum class TImportFailure : uint8_t { None, Package, Write };
Result<TCalculatorData*> ImportPropertyPackage(const std::filesystem::path& appFolder,
    const std::filesystem::path& package, const TPackagePropertyAdder& addProperty, const TProgress& progress = {},
    TImportFailure* failure = nullptr);

} // namespace pl
