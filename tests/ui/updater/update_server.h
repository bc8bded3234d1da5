#pragma once

#include "support/temp_folder.h"

#include <QProcess>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pl::test {

// An update server for a test: a temporary folder served by Python's http.server on a
// free loopback port, with a minisign key pair of its own that signs what is published.
class UpdateServer {
public:
    UpdateServer();
    ~UpdateServer();

    // The server's address (http://127.0.0.1:PORT), and the folder address of the
    // packages (that + "/downloads/").
    std::string url() const;
    std::string downloads() const { return url() + "/downloads/"; }
    // The key line of the public key, the value of the "UpdatePublicKey" setting.
    std::string publicKey() const;
    // The secret key file (without a password), as a release is signed with it.
    std::string secretKeyFile() const { return m_keys.file("key.sec"); }

    // Writes downloads/NAME; with a trusted comment, signs it with minisign (NAME.minisig).
    void publish(const std::string& name, const std::string& bytes, const std::string& trustedComment = {});
    // Signs downloads/NAME again, with the key of another server when stranger is given.
    void sign(const std::string& name, const std::string& trustedComment, const UpdateServer* stranger = nullptr);
    // Writes the manifest (signed) with these lines, each ended by CR LF.
    void publishManifest(const std::vector<std::string>& lines);
    // The manifest of the tests: "tables" (tables.zip unpacked into conf), "tool"
    // (_PLTool into tools), "data" (old.dat replaced in conf) and "other" (dated
    // 01/01/2002), followed by the extra lines.
    void publishSampleManifest(const std::vector<std::string>& extraLines = {});
    // Removes downloads/NAME (a 404 from then on).
    void remove(const std::string& name);
    // A path below downloads/ as it is on disk.
    std::string file(const std::string& name) const { return m_root.file("downloads/" + name); }

    // Starts the server (once); false when it did not come up.
    bool start();
    // Stops it: requests to its address are refused from then on.
    void stop();
    // The paths requested so far, in order.
    std::vector<std::string> requests();

private:
    TempFolder m_root;
    TempFolder m_keys;
    QProcess m_server;
    int m_port = 0;
    std::string m_log;
};

// Every file and folder below folder with the files' bytes and modes, but for the lock
// file that any program of the folder leaves and the work folder "temp" (where the
// updater keeps its log): refused updates must leave it equal.
std::map<std::string, std::string> programFolderTree(const std::filesystem::path& folder);

// The application object of the updater's window tests (made once, never destroyed).
void ensureWidgetsApplication();

// A zip archive of the entries (name, bytes), made with Python's zipfile; an entry
// named "link -> TARGET" becomes a symbolic link to TARGET.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace pl::test
