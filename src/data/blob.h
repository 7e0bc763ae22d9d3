// The encrypted blob: the one enciphered and authenticated byte format of the system.
//
// Layout for a plaintext of L bytes, with p = 18 - (L mod 15), so that p + L is a multiple of 15 plus 3:
//   [0, p)          random prefix; the low nibble of byte 0 holds p - 3      (enciphered)
//   [p, p + L)      the plaintext                                            (enciphered)
//   [p + L, +8)     nonce                                                    (clear)
//   [p + L + 8, +20) HMAC-SHA1 over everything before it, keyed with K       (clear)
// K = SHA-256(pass phrase) keys both AES-256 (CFB, 128-bit feedback, one stream over prefix and
// plaintext) and the MAC; the IV folds SHA-256(nonce) in half. The MAC is checked before anything
// is deciphered.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace CryptoPP {
class RandomNumberGenerator;
}

// Bytes a blob adds to its plaintext at most; callers allocate L + kBlobMaxOverhead (or more).
inline constexpr uint32_t kBlobMaxOverhead = 46;
// Bytes of a blob that are not plaintext or prefix: nonce and MAC.
inline constexpr uint32_t kBlobTrailer = 28;
inline constexpr uint32_t kBlobMinLength = 46;

struct SDecryptResult {
    bool ok = false;
    // The plaintext length when ok, else 0.
    uint32_t length = 0;
};

// Writes the blob of `plain` to `out`, which must hold plainLength + kBlobMaxOverhead bytes, and
// returns its length. `rng` is a cryptographic generator seeded by the operating system.
uint32_t EncryptBlob(CryptoPP::RandomNumberGenerator& rng, std::string_view passPhrase, uint8_t* out,
                     const uint8_t* plain, uint32_t plainLength);
// Deciphers a blob into `out`, which must hold blobLength - kBlobTrailer bytes. On failure nothing
// meaningful is in `out`.
SDecryptResult DecryptBlob(std::string_view passPhrase, uint8_t* out, const uint8_t* blob, uint32_t blobLength);
void DeriveBlobIV(const uint8_t nonce[8], uint8_t iv[16]);

// The same with buffers of their own; the encryption draws from a fresh generator seeded by the
// operating system. The caller wipes plaintext it keeps private.
std::vector<uint8_t> EncryptBlob(std::string_view passPhrase, std::string_view plain);
std::optional<std::vector<uint8_t>> DecryptBlob(std::string_view passPhrase, std::string_view blob);

// Overwrites memory in a way the compiler does not remove.
void WipeBytes(void* data, size_t size);
