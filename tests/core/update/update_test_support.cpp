/*
 * Helpers for the update tests: a signer that makes an Ed25519 key pair with libsodium and writes
 * public key and signature text in the layout the checker reads, a zip builder on libzip, an
 * in-memory downloader, and a snapshot of a folder tree. Every TestSigner draws its own random key
 * number, which goes into its public key line and each of its signatures, so a signature from
 * another instance carries another number. FakeDownloader keeps every address asked for, which the
 * session tests inspect. treeOf records contents and permission bits, so any write or mode change
 * alters the snapshot.
 */
#include "update_test_support.h"

#include "support/temp_folder.h"

#include <sodium.h>
#include <stdexcept>
#include <zip.h>

namespace pl::test {

namespace {

std::string base64(const std::uint8_t* data, size_t size)
{
    // sodium_base64_ENCODED_LEN includes room for a NUL, so the buffer is one byte longer than the
    // text, and the resize below removes that byte.
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1); // the terminating NUL
    return text;
}

} // namespace

TestSigner::TestSigner()
{
    // sodium_init must succeed before any key or random bytes are made; a negative result throws.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium did not start");
    crypto_sign_keypair(m_public.data(), m_secret.data());
    randombytes_buf(m_keyNumber.data(), m_keyNumber.size());
}

// The line is base64 of "Ed", the key number and the public key, in that order.
std::string TestSigner::PublicKeyLine() const
{
    std::vector<std::uint8_t> raw { 'E', 'd' };
    raw.insert(raw.end(), m_keyNumber.begin(), m_keyNumber.end());
    raw.insert(raw.end(), m_public.begin(), m_public.end());
    return base64(raw.data(), raw.size());
}

// Without prehashed the raw bytes are signed under an "Ed" header; with it a 64-byte BLAKE2b
// digest of the data is signed under "ED". A second signature covers the first signature followed
// by the comment text, so changing the comment breaks it. The result is four lines: a fixed
// untrusted comment, the base64 signature line, the comment line and the base64 second signature.
std::string TestSigner::Sign(const std::string& data, const std::string& trustedComment, bool prehashed) const
{
    std::uint8_t digest[crypto_generichash_BYTES_MAX];
    const auto* message = reinterpret_cast<const unsigned char*>(data.data());
    unsigned long long size = data.size();
    if (prehashed) {
        crypto_generichash(digest, sizeof digest, message, size, nullptr, 0);
        message = digest;
        size = sizeof digest;
    }
    std::uint8_t signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, message, size, m_secret.data());
    std::vector<std::uint8_t> line { 'E', static_cast<std::uint8_t>(prehashed ? 'D' : 'd') };
    line.insert(line.end(), m_keyNumber.begin(), m_keyNumber.end());
    line.insert(line.end(), signature, signature + sizeof signature);
    std::vector<std::uint8_t> global(signature, signature + sizeof signature);
    global.insert(global.end(), trustedComment.begin(), trustedComment.end());
    std::uint8_t globalSignature[crypto_sign_BYTES];
    crypto_sign_detached(globalSignature, nullptr, global.data(), global.size(), m_secret.data());
    return "untrusted comment: signature from a test key\n" + base64(line.data(), line.size())
        + "\ntrusted comment: " + trustedComment + "\n" + base64(globalSignature, sizeof globalSignature) + "\n";
}

// Builds the zip in a temporary file and returns its bytes; zip_source_buffer is given 0 for
// freeing, so it neither copies nor frees the contents, which stay alive in entries until
// zip_close has written them.
std::string MakeZip(const std::vector<ZipEntry>& entries)
{
    TempFolder folder;
    const std::string path = folder.file("made.zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot make a zip");
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw std::runtime_error("cannot add " + entry.name);
        // A non-zero mode is stored as Unix external attributes in the upper 16 bits, e.g. 0755
        // becomes 0755 << 16; zero keeps libzip's default.
        if (entry.mode != 0)
            zip_file_set_external_attributes(
                archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(entry.mode) << 16);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write the zip");
    return readFile(path);
}

// The address is recorded before any answer, so refused and failed requests are counted too. No
// connection sets NoConnection; an unknown address gets an error naming it and "File not found"; a
// body over maxBytes is refused; otherwise progress is reported once at full size and the body
// returned.
TDownload FakeDownloader::Get(const std::string& url, std::size_t maxBytes, const TProgress& progress)
{
    requests.push_back(url);
    TDownload download;
    if (noConnection) {
        download.NoConnection = true;
        download.Error = "Connection refused";
        return download;
    }
    const auto found = files.find(url);
    if (found == files.end()) {
        download.Error = "Error transferring " + url + " - server replied: File not found";
        return download;
    }
    if (found->second.size() > maxBytes) {
        download.Error = "the file is larger than expected";
        return download;
    }
    reportProgress(progress, found->second.size(), found->second.size());
    download.Ok = true;
    download.Body = found->second;
    return download;
}

// A missing folder gives an empty map. Links are recorded by their target text and, since the
// iterator does not follow directory links by default, not entered; folders get a trailing "/" and
// an empty value; files get their contents plus permission bits in decimal, so 0644 shows as
// "[mode 420]".
std::map<std::string, std::string> treeOf(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    if (!fs::exists(folder))
        return tree;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), folder).string();
        if (it->is_symlink())
            tree[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[name + "/"] = "";
        else
            tree[name] = readFile(it->path()) + " [mode "
                + std::to_string(unsigned(fs::status(it->path()).permissions()) & 0777) + "]";
    }
    return tree;
}

} // namespace pl::test
