// Costs of the data layer: keyed-text parsing (should grow linearly), packets of many files, and the
// encrypted blob against its bare cipher and MAC.
#include <benchmark/benchmark.h>

#include <cryptopp/aes.h>
#include <cryptopp/hmac.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/blob.h"
#include "data/data_stream.h"
#include "data/packet.h"
#include "data/packet_manager.h"
#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A room-like keyed text of `objects` object blocks, a dozen keys each.
std::string KeyedText(int objects) {
    // The nesting and the single divider written here are what ParseKeyed expects; a change to the
    // block structure must be made in both.
    CStrDataStream s;
    s.BeginBlock("CRoom", "actRoom");
    s.WriteInt("xSize", 30);
    s.WriteInt("ySize", 20);
    for (int i = 0; i < objects; ++i) {
        s.BeginBlock("CRoomObject", "obj" + std::to_string(i));
        s.WriteString("name", "object number " + std::to_string(i));
        // Object 75 gets (15, 2). From 600 objects on, the row passes the ySize written above,
        // which does not matter here because the text is only parsed and no room is built from it.
        s.WriteSPos("pos", SPos(i % 30, i / 30));
        s.WriteObjectWeight("weight", ow_heavy);
        s.WriteMaterial("material", ma_li_wood);
        s.WriteFloat("alpha", 0.75f);
        s.WriteBool("placed", true);
        s.WriteColor("color", CColor(10, 20, 30, 255));
        s.WriteInheritanceDivider();
        s.WriteInt("critType", 3);
        s.WriteDirection("lookDir", dir_left);
        s.WriteLint("seed", 0xDEADBEEF);
        s.WriteString("shape", "0;0 1;0 1;1 0;1");
        s.EndBlock();
    }
    s.EndBlock();
    return s.GetText();
}

// Reads the text the way loaders do: items dispatched on the type's first character.
int64_t ParseKeyed(CStrDataStream& s) {
    // Every parsed value feeds this sum, so the compiler cannot discard the parsing as unused
    // work.
    int64_t sum = 0;
    std::string type, key, value;
    // Takes the header of the outer room block, so that the loop starts at the room's contents.
    s.ReadItem(type, key, value);
    while (s.ReadItem(type, key, value)) {
        // The empty value tells a block header from a keyed item whose type name merely starts
        // with the same letter.
        if (type[0] == 'C' && value.empty()) {
            // An object block: its base keys, the divider, its own keys.
            for (int part = 0; part < 2; ++part) {
                // The inner loop relies on ReadItem returning false at the divider and again at
                // the end of the block. That is why it runs twice per object, after which the
                // outer loop continues with the next block.
                while (s.ReadItem(type, key, value)) {
                    // The match is case-sensitive: a capital S is a position, a small s a string.
                    switch (type[0]) {
                        case 'i':
                            sum += s.ParseInt(value);
                            break;
                        case 'f':
                            sum += int64_t(s.ParseFloat(value));
                            break;
                        case 'S':
                            sum += s.ParseSPos(value).x;
                            break;
                        case 's':
                            sum += int64_t(s.ParseString(value).size());
                            break;
                        case 'E':
                            sum += StrToMaterial(value);
                            break;
                        default:
                            sum += int64_t(value.size());
                    }
                }
            }
        } else {
            // Outside object blocks everything is read as an integer, which fits the two size keys
            // that KeyedText writes there.
            sum += s.ParseInt(value);
        }
    }
    return sum;
}

void BM_ParseKeyedText(benchmark::State& state) {
    const std::string text = KeyedText(int(state.range(0)));
    for (auto _ : state) {
        // Reading advances the stream, so each iteration needs a fresh one; the cost of SetText is
        // therefore part of the result.
        CStrDataStream s;
        s.SetText(text);
        benchmark::DoNotOptimize(ParseKeyed(s));
    }
    // The object count is the N of the linear fit, while the byte count gives a throughput that
    // can be compared between sizes.
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseKeyedText)->Arg(50)->Arg(500)->Arg(5000)->Complexity(benchmark::oN);

