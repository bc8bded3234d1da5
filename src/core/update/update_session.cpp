/*
 * Checks for and applies signed updates. CheckForUpdates fetches the manifest from ManifestURL,
 * checks its minisign signature with the source's key, refuses a manifest dated before the last
 * accepted one, and lists the items newer than those recorded in the program folder.
 * ApplyUpdateItem downloads one item into a nameless TDownloadFile beside its target, maps it
 * read-only, checks its signature and signed comment, installs it and records its date.
 * TDownloader does the transfers; its default GetToFile fetches with Get and then writes the file.
 */
#include "core/update/update_session.h"

#include "core/platform/atomic_file.h"
#include "core/platform/file_sys.h"
#include "core/platform/unique_fd.h"
#include "core/update/installed_dates.h"
#include "core/update/manifest_stamp.h"
#include "core/update/minisign.h"
#include "core/update/update_install.h"
#include "core/update/update_offer.h"

#include <cerrno>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>

namespace pl {

namespace fs = std::filesystem;

namespace {

// Downloads the signature of a file and checks it; returns the trusted comment.
Result<std::string> verifyDownload(
    TDownloader& downloader, const TUpdateSource& source, const std::string& url, std::string_view body)
{
    using R = Result<std::string>;
    // The key is parsed before any download, so a bad setting fails without a network request, and
    // its message names the setting.
    const auto key = ParseMinisignKey(source.PublicKey);
    if (!key)
        return R::failure(key.error() + " (setting \"UpdatePublicKey\")");
    // The signature sits at the same address with ".minisig" added and is capped at
    // kMaxSignatureBytes; it is fetched without progress reporting.
    const TDownload signature = downloader.Get(url + ".minisig", kMaxSignatureBytes, {});
    if (!signature.Ok)
        return R::failure("its signature could not be downloaded: " + signature.Error);
    // On success the result is the signed comment. Callers compare it with what they expect: a
    // manifest date, or an item's name and date.
    return VerifyMinisign(key.value(), signature.Body, body);
}

} // namespace

// The mapping is released before the descriptor is closed; closing the last descriptor of a
// nameless file frees its disk space.
TDownloadFile::~TDownloadFile()
{
    if (m_map)
        ::munmap(m_map, m_mapped);
    if (m_fd >= 0)
        ::close(m_fd);
}

Status TDownloadFile::Create(const std::string& folder)
{
    fs::path place = folder;
    std::error_code ec;
    // Climbs to the nearest existing folder: for "/a/b/new" with only "/a/b" present, the file is
    // made in "/a/b". An error from is_directory counts as not a folder, so climbing continues.
    while (place.has_relative_path() && !fs::is_directory(place, ec))
        place = place.parent_path();
    m_fd = openNamelessFile(place.string(), ".download-");
    if (m_fd < 0)
        return Status::failure("no temporary file can be made in " + place.string() + ": " + systemErrorText(errno));
    return {};
}

bool TDownloadFile::Append(const void* data, std::size_t size)
{
    // Fails without writing when Create did not succeed.
    return m_fd >= 0 && writeAll(m_fd, data, size);
}

Result<std::string_view> TDownloadFile::Map()
{
    using R = Result<std::string_view>;
    struct stat st { };
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return R::failure("the downloaded file cannot be read: " + systemErrorText(errno));
    // An empty file gives an empty view without mapping, since mmap refuses a length of zero.
    if (st.st_size == 0)
        return std::string_view();
    // A second Map drops the earlier mapping first, so only the latest view stays valid.
    if (m_map)
        ::munmap(m_map, m_mapped);
    m_mapped = static_cast<std::size_t>(st.st_size);
    m_map = ::mmap(nullptr, m_mapped, PROT_READ, MAP_PRIVATE, m_fd, 0);
    if (m_map == MAP_FAILED) {
        // Reset so the destructor does not unmap MAP_FAILED.
        m_map = nullptr;
        return R::failure("the downloaded file cannot be read: " + systemErrorText(errno));
    }
    return std::string_view(static_cast<const char*>(m_map), m_mapped);
}

TDownload TDownloader::GetToFile(
    const std::string& url, std::size_t maxBytes, TDownloadFile& file, const TProgress& progress)
{
    TDownload download = Get(url, maxBytes, progress);
    // The errno left by a failing Append becomes part of the error text.
    if (download.Ok && !file.Append(download.Body.data(), download.Body.size())) {
        download.Ok = false;
        download.Error = "the download could not be saved: " + systemErrorText(errno);
    }
    // Body is cleared on every outcome, so callers read the package only from file.
    download.Body.clear();
    return download;
}

std::string ManifestURL(const std::string& server)
{
    std::string base = server;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/downloads/plupdate2.txt";
}

bool UpdatesSetUp(const TUpdateSource& source)
{
    return !source.Server.empty() && !source.PublicKey.empty();
}

TUpdateCheck CheckForUpdates(
    TDownloader& downloader, const TUpdateSource& source, const std::string& appFolder, const TProgress& progress)
{
    TUpdateCheck check;
    if (source.PackageManaged) {
        check.Result = TUpdateCheck::State::PackageManaged;
        check.Message = kPackageManaged;
        check.Detail = "installed from a package";
        return check;
    }
    if (!UpdatesSetUp(source)) {
        check.Result = TUpdateCheck::State::NotSetUp;
        check.Message = kNotSetUp;
        check.Detail = source.Server.empty() ? "no \"UpdateServer\" is set" : "no \"UpdatePublicKey\" is set";
        return check;
    }
    const std::string url = ManifestURL(source.Server);
    const TDownload manifest = downloader.Get(url, kMaxManifestBytes, progress);
    if (!manifest.Ok) {
        // NoConnection gets its own state; any other failure is Failed, with a message saying the
        // server answered wrongly.
        check.Result = manifest.NoConnection ? TUpdateCheck::State::NoConnection : TUpdateCheck::State::Failed;
        check.Message
            = manifest.NoConnection ? kNoConnection : std::string(kCannotDownload) + "\rCannot check for updates!";
        check.Detail = url + ": " + manifest.Error;
        return check;
    }
    const auto verified = verifyDownload(downloader, source, url, manifest.Body);
    // Result stays at its default, Failed, for this return and the next.
    if (!verified) {
        check.Message = kManifestNotVerified;
        check.Detail = url + ": " + verified.error();
        return check;
    }
    // The signed comment carries the manifest's date; AcceptManifestDate refuses one older than
    // the last accepted.
    if (Status fresh = AcceptManifestDate(appFolder, verified.value()); !fresh) {
        check.Message = kManifestNotVerified;
        check.Detail = url + ": " + fresh.error();
        return check;
    }
    // The body parsed here is the same one whose signature was checked.
    check.Items = SelectOfferedItems(ParseManifest(manifest.Body), TInstalledDates(appFolder));
    // Message stays empty when items are offered.
    check.Result = check.Items.empty() ? TUpdateCheck::State::UpToDate : TUpdateCheck::State::Offered;
    if (check.Items.empty())
        check.Message = kUpToDate;
    return check;
}

TItemOutcome ApplyUpdateItem(TDownloader& downloader, const TUpdateSource& source, const std::string& appFolder,
    const TVersionRec& item, const TProgress& download, const TProgress& unpack)
{
    TItemOutcome outcome;
    const auto target = ResolveTarget(appFolder, item.TargetFolder, item.ItemFile);
    if (!target) {
        outcome.Message = "The update " + item.ItemTitle + " could not be installed\r" + target.error();
        return outcome;
    }
    const std::string url = item.SourceURL + item.ItemFile;
    // Beside its target: on the disk that must hold it anyway, never whole in memory.
    TDownloadFile body;
    // Made in the target folder or its nearest existing parent, so a failed create leaves no new
    // folder behind.
    if (Status made = body.Create(target.value().Folder); !made) {
        outcome.Message = "The update " + item.ItemTitle + " could not be installed\r" + made.error();
        return outcome;
    }
    // The transfer is bounded by kMaxPackageBytes and reports to the download progress.
    const TDownload package = downloader.GetToFile(url, kMaxPackageBytes, body, download);
    if (!package.Ok) {
        outcome.Message = kCannotDownload;
        outcome.Detail = url + ": " + package.Error;
        return outcome;
    }
    // The file is mapped only after the transfer finished, so the signature is checked over
    // exactly the bytes that were written.
    const auto bytes = body.Map();
    if (!bytes) {
        outcome.Message = "The update " + item.ItemTitle + " could not be installed\r" + bytes.error();
        return outcome;
    }
    const auto comment = verifyDownload(downloader, source, url, bytes.value());
    // A valid signature is not enough: its comment must equal ItemTrustedComment(item), so a
    // package signed for another item or release date is refused.
    if (!comment || comment.value() != ItemTrustedComment(item)) {
        outcome.Message = "The update " + item.ItemTitle + " could not be verified\rIt was not installed.";
        outcome.Detail = url + ": "
            + (!comment ? comment.error()
                        : "it is signed for \"" + comment.value() + "\", not for \"" + ItemTrustedComment(item) + "\"");
        return outcome;
    }
    const auto installed = InstallItem(appFolder, item, bytes.value(), unpack);
    if (!installed) {
        outcome.Message = "The update " + item.ItemTitle + " could not be installed\r" + installed.error();
        return outcome;
    }
    // The date is written only after InstallItem succeeded. If recording fails, the item is in
    // place but Applied stays false.
    if (ShouldRecord(item.ItemKind, EffectiveKind(item.ItemKind, item.ItemFile))) {
        TInstalledDates dates(appFolder);
        if (Status recorded = dates.Record(item.ItemName, item.ReleaseDate); !recorded) {
            outcome.Message
                = "The update " + item.ItemTitle + " was installed but could not be recorded\r" + recorded.error();
            return outcome;
        }
    }
    // ProgramToRun is taken from what InstallItem reports.
    outcome.Applied = true;
    outcome.ProgramToRun = installed.value().ProgramToRun;
    return outcome;
}

} // namespace pl
