/*
 * Seals a byte buffer under a pass phrase and opens it again. The vector functions size the
 * buffers and hand the work to the pointer versions, which share the same key, IV and MAC helpers
 * so that both directions agree. Encryption fixes the prefix and nonce first, enciphers, and
 * computes the MAC last because it covers the finished bytes; decryption runs the other way and
 * ends by dropping the prefix. Nothing is kept between calls.
 */
#include "data/blob.h"

#include <cryptopp/aes.h>
#include <cryptopp/hmac.h>
#include <cryptopp/misc.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/secblock.h>
#include <cryptopp/sha.h>

#include <cstring>

namespace {

constexpr uint32_t kNonceLength = 8;
constexpr uint32_t kMacLength = CryptoPP::SHA1::DIGESTSIZE;
constexpr uint32_t kPrefixBase = 18;
constexpr uint32_t kPrefixPeriod = 15;
constexpr uint32_t kPrefixLengthBias = 3;
constexpr size_t kIvLength = CryptoPP::AES::BLOCKSIZE;
static_assert(kNonceLength + kMacLength == kBlobTrailer);
static_assert(kPrefixBase + kBlobTrailer == kBlobMaxOverhead);

using Key = CryptoPP::FixedSizeSecBlock<CryptoPP::byte, CryptoPP::SHA256::DIGESTSIZE>;
using Iv = CryptoPP::FixedSizeSecBlock<CryptoPP::byte, kIvLength>;

// The 32-byte digest fills the key exactly, which is what selects AES-256. The secure block clears
// itself when it goes out of scope.
void DeriveKey(std::string_view passPhrase, Key& key) {
    CryptoPP::SHA256().CalculateDigest(key, reinterpret_cast<const CryptoPP::byte*>(passPhrase.data()),
                                       passPhrase.size());
}

void ComputeMac(const Key& key, const uint8_t* data, size_t length, uint8_t* mac) {
    CryptoPP::HMAC<CryptoPP::SHA1> hmac(key, key.size());
    hmac.CalculateDigest(mac, data, length);
}

}  // namespace

void WipeBytes(void* data, size_t size) {
    CryptoPP::SecureWipeBuffer(static_cast<CryptoPP::byte*>(data), size);
}

void DeriveBlobIV(const uint8_t nonce[8], uint8_t iv[16]) {
    CryptoPP::FixedSizeSecBlock<CryptoPP::byte, CryptoPP::SHA256::DIGESTSIZE> digest;
    CryptoPP::SHA256().CalculateDigest(digest, nonce, kNonceLength);
    // Byte i is XORed with byte i + 16, so all 32 digest bytes contribute to the 16-byte IV.
    for (size_t i = 0; i < kIvLength; ++i)
        iv[i] = digest[i] ^ digest[kIvLength + i];
}

uint32_t EncryptBlob(CryptoPP::RandomNumberGenerator& rng, std::string_view passPhrase, uint8_t* out,
                     const uint8_t* plain, uint32_t plainLength) {
    // The prefix is 4 to 18 bytes long, so after the bias of 3 it fits a nibble as 1 to 15. For 20
    // plaintext bytes, 20 mod 15 is 5 and the prefix is 13; 13 + 20 = 33, or 2 * 15 + 3.
    const uint32_t prefix = kPrefixBase - plainLength % kPrefixPeriod;
    rng.GenerateBlock(out, prefix);
    const uint8_t drawn = out[0];
    // The high nibble stays random, mixed from both drawn nibbles, while the low one carries the
    // length: a prefix of 13 stores 10.
    out[0] = uint8_t((((drawn >> 4) ^ (drawn & 0x0F)) << 4) | (prefix - kPrefixLengthBias));
    uint8_t* nonce = out + prefix + plainLength;
    rng.GenerateBlock(nonce, kNonceLength);

    Key key;
    DeriveKey(passPhrase, key);
    Iv iv;
    DeriveBlobIV(nonce, iv);
    CryptoPP::CFB_Mode<CryptoPP::AES>::Encryption cipher(key, key.size(), iv);
    // The prefix must go through first: the cipher object carries its feedback into the next call,
    // so both calls form the single stream that decryption reads in one pass.
    cipher.ProcessData(out, out, prefix);
    if (plainLength > 0)
        cipher.ProcessData(out + prefix, plain, plainLength);
    // Covering the nonce as well means that a changed nonce fails the check instead of yielding a
    // wrong IV.
    ComputeMac(key, out, prefix + plainLength + kNonceLength, nonce + kNonceLength);
    return prefix + plainLength + kBlobTrailer;
}

SDecryptResult DecryptBlob(std::string_view passPhrase, uint8_t* out, const uint8_t* blob, uint32_t blobLength) {
    // The minimum leaves 46 - 28 = 18 enciphered bytes, enough for the longest prefix, and keeps
    // the subtractions below from wrapping.
    if (blobLength < kBlobMinLength)
        return {};
    Key key;
    DeriveKey(passPhrase, key);
    const uint32_t macStart = blobLength - kMacLength;
    uint8_t mac[kMacLength];
    ComputeMac(key, blob, macStart, mac);
    // The comparison takes the same time wherever the first difference lies.
    if (!CryptoPP::VerifyBufsEqual(mac, blob + macStart, kMacLength))
        return {};

    Iv iv;
    DeriveBlobIV(blob + blobLength - kBlobTrailer, iv);
    // One pass over prefix and plaintext keeps the cipher on whole blocks at aligned addresses
    // (several times faster than starting the plaintext mid-block); the plaintext then moves down
    // over the prefix.
    const uint32_t enciphered = blobLength - kBlobTrailer;
    CryptoPP::CFB_Mode<CryptoPP::AES>::Decryption cipher(key, key.size(), iv);
    cipher.ProcessData(out, blob, enciphered);
    const uint32_t prefix = (out[0] & 0x0F) + kPrefixLengthBias;
    if (prefix > enciphered) {
        WipeBytes(out, enciphered);
        return {};
    }
    const uint32_t plainLength = enciphered - prefix;
    // Source and destination overlap when the plaintext is longer than the prefix, so memcpy would
    // not do.
    std::memmove(out, out + prefix, plainLength);
    return {true, plainLength};
}

std::vector<uint8_t> EncryptBlob(std::string_view passPhrase, std::string_view plain) {
    CryptoPP::AutoSeededRandomPool rng;
    // Room for the longest prefix; 20 plaintext bytes reserve 66 and keep 13 + 20 + 28 = 61.
    std::vector<uint8_t> blob(plain.size() + kBlobMaxOverhead);
    uint32_t length = EncryptBlob(rng, passPhrase, blob.data(), reinterpret_cast<const uint8_t*>(plain.data()),
                                  uint32_t(plain.size()));
    blob.resize(length);
    return blob;
}

std::optional<std::vector<uint8_t>> DecryptBlob(std::string_view passPhrase, std::string_view blob) {
    // The upper bound makes the narrowing to 32 bits below lossless.
    if (blob.size() < kBlobMinLength || blob.size() > UINT32_MAX)
        return std::nullopt;
    std::vector<uint8_t> plain(blob.size() - kBlobTrailer);
    SDecryptResult result =
        DecryptBlob(passPhrase, plain.data(), reinterpret_cast<const uint8_t*>(blob.data()), uint32_t(blob.size()));
    if (!result.ok) {
        WipeBytes(plain.data(), plain.size());
        return std::nullopt;
    }
    plain.resize(result.length);
    return plain;
}
