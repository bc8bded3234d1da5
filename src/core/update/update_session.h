#pragma once

#include "core/platform/progress.h"
#include "core/platform/result.h"
#include "core/update/update_manifest.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

// The texts of the update check.
inline constexpr const char* kNoConnection
    = "A connection to the internet could not be found\rCannot check for updates!";
inline constexpr const char* kCannotDownload
    = "Can't download version file: the update server did not answer as expected";
inline constexpr const char* kUpToDate = "Proplens is up to date";
inline constexpr const char* kManifestNotVerified
    = "The update information could not be verified\rCannot check for updates!";
inline constexpr const char* kNotSetUp
    = "Updates are not set up for this copy\rAsk whoever gave you Proplens where its updates come from.";
inline constexpr const char* kPackageManaged = "This copy of Proplens was installed from a package\rIts updates come "
                                               "through the system's package manager, with the system's other updates.";

// What a download brought: the whole body, or the reason it failed. A request that
// could not reach the server at all (refused, no such host, no network, timed out
// before connecting) sets NoConnection.
struct TDownload {
    bool Ok = false;
    bool NoConnection = false;
    std::string Body;
    std::string Error;
};

// Where a large download goes instead of memory: a nameless temporary file in a
// folder (openNamelessFile), gone with this object however the program ends.
class TDownloadFile {
public:
    TDownloadFile() = default;
    ~TDownloadFile();
    TDownloadFile(const TDownloadFile&) = delete;
    TDownloadFile& operator=(const TDownloadFile&) = delete;

    // Makes the file in folder, or in the nearest folder above it that exists (so a
    // download that fails leaves no new folder behind). Fails with the reason.
    Status Create(const std::string& folder);
    // The descriptor the body is written to (-1 before Create).
    int Fd() const { return m_fd; }
    // Appends bytes; false (errno set) when the disk takes them not.
    bool Append(const void* data, std::size_t size);
    // The whole file, mapped read-only: no copy of it in memory. Valid while this
    // lives; fails with the reason.
    Result<std::string_view> Map();

private:
    int m_fd = -1;
    void* m_map = nullptr;
    std::size_t m_mapped = 0;
};

// Fetches addresses for the updater. A body longer than maxBytes, an HTTP error status
// or a body shorter than announced is a failure. progress hears bytes received of the
// total (0 when unknown) and may stop the transfer, which then fails.
class TDownloader {
public:
    virtual ~TDownloader() = default;
    virtual TDownload Get(const std::string& url, std::size_t maxBytes, const TProgress& progress) = 0;
    // As Get, with the body written to file as it arrives (Body stays empty). This one
    // fetches with Get and then writes the body, for downloaders that hold it anyway.
    virtual TDownload GetToFile(
        const std::string& url, std::size_t maxBytes, TDownloadFile& file, const TProgress& progress);
};

// Where updates come from and the key that must have signed them: the settings
// "UpdateServer" and "UpdatePublicKey" (the key line of a minisign public key file).
// An installed copy (PackageManaged) is updated by the system's package manager instead.
struct TUpdateSource {
    std::string Server;
    std::string PublicKey;
    bool PackageManaged = false;
};

// The largest manifest, signature and package accepted.
inline constexpr std::size_t kMaxManifestBytes = 64 * 1024;
inline constexpr std::size_t kMaxSignatureBytes = 4 * 1024;
inline constexpr std::size_t kMaxPackageBytes = 512 * 1024 * 1024;

// The manifest's address: the server + "/downloads/plupdate2.txt".
std::string ManifestURL(const std::string& server);

// The outcome of a check for updates. Message is in the user's words; Detail, for the
// updater's log, holds what a user cannot act on (addresses, settings, library errors).
struct TUpdateCheck {
    enum class State { Offered, UpToDate, NoConnection, NotSetUp, PackageManaged, Failed };
    State Result = State::Failed;
    std::string Message; // what to tell the user, for every state but Offered
    std::string Detail; // for the log; empty when there is nothing more to say
    std::vector<TVersionRec> Items; // Offered: the items to offer, in manifest order
};

// Whether source says where updates come from and who signs them. A copy without a
// server or a key is not set up for updates: it is never offered anything.
bool UpdatesSetUp(const TUpdateSource& source);

// Downloads the manifest and its signature ("plupdate2.txt.minisig" beside it),
// checks the signature with the source's key, and selects the items newer than what
// the program folder's conf/version.txt records. An unsigned or wrongly signed
// manifest offers nothing, and so does one older than the last one accepted
// (AcceptManifestDate), which is remembered. A copy not set up (UpdatesSetUp) fetches
// nothing and says kNotSetUp; one the package manager updates fetches nothing and says
// kPackageManaged.
TUpdateCheck CheckForUpdates(
    TDownloader& downloader, const TUpdateSource& source, const std::string& appFolder, const TProgress& progress = {});

// The outcome of applying one item.
struct TItemOutcome {
    bool Applied = false; // in place (and recorded where its kind is recorded)
    std::string ProgramToRun; // a program item: the saved program
    std::string Message; // not applied: what to tell the user
    std::string Detail; // not applied: for the log (addresses, library errors)
};

// Applies one offered item: downloads SourceURL + ItemFile and its signature (the same
// address + ".minisig"), checks that the source's key signed it with the trusted
// comment name=dd/mm/yyyy of the item, puts it in place by its kind and records its
// date in conf/version.txt (except a kind-4 program). Nothing is written for an item
// that fails any step, and nothing is recorded unless it was applied, so it is offered
// again. The package is downloaded into a temporary file beside its target
// (TDownloadFile), never whole into memory. download hears the transfer, unpack the
// unpacking of a zip.
TItemOutcome ApplyUpdateItem(TDownloader& downloader, const TUpdateSource& source, const std::string& appFolder,
    const TVersionRec& item, const TProgress& download = {}, const TProgress& unpack = {});

} // namespace pl