void BM_WriteKeyedText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(KeyedText(int(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteKeyedText)->Arg(50)->Arg(500)->Complexity(benchmark::oN);

// ---- packets ----

constexpr int kPacketFiles = 2000;

// A packet of kPacketFiles small files in 20 folders, made once.
const fs::path& ManyFilesPacket() {
    // The lambda runs on the first call only; later calls return the stored path. Callers fetch it
    // before their timed loop, so making the files is not measured.
    static const fs::path packet = [] {
        fs::path root = platform::PrivateTempFolder() / "bench-packet";
        fs::create_directories(root / "Rooms");
        for (int i = 0; i < kPacketFiles; ++i) {
            // The remainder spreads the files evenly, 100 to a folder: file 1234 becomes
            // Folder14/room1234.txt.
            fs::path dir = root / "Rooms" / ("Folder" + std::to_string(i % 20));
            fs::create_directories(dir);
            // The temporary stream closes at the end of the statement, so each file is complete on
            // disk before packing begins.
            std::ofstream(dir / ("room" + std::to_string(i) + ".txt")) << KeyedText(1);
        }
        fs::path out = root / "Rooms.q2p";
        fs::path previous = fs::current_path();
        // The packet name and the file pattern given to Create are relative, so the working folder
        // must be the root during the call. It is put back afterwards for the rest of the process.
        fs::current_path(root);
        std::ostringstream log;
        CPacket::Create("Rooms.q2p", "Rooms/*.*", log, false);
        fs::current_path(previous);
        return out;
    }();
    return packet;
}

void BM_MountPacketOf2000Files(benchmark::State& state) {
    const std::string path = ManyFilesPacket().string();
    for (auto _ : state) {
        // A new manager per iteration makes every load a first mount; its construction and
        // destruction are timed too.
        CPacketManager manager;
        benchmark::DoNotOptimize(manager.LoadPacket(path, false));
    }
}
BENCHMARK(BM_MountPacketOf2000Files)->Unit(benchmark::kMillisecond);

void BM_ReadEveryFileOfPacket(benchmark::State& state) {
    CPacketManager manager;
    manager.LoadPacket(ManyFilesPacket().string(), false);
    std::vector<std::string> names;
    // The case differs from the names on disk on purpose of the lookup:
    // Rooms/Folder14/room1234.txt is asked for as rooms/folder14/ROOM1234.txt, so a file is found
    // only if the manager ignores case.
    for (int i = 0; i < kPacketFiles; ++i)
        names.push_back("rooms/folder" + std::to_string(i % 20) + "/ROOM" + std::to_string(i) + ".txt");
    size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            // The loaders' pattern: exists, then read.
            if (manager.FileExists(name))
                bytes += manager.ReadFile(name)->size();
        }
    }
    // One item is one name looked up, so the rate is in files per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * kPacketFiles);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_ReadEveryFileOfPacket)->Unit(benchmark::kMillisecond);

// ---- blobs ----

constexpr size_t kBlobBytes = size_t(20) << 20;
constexpr std::string_view kPhrase = "a pass phrase for measuring only";

const std::string& BigPlaintext() {
    // Generated once and shared by all the blob benchmarks, so each works on the same 20,971,520
    // random bytes.
    static const std::string text = [] {
        std::string t(kBlobBytes, '\0');
        CryptoPP::AutoSeededRandomPool().GenerateBlock(reinterpret_cast<CryptoPP::byte*>(t.data()), t.size());
        return t;
    }();
    return text;
}

// The floor: one AES-256-CFB pass and one HMAC-SHA1 pass over the same bytes, nothing else.
void BM_Blob20MB_CipherAndMacAlone(benchmark::State& state) {
    const std::string& plain = BigPlaintext();
    // Room for the ciphertext, 8 further bytes that the MAC also covers, and the 20-byte SHA-1
    // digest, which starts at offset 20,971,528.
    std::vector<uint8_t> out(plain.size() + 8 + 20);
    uint8_t key[32] = {1}, iv[16] = {2};
    for (auto _ : state) {
        // Made anew in each iteration: CFB carries its state from call to call, so a reused object
        // would not start from the IV again. The key setup is thus included in the time.
        CryptoPP::CFB_Mode<CryptoPP::AES>::Encryption cipher(key, 32, iv);
        cipher.ProcessData(out.data(), reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
        CryptoPP::HMAC<CryptoPP::SHA1> mac(key, 32);
        // The MAC is taken over the ciphertext, so it has to follow the cipher pass.
        mac.CalculateDigest(out.data() + plain.size() + 8, out.data(), plain.size() + 8);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}
BENCHMARK(BM_Blob20MB_CipherAndMacAlone)->Unit(benchmark::kMillisecond);

void BM_Blob20MB_DecipherAndMacAlone(benchmark::State& state) {
    const std::string& plain = BigPlaintext();
    std::vector<uint8_t> out(plain.size());
    uint8_t key[32] = {1}, iv[16] = {2}, digest[20];
    for (auto _ : state) {
        CryptoPP::HMAC<CryptoPP::SHA1> mac(key, 32);
        // The random bytes stand in for ciphertext. The MAC runs over the input before it is
        // deciphered, the reverse of the order used when encrypting.
        mac.CalculateDigest(digest, reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
        CryptoPP::CFB_Mode<CryptoPP::AES>::Decryption cipher(key, 32, iv);
        cipher.ProcessData(out.data(), reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}
BENCHMARK(BM_Blob20MB_DecipherAndMacAlone)->Unit(benchmark::kMillisecond);

void BM_Blob20MB_Encrypt(benchmark::State& state) {
    const std::string& plain = BigPlaintext();
    // The extra 50 bytes hold what EncryptBlob adds around the ciphertext; if the blob format
    // grows, this and the buffer in the decrypt benchmark must grow too.
    std::vector<uint8_t> out(plain.size() + 50);
    // Seeded once outside the loop, so only drawing from the generator can count towards the time.
    CryptoPP::AutoSeededRandomPool rng;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncryptBlob(rng, kPhrase, out.data(), reinterpret_cast<const uint8_t*>(plain.data()),
                                             uint32_t(plain.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}
BENCHMARK(BM_Blob20MB_Encrypt)->Unit(benchmark::kMillisecond);

void BM_Blob20MB_Decrypt(benchmark::State& state) {
    const std::string& plain = BigPlaintext();
    std::vector<uint8_t> blob(plain.size() + 50);
    CryptoPP::AutoSeededRandomPool rng;
    // The blob is made once, untimed. Its returned length, not the buffer's size, is what
    // DecryptBlob must be given.
    uint32_t length =
        EncryptBlob(rng, kPhrase, blob.data(), reinterpret_cast<const uint8_t*>(plain.data()), uint32_t(plain.size()));
    std::vector<uint8_t> out(length);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecryptBlob(kPhrase, out.data(), blob.data(), length).ok);
    // Counts plaintext bytes rather than blob bytes, so the rate compares directly with the bare
    // cipher and MAC.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}
BENCHMARK(BM_Blob20MB_Decrypt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
