// Every input kept under fuzz/regressions/<target>/ once found a fault; each is replayed through the
// body of its fuzz target, which must return without a crash (the sanitizer builds also check reads
// and allocations).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_bodies.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRegressions = fs::path(QP2_SOURCE_DIR) / "fuzz" / "regressions";

struct SCase {
    std::string target;
    fs::path file;
};

// Walks from the known targets to their folders; a target without a folder adds no cases.
std::vector<SCase> KeptInputs() {
    std::vector<SCase> cases;
    for (const fuzz::STarget& target : fuzz::Targets()) {
        const fs::path folder = kRegressions / std::string(target.name);
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                cases.push_back({std::string(target.name), entry.path()});
    }
    // Directory iteration has no defined order, so sorting by path keeps the order of the cases
    // the same from run to run.
    std::sort(cases.begin(), cases.end(), [](const SCase& a, const SCase& b) { return a.file < b.file; });
    return cases;
}

// Binary mode keeps each byte as stored. A file that cannot be opened reads as an empty string,
// which the replay test rejects.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// KeptInputs looks up folders by target name, so a misspelled or outdated folder would be passed
// over silently; this check goes the other way, from folder to target.
TEST(FuzzRegressions, EveryFolderNamesATarget) {
    ASSERT_TRUE(fs::is_directory(kRegressions));
    for (const auto& entry : fs::directory_iterator(kRegressions)) {
        if (entry.is_directory()) {
            EXPECT_NE(fuzz::FindTarget(entry.path().filename().string()), nullptr) << entry.path();
        }
    }
}

class KeptInput : public testing::TestWithParam<SCase> {};
// With no kept files the value list is empty, which GoogleTest would otherwise report as a
// failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptInput);

TEST_P(KeptInput, IsRefusedOrReadWithoutFault) {
    const std::string bytes = ReadAll(GetParam().file);
    ASSERT_FALSE(bytes.empty()) << GetParam().file;
    const fuzz::STarget* target = fuzz::FindTarget(GetParam().target);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInput, testing::ValuesIn(KeptInputs()), [](const auto& info) {
    // GoogleTest needs unique names of letters, digits and underscores. The extension is dropped
    // and other characters become underscores, so a-b.bin and a_b.txt of one target would clash.
    std::string name = info.param.target + "_" + info.param.file.stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}  // namespace
