#pragma once

#include "core/platform/result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pl {

// An Ed25519 public key in the form of the standard minisign tool: the key line of its
// public key file, base64 of "Ed", the 8-byte key number and the 32-byte key.
struct TMinisignKey {
    std::array<std::uint8_t, 8> KeyNumber {};
    std::array<std::uint8_t, 32> PublicKey {};
};

// Reads a public key from its key line (blanks around it are ignored), or from a
// whole public key file (the line after the "untrusted comment:" line).
Result<TMinisignKey> ParseMinisignKey(std::string_view text);

// The parts of a minisign signature file:
//   untrusted comment: <text>
//   base64("Ed" or "ED", key number, 64-byte signature)
//   trusted comment: <text>
//   base64(64-byte signature of the signature and the trusted comment)
struct TMinisignSignature {
    bool Prehashed = false; // "ED": the signature is over the BLAKE2b-512 of the file
    std::array<std::uint8_t, 8> KeyNumber {};
    std::array<std::uint8_t, 64> Signature {};
    std::string TrustedComment;
    std::array<std::uint8_t, 64> GlobalSignature {};
};

// Reads a signature file (LF or CRLF line ends). Fails with the reason for anything
// that is not one.
Result<TMinisignSignature> ParseMinisignSignature(std::string_view text);

// Checks that signatureFile signs data with key, both the file's signature (plain
// Ed25519 or the prehashed form) and the global signature over the signature and the
// trusted comment. Returns the trusted comment, or the reason the check failed.
Result<std::string> VerifyMinisign(const TMinisignKey& key, std::string_view signatureFile, std::string_view data);

} // namespace pl
