#include "core/update/minisign.h"

#include "core/model/model_text.h"

#include <algorithm>
#include <sodium.h>
#include <vector>

namespace pl {

namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The bytes of a base64 text (the standard alphabet, with padding), exactly size of them.
bool decodeBase64(std::string_view text, std::uint8_t* out, size_t size)
{
    if (text.empty())
        return false; // nothing to decode (and no buffer to hand the library)
    std::vector<std::uint8_t> buffer(text.size());
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(buffer.data(), buffer.size(), text.data(), text.size(), nullptr, &length, &end,
            sodium_base64_VARIANT_ORIGINAL)
            != 0
        || end != text.data() + text.size() || length != size)
        return false;
    std::copy_n(buffer.begin(), size, out);
    return true;
}

// The lines of a text, without their LF or CRLF ends.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

} // namespace

Result<TMinisignKey> ParseMinisignKey(std::string_view text)
{
    std::vector<std::string_view> lines = linesOf(text);
    if (lines.size() >= 2 && lines[0].substr(0, kUntrusted.size()) == kUntrusted)
        lines.erase(lines.begin());
    const std::string line = lines.empty() ? std::string() : trimText(lines[0]);
    std::uint8_t raw[42];
    if (!decodeBase64(line, raw, sizeof raw) || raw[0] != 'E' || raw[1] != 'd')
        return Result<TMinisignKey>::failure("the update key is not a minisign public key");
    TMinisignKey key;
    std::copy_n(raw + 2, 8, key.KeyNumber.begin());
    std::copy_n(raw + 10, 32, key.PublicKey.begin());
    return key;
}

Result<TMinisignSignature> ParseMinisignSignature(std::string_view text)
{
    using R = Result<TMinisignSignature>;
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines.size() < 4 || lines[0].substr(0, kUntrusted.size()) != kUntrusted
        || lines[2].substr(0, kTrusted.size()) != kTrusted)
        return R::failure("the signature file is not in minisign's format");
    for (size_t i = 4; i < lines.size(); ++i) {
        if (!lines[i].empty())
            return R::failure("the signature file is not in minisign's format");
    }
    std::uint8_t raw[74];
    if (!decodeBase64(lines[1], raw, sizeof raw) || raw[0] != 'E' || (raw[1] != 'd' && raw[1] != 'D'))
        return R::failure("the signature is not an Ed25519 signature");
    TMinisignSignature signature;
    signature.Prehashed = raw[1] == 'D';
    std::copy_n(raw + 2, 8, signature.KeyNumber.begin());
    std::copy_n(raw + 10, 64, signature.Signature.begin());
    signature.TrustedComment = lines[2].substr(kTrusted.size());
    if (!decodeBase64(lines[3], signature.GlobalSignature.data(), signature.GlobalSignature.size()))
        return R::failure("the signature of the trusted comment is unreadable");
    return signature;
}

Result<std::string> VerifyMinisign(const TMinisignKey& key, std::string_view signatureFile, std::string_view data)
{
    using R = Result<std::string>;
    if (!sodiumReady())
        return R::failure("the signature library could not start");
    const auto parsed = ParseMinisignSignature(signatureFile);
    if (!parsed)
        return R::failure(parsed.error());
    const TMinisignSignature& signature = parsed.value();
    if (signature.KeyNumber != key.KeyNumber)
        return R::failure("it is signed with another key");
    std::uint8_t digest[crypto_generichash_BYTES_MAX];
    const auto* message = reinterpret_cast<const unsigned char*>(data.data());
    unsigned long long messageSize = data.size();
    if (signature.Prehashed) {
        crypto_generichash(digest, sizeof digest, message, messageSize, nullptr, 0);
        message = digest;
        messageSize = sizeof digest;
    }
    if (crypto_sign_verify_detached(signature.Signature.data(), message, messageSize, key.PublicKey.data()) != 0)
        return R::failure("the signature does not match the file");
    std::vector<std::uint8_t> global(signature.Signature.begin(), signature.Signature.end());
    global.insert(global.end(), signature.TrustedComment.begin(), signature.TrustedComment.end());
    if (crypto_sign_verify_detached(
            signature.GlobalSignature.data(), global.data(), global.size(), key.PublicKey.data())
        != 0)
        return R::failure("the trusted comment does not match its signature");
    return signature.TrustedComment;
}

} // namespace pl
