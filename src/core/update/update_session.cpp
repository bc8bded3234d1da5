#include "core/update/update_session.h"

#include "core/update/installed_dates.h"
#include "core/update/manifest_stamp.h"
#include "core/update/minisign.h"
#include "core/update/update_install.h"
#include "core/update/update_offer.h"

namespace pl {

namespace {

// Downloads the signature of a file and checks it; returns the trusted comment.
Result<std::string> verifyDownload(
    TDownloader& downloader, const TUpdateSource& source, const std::string& url, const std::string& body)
{
    using R = Result<std::string>;
    const auto key = ParseMinisignKey(source.PublicKey);
    if (!key)
        return R::failure(key.error() + " (setting \"UpdatePublicKey\")");
    const TDownload signature = downloader.Get(url + ".minisig", kMaxSignatureBytes, {});
    if (!signature.Ok)
        return R::failure("its signature could not be downloaded: " + signature.Error);
    return VerifyMinisign(key.value(), signature.Body, body);
}

} // namespace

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
        check.Result = manifest.NoConnection ? TUpdateCheck::State::NoConnection : TUpdateCheck::State::Failed;
        check.Message
            = manifest.NoConnection ? kNoConnection : std::string(kCannotDownload) + "\rCannot check for updates!";
        check.Detail = url + ": " + manifest.Error;
        return check;
    }
    const auto verified = verifyDownload(downloader, source, url, manifest.Body);
    if (!verified) {
        check.Message = kManifestNotVerified;
        check.Detail = url + ": " + verified.error();
        return check;
    }
    if (Status fresh = AcceptManifestDate(appFolder, verified.value()); !fresh) {
        check.Message = kManifestNotVerified;
        check.Detail = url + ": " + fresh.error();
        return check;
    }
    check.Items = SelectOfferedItems(ParseManifest(manifest.Body), TInstalledDates(appFolder));
    check.Result = check.Items.empty() ? TUpdateCheck::State::UpToDate : TUpdateCheck::State::Offered;
    if (check.Items.empty())
        check.Message = kUpToDate;
    return check;
}

TItemOutcome ApplyUpdateItem(TDownloader& downloader, const TUpdateSource& source, const std::string& appFolder,
    const TVersionRec& item, const TProgress& download, const TProgress& unpack)
{
    TItemOutcome outcome;
    if (const auto target = ResolveTarget(appFolder, item.TargetFolder, item.ItemFile); !target) {
        outcome.Message = "The update " + item.ItemTitle + " could not be installed\r" + target.error();
        return outcome;
    }
    const std::string url = item.SourceURL + item.ItemFile;
    const TDownload package = downloader.Get(url, kMaxPackageBytes, download);
    if (!package.Ok) {
        outcome.Message = kCannotDownload;
        outcome.Detail = url + ": " + package.Error;
        return outcome;
    }
    const auto comment = verifyDownload(downloader, source, url, package.Body);
    if (!comment || comment.value() != ItemTrustedComment(item)) {
        outcome.Message = "The update " + item.ItemTitle + " could not be verified\rIt was not installed.";
        outcome.Detail = url + ": "
            + (!comment ? comment.error()
                        : "it is signed for \"" + comment.value() + "\", not for \"" + ItemTrustedComment(item) + "\"");
        return outcome;
    }
    const auto installed = InstallItem(appFolder, item, package.Body, unpack);
    if (!installed) {
        outcome.Message = "The update " + item.ItemTitle + " could not be installed\r" + installed.error();
        return outcome;
    }
    if (ShouldRecord(item.ItemKind, EffectiveKind(item.ItemKind, item.ItemFile))) {
        TInstalledDates dates(appFolder);
        if (Status recorded = dates.Record(item.ItemName, item.ReleaseDate); !recorded) {
            outcome.Message
                = "The update " + item.ItemTitle + " was installed but could not be recorded\r" + recorded.error();
            return outcome;
        }
    }
    outcome.Applied = true;
    outcome.ProgramToRun = installed.value().ProgramToRun;
    return outcome;
}

} // namespace pl
