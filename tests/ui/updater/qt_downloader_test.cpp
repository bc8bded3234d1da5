// The downloader against a server in the test that answers as told: slow, short,
// oversized, failing or not there at all.
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "update_server.h"
#include "updater/qt_downloader.h"

namespace pl::test {
namespace {

using ::testing::HasSubstr;

// Answers each request with the bytes given (closing the connection after them when
// close is set); the request's head is kept.
class RawServer : public QObject {
public:
    RawServer(QByteArray answer, bool close)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this, answer, close] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, answer, close] {
                request += socket->readAll();
                if (!request.contains("\r\n\r\n"))
                    return;
                socket->write(answer);
                socket->flush();
                if (close)
                    socket->disconnectFromHost();
            });
        });
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/f"; }
    void shut() { m_server.close(); }

    QByteArray request;

private:
    QTcpServer m_server;
};

QByteArray response(const QByteArray& status, const QByteArray& body, qint64 announced = -1)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(announced < 0 ? body.size() : announced)
        + "\r\nConnection: close\r\n\r\n" + body;
}

TEST(QtDownloader, FetchesTheBodyWithTheUpdatersUserAgent)
{
    ensureWidgetsApplication();
    RawServer server(response("200 OK", "manifest text"), true);
    updater::TQtDownloader downloader(5000);
    std::uint64_t seen = 0;
    const TDownload download = downloader.Get(server.url(), 100, [&](const TProgressStep& step) {
        seen = step.Done;
        return true;
    });
    ASSERT_TRUE(download.Ok) << download.Error;
    EXPECT_EQ(download.Body, "manifest text");
    EXPECT_EQ(seen, 13u);
    EXPECT_THAT(
        server.request.toStdString(), HasSubstr("User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)\r\n"));
}

TEST(QtDownloader, EveryKindOfFailedTransferIsAFailureNotAFile)
{
    ensureWidgetsApplication();
    const struct {
        const char* what;
        QByteArray answer;
        bool close;
        std::size_t maxBytes;
        const char* error;
    } cases[] = {
        { "not found", response("404 Not Found", "<html>404</html>"), true, 100, "Not Found" },
        { "server error", response("500 Internal Server Error", "oops"), true, 100, "Internal Server Error" },
        { "larger than allowed", response("200 OK", QByteArray(200, 'x')), true, 100,
            "larger than the updater accepts" },
        { "larger than allowed, unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(200, 'x'),
            true, 100, "larger than the updater accepts" },
        { "shorter than announced", response("200 OK", "short", 50), true, 100, "" },
        { "slow: headers, then nothing", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nabc", false, 100, "timed out" },
    };
    for (const auto& c : cases) {
        RawServer server(c.answer, c.close);
        updater::TQtDownloader downloader(1000);
        const TDownload download = downloader.Get(server.url(), c.maxBytes, {});
        EXPECT_FALSE(download.Ok) << c.what;
        EXPECT_FALSE(download.NoConnection) << c.what;
        EXPECT_FALSE(download.Error.empty()) << c.what;
        EXPECT_THAT(download.Error, HasSubstr(c.error)) << c.what;
        EXPECT_TRUE(download.Body.empty()) << c.what;
    }
}

TEST(QtDownloader, ARefusedOrSilentServerIsNoConnection)
{
    ensureWidgetsApplication();
    RawServer gone(QByteArray(), false);
    const std::string url = gone.url();
    gone.shut();
    updater::TQtDownloader downloader(1000);
    TDownload download = downloader.Get(url, 100, {});
    EXPECT_FALSE(download.Ok);
    EXPECT_TRUE(download.NoConnection) << download.Error;

    // Accepts the connection but never answers.
    RawServer silent(QByteArray(), false);
    download = downloader.Get(silent.url(), 100, {});
    EXPECT_FALSE(download.Ok);
    EXPECT_TRUE(download.NoConnection) << download.Error;
}

TEST(QtDownloader, CancelStopsTheTransferAndOnlyWebAddressesAreFetched)
{
    ensureWidgetsApplication();
    RawServer server(response("200 OK", QByteArray(5000, 'x')), true);
    updater::TQtDownloader downloader(5000);
    TDownload download = downloader.Get(server.url(), 10000, [](const TProgressStep&) { return false; });
    EXPECT_FALSE(download.Ok);
    EXPECT_THAT(download.Error, HasSubstr("cancelled"));

    for (const char* url : { "file:///etc/passwd", "ftp://127.0.0.1/x", "not an address" }) {
        download = downloader.Get(url, 10000, {});
        EXPECT_FALSE(download.Ok) << url;
        EXPECT_THAT(download.Error, HasSubstr("not an http or https address")) << url;
    }
}

} // namespace
} // namespace pl::test
