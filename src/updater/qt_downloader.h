#pragma once

#include "core/update/update_session.h"

#include <QNetworkAccessManager>

namespace pl::updater {

// Downloads over HTTP(S) with Qt Network, waiting in a local event loop (so windows
// stay painted and progress dialogs answer their Cancel button). Every request carries
// the updater's user agent and a transfer time-out. A request that never reached the
// server (refused, unknown host, no network, or no answer before the time-out) counts
// as no connection; HTTP errors, bodies larger than allowed or shorter than announced,
// and a cancel are download failures with Qt's or our own text.
class TQtDownloader : public TDownloader {
public:
    static constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)";

    explicit TQtDownloader(int timeoutMs = 30000);

    TDownload Get(const std::string& url, std::size_t maxBytes, const TProgress& progress) override;

private:
    QNetworkAccessManager m_network;
    int m_timeoutMs;
};

} // namespace pl::updater
