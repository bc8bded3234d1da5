#include "updater/qt_downloader.h"

#include "qtcommon/qt_text.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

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

TQtDownloader::TQtDownloader(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
}

TDownload TQtDownloader::Get(const std::string& url, std::size_t maxBytes, const TProgress& progress)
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
    bool answered = false;
    std::string stopped;
    const std::string label = "Downloading " + url;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] { answered = true; });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->read(static_cast<qint64>(maxBytes) + 1 - body.size());
        if (static_cast<std::size_t>(body.size()) > maxBytes && stopped.empty()) {
            stopped = "the file is larger than the updater accepts";
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (stopped.empty()
            && !reportProgress(progress, static_cast<std::uint64_t>(std::max<qint64>(received, 0)),
                static_cast<std::uint64_t>(std::max<qint64>(total, 0)), label)) {
            stopped = "the download was cancelled";
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    if (stopped.empty() && static_cast<std::size_t>(body.size()) <= maxBytes)
        body += reply->read(static_cast<qint64>(maxBytes) + 1 - body.size());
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
    } else if (static_cast<std::size_t>(body.size()) > maxBytes) {
        download.Error = "the file is larger than the updater accepts";
    } else if (announced.isValid() && announced.toLongLong() != body.size()) {
        download.Error = "the transfer of " + url + " ended early";
    } else {
        download.Ok = true;
        download.Body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    }
    return download;
}

} // namespace pl::updater
