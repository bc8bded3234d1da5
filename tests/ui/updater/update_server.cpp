/*
 * Provides a throwaway update server for the updater tests: a temporary folder served over
 * loopback by Python's http.server, with a minisign key pair made in the constructor so that
 * publish and sign can write packages and their .minisig signatures below downloads/. The port is
 * only known after start() has read it from the server's startup output, so url() and downloads()
 * mean nothing before that. requests() parses the access log that the server writes to stderr, and
 * stop() saves that log before it kills the process. Free helpers snapshot a program folder, build
 * zip archives through a Python script, and create the single QApplication the window tests share.
 */
#include "update_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <stdexcept>

namespace pl::test {

namespace {

// Runs a program to its end; throws when it fails.
void run(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, args);
    // An empty input writes nothing, but the write channel is still closed below.
    if (!input.isEmpty())
        process.write(input);
    // Closing stdin gives the child end-of-input; a program that reads to the end, such as the zip
    // script, would otherwise wait until the 30 s timeout.
    process.closeWriteChannel();
    // A timeout, a crash or a nonzero exit code all count as failure, and the program's stderr
    // goes into the exception text.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed: " + process.readAllStandardError().toStdString());
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

UpdateServer::UpdateServer()
{
    // -G generates the pair and -W leaves the secret key without a password, so sign() can run
    // unattended; both files go into the key folder.
    run("minisign", { "-G", "-W", "-p", q(m_keys.file("key.pub")), "-s", q(m_keys.file("key.sec")) });
}

UpdateServer::~UpdateServer()
{
    stop();
}

std::string UpdateServer::url() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::string UpdateServer::publicKey() const
{
    // A minisign public key file has an untrusted comment line first and the key on the second
    // line; this returns that second line without its newline.
    const std::string text = readFile(m_keys.file("key.pub"));
    const size_t start = text.find('\n') + 1;
    return text.substr(start, text.find('\n', start) - start);
}

void UpdateServer::publish(const std::string& name, const std::string& bytes, const std::string& trustedComment)
{
    // Without a trusted comment only the bytes are replaced, so an older NAME.minisig stays beside
    // them; the tampered-package test relies on this.
    writeFile(file(name), bytes);
    if (!trustedComment.empty())
        sign(name, trustedComment);
}

void UpdateServer::sign(const std::string& name, const std::string& trustedComment, const UpdateServer* stranger)
{
    // A stranger's secret key signs this server's file, giving a well-formed signature that does
    // not verify against this server's publicKey().
    const UpdateServer& signer = stranger ? *stranger : *this;
    // -t sets the trusted comment, which the signature also covers; the tests pass the item's
    // name=date there.
    run("minisign",
        { "-S", "-s", q(signer.m_keys.file("key.sec")), "-m", q(file(name)), "-x", q(file(name + ".minisig")), "-t",
            q(trustedComment) });
}

void UpdateServer::publishManifest(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    // The manifest uses its own file name as its trusted comment.
    publish("plupdate2.txt", text, "plupdate2.txt");
}

void UpdateServer::publishSampleManifest(const std::vector<std::string>& extraLines)
{
    const std::string base = downloads();
    std::vector<std::string> lines {
        "tables=05/03/2007;" + base + ";tables.zip;Tax tables;Duty rates of 2007;conf\\;2",
        "tool=01/02/2007;" + base + ";_PLTool;Portfolio tool;A tool;tools\\;0",
        "data=01/03/2007;" + base + ";old.dat;Data file;Replaces the data;conf\\;3",
        "other=01/01/2002;" + base + ";other.dat;Older;Already there;conf\\;0",
    };
    // Extra lines follow the four sample items, so they come last in the manifest.
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    publishManifest(lines);
}

void UpdateServer::remove(const std::string& name)
{
    // A missing file is not an error here: std::filesystem::remove just returns false.
    std::filesystem::remove(file(name));
}

bool UpdateServer::start()
{
    // Already running: the port read on the first start is still the one in use.
    if (m_server.state() == QProcess::Running)
        return true;
    // Creates downloads/ in the served root, since every package path is below it.
    std::filesystem::create_directories(m_root.file("downloads"));
    // Port 0 lets the OS pick a free port, and -u turns off output buffering so the startup line
    // that names the port arrives at once.
    m_server.start(
        "/usr/bin/python3", { "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", q(m_root.path()) });
    if (!m_server.waitForStarted(10000))
        return false;
    static const QRegularExpression port(QStringLiteral("port (\\d+)"));
    QByteArray said;
    QElapsedTimer timer;
    timer.start();
    // Output can arrive in pieces, so it is accumulated in said and matched again after each read
    // of up to 200 ms, for at most 10 s.
    while (timer.elapsed() < 10000) {
        m_server.waitForReadyRead(200);
        said += m_server.readAllStandardOutput();
        const QRegularExpressionMatch match = port.match(QString::fromUtf8(said));
        if (match.hasMatch()) {
            m_port = match.captured(1).toInt();
            return true;
        }
    }
    return false;
}

void UpdateServer::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // stderr is saved before the kill, so requests() still lists what was fetched before stop().
    m_log += m_server.readAllStandardError().toStdString();
    m_server.kill(); // our own child, by its process
    m_server.waitForFinished(5000);
}

std::vector<std::string> UpdateServer::requests()
{
    // Waits briefly for the log lines of requests just made; once stopped, only what stop() saved
    // is left.
    if (m_server.state() == QProcess::Running)
        m_server.waitForReadyRead(300);
    // m_log grows across calls, so each result lists every request since start, not just new ones.
    m_log += m_server.readAllStandardError().toStdString();
    std::vector<std::string> paths;
    // Matches the access log's request line, e.g. "GET /downloads/plupdate2.txt HTTP/1.1" gives
    // /downloads/plupdate2.txt.
    static const QRegularExpression request(QStringLiteral("\"GET (\\S+) HTTP"));
    auto it = request.globalMatch(q(m_log));
    while (it.hasNext())
        paths.push_back(it.next().captured(1).toStdString());
    return paths;
}

std::map<std::string, std::string> programFolderTree(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    // Skips the lock file at any depth and everything whose first component is temp. Folders map
    // to "folder", files to their bytes plus the permission bits as a decimal int, e.g. 0644 gives
    // "[mode 420]".
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
        if (it->path().filename() != ".proplens.lock" && fs::relative(it->path(), folder).begin()->string() != "temp")
            tree[fs::relative(it->path(), folder).string()] = it->is_directory()
                ? "folder"
                : readFile(it->path()) + " [mode " + std::to_string(int(fs::status(it->path()).permissions())) + "]";
    return tree;
}

void ensureWidgetsApplication()
{
    // QApplication keeps references to argc and argv for as long as it lives, so they are static.
    static int argc = 1;
    static char name[] = "test_ui_updater";
    static char* argv[] = { name, nullptr };
    if (!QApplication::instance())
        new QApplication(argc, argv); // never destroyed, as in the other window tests
}

std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries)
{
    TempFolder folder;
    QByteArray script = "import sys, zipfile\n"
                        "entries = sys.stdin.read().split('\\0')\n"
                        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                        "    for name, data in zip(entries[0::2], entries[1::2]):\n"
                        "        if name.startswith('link -> '):\n"
                        "            info = zipfile.ZipInfo('link')\n"
                        "            info.external_attr = 0o120777 << 16\n"
                        "            z.writestr(info, name[8:])\n"
                        "        else:\n"
                        "            z.writestr(name, data)\n";
    writeFile(folder.file("make.py"), script.toStdString());
    QByteArray input;
    for (const auto& [name, bytes] : entries)
        input += QByteArray::fromStdString(name) + '\0' + QByteArray::fromStdString(bytes) + '\0';
    run("/usr/bin/python3", { q(folder.file("make.py")), q(folder.file("made.zip")) }, input);
    return readFile(folder.file("made.zip"));
}

} // namespace pl::test
