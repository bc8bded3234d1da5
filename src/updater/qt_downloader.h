#pragma once

#include "core/update/update_session.h"

#include <QNetworkAccessManager>

#include <cstdint>

namespace pl::updater {

// How long a transfer may take in all: base plus one second for every
// minBytesPerSecond bytes of its size (the size the server declared, or what came so
// far where it declared none). A server that keeps a transfer alive with a trickle of
// bytes cannot hold the program folder for ever.
struct TDownloadPace {
    int baseMs = 60000;
    std::uint64_t minBytesPerSecond = 16 * 1024;
    int lookEveryMs = 250; // how often the deadline and the user's cancel are looked at
};

// Downloads over HTTP(S) with Qt Network, waiting in a local event loop (so windows
// stay painted and progress dialogs answer their Cancel button). Every request carries
// the updater's user agent, a transfer time-out (silence) and an overall deadline
// (TDownloadPace). A request that never reached the server (refused, unknown host, no
// network, or no answer before the time-out) counts as no connection; HTTP errors,
// bodies larger than allowed or shorter than announced, a transfer past its deadline
// and a cancel are download failures with Qt's or our own text. progress is asked
// while the transfer waits too, so a waiting user's cancel takes effect at once. A
// download to a file writes each piece as it arrives: the body is never held whole.
class TQtDownloader : public TDownloader {
public:
    static constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)";

    explicit TQtDownloader(int timeoutMs = 30000, TDownloadPace pace = {});

    TDownload Get(const std::string& url, std::size_t maxBytes, const TProgress& progress) override;
    TDownload GetToFile(
        const std::string& url, std::size_t maxBytes, TDownloadFile& file, const TProgress& progress) override;

private:
    TDownload fetch(const std::string& url, std::size_t maxBytes, TDownloadFile* file, const TProgress& progress);

    QNetworkAccessManager m_network;
    int m_timeoutMs;
    TDownloadPace m_pace;
};

} // namespace pl::updater
