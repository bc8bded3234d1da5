/*
 * Decides where the shipped files and the user's data live, and sets up the data folder.
 * ObserveFolderFacts reads the environment and what lies beside the executable (usually found by
 * OwnExecutableFolder) into TFolderFacts. ResolveDataFolders turns those facts into TDataFolders
 * without touching the disk, so its choice depends only on the facts passed in. For a per-user
 * folder only, PrepareDataFolder then makes the subfolders, offers newer shipped tables, copies
 * missing shipped configuration and links the shipped folders.
 */
#include "core/platform/data_folder.h"

#include "core/platform/atomic_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#ifndef PL_SHIPPED_FROM_PROGRAMS
// These paths are relative to the executable's folder, and the build may define either one
// differently.
#define PL_SHIPPED_FROM_PROGRAMS "../share/proplens"
#endif
#ifndef PL_SHIPPED_FROM_TOOLS
#define PL_SHIPPED_FROM_TOOLS "../../../share/proplens"
#endif

namespace pl {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainProgram = "Proplens";
// A companion tool lives in a subfolder of this name, one level below the main program.
constexpr const char* kCompanionFolder = "tools";
// Subfolders made in a per-user data folder.
constexpr const char* kDataFolders[] = { "conf", "data", "images", "docs", "temp" };
// Shipped folders that the data folder reaches through symbolic links rather than copies.
constexpr const char* kShippedLinks[] = { "help", "lib", "samples", "tools" };

bool isFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// weakly_canonical resolves links and dot segments in the part of the path that exists; on error,
// only a lexical normalisation is done. Trailing slashes are stripped, but a lone "/" stays, so
// "/opt/x/" gives "/opt/x".
std::string cleanFolder(const fs::path& path)
{
    std::error_code ec;
    fs::path clean = fs::weakly_canonical(path, ec);
    if (ec)
        clean = path.lexically_normal();
    std::string text = clean.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// An unset variable and an empty one both give an empty string.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Only absolute values count, and XDG_DATA_HOME is checked before HOME. For example, HOME=/home/a
// with XDG_DATA_HOME unset or relative gives a folder under /home/a/.local/share.
Result<std::string> userDataFolder(const TFolderFacts& facts)
{
    if (!facts.XdgDataHome.empty() && facts.XdgDataHome.front() == '/')
        return (fs::path(facts.XdgDataHome) / "proplens").lexically_normal().string();
    if (!facts.Home.empty() && facts.Home.front() == '/')
        return (fs::path(facts.Home) / ".local/share/proplens").lexically_normal().string();
    return Result<std::string>::failure("Proplens cannot tell where to keep your data: neither XDG_DATA_HOME nor "
                                        "HOME names a folder.");
}

// A missing or unreadable file gives an empty string, the same as an empty file.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// Newer shipped tax tables reach a user who has tables of their own as
// "conf/Tables.merge", which the next load of the tables merges (adding only the tables
// the user lacks); "conf/Tables.shipped" remembers the shipped tables last offered.
Status offerShippedTables(const fs::path& shippedConf, const fs::path& conf)
{
    // An empty or unreadable shipped file offers nothing. A match with Tables.shipped means this
    // version was already offered, so nothing is written.
    const std::string shipped = readAll(shippedConf / "Tables.xml");
    const fs::path offered = conf / "Tables.shipped";
    if (shipped.empty() || readAll(offered) == shipped)
        return {};
    // A merge file is made only when the user has tables of their own and no earlier merge is
    // pending. Tables.shipped is updated either way, so an offer skipped while a merge was pending
    // is not repeated.
    if (fs::exists(conf / "Tables.xml") && !fs::exists(conf / "Tables.merge"))
        if (Status copied = writeFileAtomic((conf / "Tables.merge").string(), shipped); !copied)
            return copied;
    return writeFileAtomic(offered.string(), shipped);
}

// The is_directory check also rejects a path that exists but is not a folder.
Status makeFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return Status::failure("The folder " + folder.string() + " could not be made: " + ec.message() + ".");
    return {};
}

} // namespace

const char* ShippedFolderFromPrograms()
{
    return PL_SHIPPED_FROM_PROGRAMS;
}

const char* ShippedFolderFromTools()
{
    return PL_SHIPPED_FROM_TOOLS;
}

