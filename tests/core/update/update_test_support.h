#pragma once

#include "core/update/update_session.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pl::test {

// A key pair of its own that signs as the minisign tool does, for packages made in a
// test (the fixtures in tests/fixtures/update are signed by the tool itself).
class TestSigner {
public:
    TestSigner();
    // The key line of the public key file.
    std::string PublicKeyLine() const;
    // A whole signature file for data.
    std::string Sign(const std::string& data, const std::string& trustedComment, bool prehashed = true) const;

private:
    std::array<std::uint8_t, 8> m_keyNumber {};
    std::array<std::uint8_t, 32> m_public {};
    std::array<std::uint8_t, 64> m_secret {};
};

// One entry of a zip made by a test: mode 0 stores no Unix mode.
struct ZipEntry {
    std::string name;
    std::string content;
    unsigned mode = 0100644;
};
// The bytes of a zip archive holding the entries (deflated).
std::string MakeZip(const std::vector<ZipEntry>& entries);

// Answers downloads from a table of addresses; an address not in it is a 404.
class FakeDownloader : public TDownloader {
public:
    std::map<std::string, std::string> files;
    bool noConnection = false;
    std::vector<std::string> requests;

    TDownload Get(const std::string& url, std::size_t maxBytes, const TProgress& progress) override;
};

// Every file below folder (links included, as "-> target") with its bytes, by relative name.
std::map<std::string, std::string> treeOf(const std::filesystem::path& folder);

} // namespace pl::test
