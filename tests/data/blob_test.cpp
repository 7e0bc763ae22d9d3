/*
 * Checks the encrypted blob format from two sides: round trips through EncryptBlob and
 * DecryptBlob, and a decoding by hand with Crypto++ primitives. A blob is the encrypted prefix and
 * plaintext, then an 8-byte nonce, then a 20-byte MAC, so 28 bytes follow the ciphertext. Both the
 * vector overloads and the raw-buffer overloads are exercised; the first report failure as an
 * empty optional, the second through the ok flag.
 */
#include "data/blob.h"

#include <gtest/gtest.h>

#include <cryptopp/aes.h>
#include <cryptopp/hmac.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>

#include <string>

namespace {

constexpr std::string_view kPhrase = "a pass phrase of the tests only";

// The view borrows the vector's memory, so the vector must outlive it and must not be resized
// while the view is in use.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(Blob, LengthsFollowThePrefixRule) {
    struct Case {
        size_t plain;
        size_t blob;
    };
    // p = 18 - (L mod 15); blob = p + L + 28.
    const Case cases[] = {{0, 46}, {1, 46}, {14, 46}, {15, 61}, {29, 61}, {30, 76}, {1000, 1000 + 18 - 10 + 28}};
    for (const Case& c : cases) {
        std::string plain(c.plain, 'q');
        std::vector<uint8_t> blob = EncryptBlob(kPhrase, plain);
        EXPECT_EQ(blob.size(), c.blob) << c.plain;
        auto back = DecryptBlob(kPhrase, AsText(blob));
        ASSERT_TRUE(back.has_value()) << c.plain;
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
}

TEST(Blob, SamePlaintextGivesDifferentBlobsThatBothDecrypt) {
    const std::string plain = "the same plaintext";
    std::vector<uint8_t> a = EncryptBlob(kPhrase, plain);
    std::vector<uint8_t> b = EncryptBlob(kPhrase, plain);
    EXPECT_NE(a, b);
    EXPECT_TRUE(DecryptBlob(kPhrase, AsText(a)).has_value());
    EXPECT_TRUE(DecryptBlob(kPhrase, AsText(b)).has_value());
}

TEST(Blob, AnyChangedByteOrWrongPhraseFails) {
    const std::string plain = "twenty-three plain bytes";
    std::vector<uint8_t> blob = EncryptBlob(kPhrase, plain);
    // The index runs over ciphertext, nonce and MAC alike, so leaving any of them out of the check
    // would show up here.
    for (size_t i = 0; i < blob.size(); ++i) {
        std::vector<uint8_t> changed = blob;
        changed[i] ^= 0x80;
        EXPECT_FALSE(DecryptBlob(kPhrase, AsText(changed)).has_value()) << "byte " << i;
    }
    EXPECT_FALSE(DecryptBlob("another phrase", AsText(blob)).has_value());
    EXPECT_FALSE(DecryptBlob(kPhrase, AsText(blob).substr(0, blob.size() - 1)).has_value());
    // One byte short of the smallest blob, 18 + 0 + 28 = 46, so the length alone rules it out.
    EXPECT_FALSE(DecryptBlob(kPhrase, std::string(45, '\0')).has_value());
}

TEST(Blob, RawInterfaceReportsTheLength) {
    CryptoPP::AutoSeededRandomPool rng;
    const uint8_t plain[] = {1, 2, 3, 4, 5};
    uint8_t blob[5 + 50];
    uint32_t length = EncryptBlob(rng, kPhrase, blob, plain, 5);
    // The prefix for 5 bytes is 18 - 5 = 13.
    EXPECT_EQ(length, 5u + 13u + 28u);
    uint8_t out[sizeof blob];
    SDecryptResult result = DecryptBlob(kPhrase, out, blob, length);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.length, 5u);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 5), std::vector<uint8_t>(plain, plain + 5));
    EXPECT_FALSE(DecryptBlob(kPhrase, out, blob, 45).ok);
}

TEST(Blob, IvFoldsTheNonceDigest) {
    struct Case {
        uint8_t nonce[8];
        uint8_t iv[16];
    };
    // Halves of SHA-256(nonce), XORed.
    const Case cases[] = {
        {{0}, {0xa2, 0xa0, 0x6e, 0xb7, 0x1b, 0x78, 0x16, 0x37, 0x12, 0x3e, 0x9d, 0xc6, 0x27, 0xe2, 0x5b, 0xf3}},
        {{1}, {0x4e, 0x7e, 0x77, 0x43, 0x2c, 0xcd, 0xe2, 0x59, 0x8a, 0xfd, 0xf8, 0xdb, 0x9b, 0x96, 0x6d, 0x35}},
    };
    for (const Case& c : cases) {
        uint8_t iv[16];
        // Fixed expected values are needed here: if the derivation changed, round trips would
        // still pass, but blobs written earlier would no longer decrypt correctly.
        DeriveBlobIV(c.nonce, iv);
        EXPECT_EQ(std::vector<uint8_t>(iv, iv + 16), std::vector<uint8_t>(c.iv, c.iv + 16));
    }
}

TEST(Blob, LayoutReadsBackWithThePlainPrimitives) {
    // Taken apart by hand: the MAC covers everything before it, the IV comes from the nonce, and
    // one cipher stream runs over prefix and plaintext, the prefix length in byte 0's low nibble.
    const std::string plain = "layout check text";
    std::vector<uint8_t> blob = EncryptBlob(kPhrase, plain);
    const size_t n = blob.size();
    uint8_t key[32];
    // The same 32-byte digest of the phrase keys both the HMAC and AES.
    CryptoPP::SHA256().CalculateDigest(key, reinterpret_cast<const uint8_t*>(kPhrase.data()), kPhrase.size());
    uint8_t mac[20];
    CryptoPP::HMAC<CryptoPP::SHA1>(key, 32).CalculateDigest(mac, blob.data(), n - 20);
    EXPECT_EQ(std::vector<uint8_t>(mac, mac + 20), std::vector<uint8_t>(blob.end() - 20, blob.end()));
    uint8_t iv[16];
    DeriveBlobIV(blob.data() + n - 28, iv);
    std::vector<uint8_t> clear(n - 28);
    CryptoPP::CFB_Mode<CryptoPP::AES>::Decryption(key, 32, iv).ProcessData(clear.data(), blob.data(), n - 28);
    // Here 17 mod 15 is 2, so the prefix is 16 and the nibble holds 13. Storing p - 3 keeps the
    // range 4 to 18 within four bits, as 1 to 15.
    const size_t prefix = 18 - plain.size() % 15;
    EXPECT_EQ(size_t(clear[0] & 0x0F) + 3, prefix);
    EXPECT_EQ(std::string(clear.begin() + long(prefix), clear.end()), plain);
}

}  // namespace