// An installed share folder comes first. Next, a program folder the user may write to serves as
// both the shipped and the data folder. Otherwise, data goes to the per-user folder.
Result<TDataFolders> ResolveDataFolders(const TFolderFacts& facts)
{
    TDataFolders folders;
    if (!facts.InstalledShared.empty()) {
        folders.Shipped = facts.InstalledShared;
        folders.Installed = true;
    } else if (!facts.ProgramFolder.empty()) {
        folders.Shipped = facts.ProgramFolder;
        if (facts.ProgramFolderWritable) {
            folders.Data = facts.ProgramFolder;
            // UserFolder stays false here, so PrepareDataFolder leaves a writable program folder
            // alone.
            return folders;
        }
    } else {
        return Result<TDataFolders>::failure("Proplens is not in a program folder of its own and was not installed, "
                                             "so it cannot tell where its data is.");
    }
    // Reached for an installed copy and for a program folder that cannot be written.
    const auto user = userDataFolder(facts);
    if (!user)
        return Result<TDataFolders>::failure(user.error());
    folders.Data = user.value();
    folders.UserFolder = true;
    return folders;
}

TFolderFacts ObserveFolderFacts(const std::string& executableFolder)
{
    TFolderFacts facts;
    facts.XdgDataHome = environment("XDG_DATA_HOME");
    facts.Home = environment("HOME");
    // With no executable folder, only the environment is known, and ResolveDataFolders then fails
    // for lack of a program or share folder.
    if (executableFolder.empty())
        return facts;
    const fs::path own(executableFolder);
    // An installed copy is known by its shipped starter tables in the share folder.
    for (const char* relative : { ShippedFolderFromPrograms(), ShippedFolderFromTools() }) {
        const fs::path shared = own / relative;
        if (facts.InstalledShared.empty() && isFile(shared / "conf" / "Tables.xml"))
            facts.InstalledShared = cleanFolder(shared);
    }
    fs::path program;
    // A companion in the tools subfolder counts as being in the program folder when the main
    // executable sits one level up.
    if (isFile(own / kMainProgram))
        program = own;
    else if (own.filename() == kCompanionFolder && isFile(own.parent_path() / kMainProgram))
        program = own.parent_path();
    if (!program.empty()) {
        facts.ProgramFolder = cleanFolder(program);
        // W_OK and X_OK on the folder itself mean entries can be created there; the files inside
        // are not checked.
        facts.ProgramFolderWritable = ::access(facts.ProgramFolder.c_str(), W_OK | X_OK) == 0;
    }
    return facts;
}

std::string OwnExecutableFolder()
{
    std::error_code ec;
    // /proc/self/exe names the running executable; any error, such as a missing /proc, gives an
    // empty string.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

Status PrepareDataFolder(const TDataFolders& folders)
{
    if (!folders.UserFolder)
        return {};
    const fs::path data(folders.Data);
    // Checked before the folder is made, so permissions are narrowed to the owner only on a folder
    // this call creates. A failure to set them is ignored.
    const bool fresh = !fs::exists(data);
    if (Status made = makeFolder(data); !made)
        return made;
    std::error_code ec;
    if (fresh)
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::replace, ec);
    for (const char* name : kDataFolders)
        if (Status made = makeFolder(data / name); !made)
            return made;
    const fs::path shipped(folders.Shipped);
    const fs::path shippedConf = shipped / "conf";
    // This runs before the copy loop, so on a fresh folder conf/Tables.xml does not exist yet. No
    // merge file is made, and the loop below copies the shipped tables whole.
    if (Status offered = offerShippedTables(shippedConf, data / "conf"); !offered)
        return offered;
    // Only files the user lacks are copied, so edited files are kept. An iteration error ends the
    // walk without failing the call.
    for (auto it = fs::recursive_directory_iterator(shippedConf, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(shippedConf);
        const fs::path target = data / "conf" / relative;
        if (it->is_directory(ec)) {
            if (Status made = makeFolder(target); !made)
                return made;
        } else if (!fs::exists(target)) {
            if (Status copied = copyFileAtomic(it->path().string(), target.string()); !copied)
                return copied;
        }
    }
    for (const char* name : kShippedLinks) {
        const fs::path link = data / name;
        const fs::path wanted = shipped / name;
        // read_symlink is compared exactly, so a link to the same place spelled differently is
        // made again.
        if (fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == wanted)
            continue;
        // A dangling link is still a link, so it falls through and is replaced.
        if (fs::exists(fs::symlink_status(link, ec)) && !fs::is_symlink(link, ec))
            continue; // a folder the user made there stays theirs
        // This removes the link itself, not its target. Its error is overwritten by the next call,
        // which reports only its own failure.
        fs::remove(link, ec);
        fs::create_directory_symlink(wanted, link, ec);
        if (ec)
            return Status::failure("The link " + link.string() + " could not be made: " + ec.message() + ".");
    }
    return {};
}

} // namespace pl
