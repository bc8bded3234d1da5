// The downloader against a server in the test that answers as told: slow, short,
// oversized, failing or not there at all.
#include "support/temp_folder.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <filesystem>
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
    // Listens on a free local port; the request collects everything received, and the answer is
    // written once the blank line ending the head has arrived.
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
                // Without close the connection stays open after the answer, so the client is left
                // waiting for bytes that never come.
                if (close)
                    socket->disconnectFromHost();
            });
        });
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/f"; }
    // Stops listening, so a later connection to the port is refused.
    void shut() { m_server.close(); }

    QByteArray request;

private:
    QTcpServer m_server;
};

// Answers with head, then one byte of body every intervalMs for ever (until the client
// goes): a server that keeps a transfer alive without ever finishing it.
class TrickleServer : public QObject {
public:
    TrickleServer(QByteArray head, int intervalMs)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this, head, intervalMs] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            // The timer is a child of the socket, so Qt deletes it, and the dripping stops, when
            // the socket goes.
            connect(socket, &QTcpSocket::readyRead, socket, [socket, head, intervalMs] {
                socket->readAll();
                socket->write(head);
                auto* drip = new QTimer(socket);
                connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                drip->start(intervalMs);
            });
        });
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/f"; }

private:
    QTcpServer m_server;
};

// The Content-Length is the body's size unless a size is announced, which lets a test promise more
// bytes than it sends.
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
    // Returning true lets the transfer go on; the last step reports 13 bytes, the length of
    // "manifest text".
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
    // Each case allows 100 bytes; the two larger cases send 200, one with its size announced and
    // one without.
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
        // Each of these servers did answer, so none is reported as no connection.
        EXPECT_FALSE(download.NoConnection) << c.what;
        EXPECT_FALSE(download.Error.empty()) << c.what;
        EXPECT_THAT(download.Error, HasSubstr(c.error)) << c.what;
        EXPECT_TRUE(download.Body.empty()) << c.what;
    }
}

TEST(QtDownloader, ATrickleIsStoppedByADeadlineThatGrowsWithTheSize)
{
    ensureWidgetsApplication();
    // A byte every 50 ms never lets the 5 s silence time-out strike. With 300 ms plus
    // 1 ms a byte, a declared 1000 bytes may take 1.3 s, and an undeclared size only
    // a little more than 300 ms for the bytes that came.
    const updater::TDownloadPace pace { 300, 1000, 50 };
    for (const QByteArray& head : { QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n"),
             QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") }) {
        TrickleServer server(head, 50);
        updater::TQtDownloader downloader(5000, pace);
        const TDownload download = downloader.Get(server.url(), 100000, {});
        EXPECT_FALSE(download.Ok) << head.toStdString();
        EXPECT_FALSE(download.NoConnection) << head.toStdString();
        EXPECT_THAT(download.Error, HasSubstr("took too long")) << head.toStdString();
    }
}

TEST(QtDownloader, AUserWaitingOnASilentServerCancelsWithoutWaitingForIt)
{
    ensureWidgetsApplication();
    // The head, then nothing: no byte comes that would ask the user before the time-out.
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n", false);
    // The deadlines are far off, so only the callback can end this transfer: it returns false on
    // its third call, which cancels.
    updater::TQtDownloader downloader(600000, updater::TDownloadPace { 600000, 1, 50 });
    int asked = 0;
    const TDownload download = downloader.Get(server.url(), 100, [&](const TProgressStep&) { return ++asked < 3; });
    EXPECT_FALSE(download.Ok);
    EXPECT_THAT(download.Error, HasSubstr("cancelled"));
    EXPECT_EQ(asked, 3);
}

TEST(QtDownloader, ADownloadToAFileGoesThereAsItArrives)
{
    ensureWidgetsApplication();
    TempFolder folder;
    // A letter every 4096 bytes marks each block, so a block written in the wrong place fails the
    // comparison.
    QByteArray content(3 * 1024 * 1024, 'p');
    for (int i = 0; i < content.size(); i += 4096)
        content[i] = char('a' + i / 4096 % 26);
    RawServer server(response("200 OK", content), true);
    updater::TQtDownloader downloader(5000);
    TDownloadFile file;
    ASSERT_TRUE(file.Create(folder.file("not/yet/made")));
    const TDownload download = downloader.GetToFile(server.url(), 4 * 1024 * 1024, file, {});
    ASSERT_TRUE(download.Ok) << download.Error;
    EXPECT_TRUE(download.Body.empty());
    const auto mapped = file.Map();
    ASSERT_TRUE(mapped) << mapped.error();
    EXPECT_TRUE(mapped.value() == std::string_view(content.constData(), std::size_t(content.size())));
    // The file has no name: nothing is left in the folder, and no folder was made.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    RawServer larger(response("200 OK", content), true);
    TDownloadFile tooSmall;
    ASSERT_TRUE(tooSmall.Create(folder.path()));
    // A limit of 1 MiB is below the 3 MiB sent, so the file download is refused.
    const TDownload refused = downloader.GetToFile(larger.url(), 1024 * 1024, tooSmall, {});
    EXPECT_FALSE(refused.Ok);
    EXPECT_THAT(refused.Error, HasSubstr("larger than the updater accepts"));
}

TEST(QtDownloader, ARefusedOrSilentServerIsNoConnection)
{
    ensureWidgetsApplication();
    // The address is taken before the server stops listening, so connecting to it is refused.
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
    // The callback refuses at its first call, which cancels the transfer.
    TDownload download = downloader.Get(server.url(), 10000, [](const TProgressStep&) { return false; });
    EXPECT_FALSE(download.Ok);
    EXPECT_THAT(download.Error, HasSubstr("cancelled"));

    // Addresses that are not http or https are refused with this message, local files and ftp
    // included.
    for (const char* url : { "file:///etc/passwd", "ftp://127.0.0.1/x", "not an address" }) {
        download = downloader.Get(url, 10000, {});
        EXPECT_FALSE(download.Ok) << url;
        EXPECT_THAT(download.Error, HasSubstr("not an http or https address")) << url;
    }
}

} // namespace
} // namespace pl::test
