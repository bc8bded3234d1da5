#include "updater/qt_downloader.h"

#include "core/platform/atomic_file.h"
#include "qtcommon/qt_text.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>

namespace pl::updater {

namespace {

// The errors of a request that never got an answer from the server.
bool unreachable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

} // namespace

TQtDownloader::TQtDownloader(int timeoutMs, TDownloadPace pace)
    : m_timeoutMs(timeoutMs)
    , m_pace(pace)
{
}

TDownload TQtDownloader::Get(const std::string& url, std::size_t maxBytes, const TProgress& progress)
{
    return fetch(url, maxBytes, nullptr, progress);
}

TDownload TQtDownloader::GetToFile(
    const std::string& url, std::size_t maxBytes, TDownloadFile& file, const TProgress& progress)
{
    return fetch(url, maxBytes, &file, progress);
}

TDownload TQtDownloader::fetch(
    const std::string& url, std::size_t maxBytes, TDownloadFile* file, const TProgress& progress)
{
    TDownload download;
    const QUrl address(ui::toQt(url), QUrl::StrictMode);
    if (!address.isValid()
        || (address.scheme() != QStringLiteral("http") && address.scheme() != QStringLiteral("https"))) {
        download.Error = "\"" + url + "\" is not an http or https address";
        return download;
    }
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kUserAgent));
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = m_network.get(request);
    QByteArray body;
    std::uint64_t received = 0;
    std::uint64_t total = 0;
    bool answered = false;
    std::string stopped;
    const std::string label = "Downloading " + url;
    const auto stop = [&](std::string why) {
        if (!stopped.empty())
            return;
        stopped = std::move(why);
        reply->abort();
    };
    // Takes what arrived, into the file or the body, never past maxBytes + 1.
    const auto take = [&] {
        if (!stopped.empty())
            return;
        const QByteArray piece = reply->read(static_cast<qint64>(maxBytes + 1 - received));
        received += static_cast<std::uint64_t>(piece.size());
        if (file) {
            if (!file->Append(piece.constData(), static_cast<std::size_t>(piece.size())))
                return stop("the download could not be saved: " + systemErrorText(errno));
        } else {
            body += piece;
        }
        if (received > maxBytes)
            stop("the file is larger than the updater accepts");
    };
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    look.setInterval(m_pace.lookEveryMs);
    QObject::connect(&look, &QTimer::timeout, reply, [&] {
        if (!stopped.empty())
            return;
        if (!reportProgress(progress, received, total, label))
            return stop("the download was cancelled");
        const std::uint64_t size = total > 0 ? total : received;
        const std::uint64_t allowedMs = static_cast<std::uint64_t>(m_pace.baseMs)
            + size * 1000 / std::max<std::uint64_t>(m_pace.minBytesPerSecond, 1);
        if (static_cast<std::uint64_t>(clock.elapsed()) > allowedMs)
            stop("the transfer of " + url + " took too long: " + std::to_string(received) + " bytes in "
                + std::to_string(clock.elapsed() / 1000) + " s");
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] { answered = true; });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64, qint64 announced) {
        total = static_cast<std::uint64_t>(std::max<qint64>(announced, 0));
        if (stopped.empty() && !reportProgress(progress, received, total, label))
            stop("the download was cancelled");
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        look.start();
        loop.exec();
        look.stop();
    }
    take();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const std::string errorText = ui::fromQt(reply->errorString());
    reply->deleteLater();

    if (!stopped.empty()) {
        download.Error = stopped;
    } else if (error != QNetworkReply::NoError) {
        // No answer at all before the time-out: the server was never reached.
        download.NoConnection = unreachable(error)
            || (!answered && (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError));
        download.Error = answered && error == QNetworkReply::OperationCanceledError
            ? "the transfer of " + url + " timed out"
            : errorText;
    } else if (received > maxBytes) {
        download.Error = "the file is larger than the updater accepts";
    } else if (announced.isValid() && announced.toULongLong() != received) {
        download.Error = "the transfer of " + url + " ended early";
    } else {
        download.Ok = true;
        download.Body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    }
    return download;
}

} // namespace pl::updater
