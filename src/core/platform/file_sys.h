#pragma once

#include "core/platform/progress.h"
#include "core/platform/result.h"
#include "core/platform/user_prompts.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

// Folder trees, file lists and emptying folders. Folders in lists end with "/".
// Symbolic links are never followed: a link is listed as a file, never as a folder.

using TStringList = std::vector<std::string>;

// File attribute filter of the listings. Normal entries are always listed; hidden
// ones (names starting with ".") only when faHidden is in the filter.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

// Whether the folder at path (links followed) is the top of a mounted file system.
bool isMountPoint(const std::string& path);

// Opens a new file for reading and writing in folder that has no name, so it goes
// with its descriptor however the program ends: a nameless file where the file system
// makes one, else prefix + six random characters, unlinked at once. Mode 0600. The
// descriptor, or -1 with errno set (ENOENT or ENOTDIR for a folder that is not there).
int openNamelessFile(const std::string& folder, const std::string& prefix);

// The text with a trailing "/" (an empty text becomes "/").
std::string includeTrailingDelimiter(std::string folder);

// Whether a file name matches a mask of "*" and "?" wildcards. Letter case is
// ignored (ASCII letters) and "*.*" matches every name, as the masks of the program's
// file lists expect.
bool matchesMask(std::string_view name, std::string_view mask);

// The root followed by every folder below it, breadth first: the subfolders of one
// folder in directory-listing order, after all folders of the previous level.
// progress hears of each folder as it is listed (no total); the walk always finishes.
TStringList ListFolderTree(const std::string& root, const TProgress& progress = {});

// Appends the direct subfolders of folder, as full paths ending with "/" or as bare names.
void ListSubFolders(const std::string& folder, TStringList& list, bool fullPath);

// For each mask of masks (separated by ";", e.g. "*.jpg;*.bmp"), in order, appends
// every entry of folder itself that is not a folder and matches it. A file matching
// two masks is listed twice. Not recursive.
void ListFiles(const std::string& folder, const std::string& masks, int attributes, bool fullPath, TStringList& list);

// Copies every file directly in `from` that matches masks into `to` under the same
// name, each with an atomic write, replacing files already there. A missing `from`,
// or an empty `from` or `to`, copies nothing. Carries on past a file that fails and
// returns the first failure.
Status CopyFolderFiles(const std::string& from, const std::string& to, const std::string& masks);

// ListFiles for every folder of ListFolderTree(root), in that order.
void ListFilesRecursive(const std::string& root, const std::string& masks, int attributes, bool fullPath,
    TStringList& list, const TProgress& progress = {});

// Deletes everything inside folder but not the folder itself. A relative folder is
// taken below programFolder. Emptying the file-system root, the top of any mounted
// file system (a mount point) or the user's home folder asks two questions through
// prompts first and stops on Cancel. Symbolic links inside are removed, never their
// targets; a folder that is itself a link is left alone. Entries that cannot be
// deleted stay without a message. progress hears of each entry (no total); the
// deletion always finishes.
void DeleteFolder(
    const std::string& folder, TUserPrompts& prompts, const std::string& programFolder, const TProgress& progress = {});

// The guard of DeleteFolder: resolves folder (relative ones below programFolder,
// "." and ".." taken out) into resolved and, for the file-system root, a mount point
// or the user's home folder ($HOME, else the password database's), asks the two
// questions. False when the user refused.
bool confirmFolderDeletion(
    const std::string& folder, TUserPrompts& prompts, const std::string& programFolder, std::string& resolved);

} // namespace pl
