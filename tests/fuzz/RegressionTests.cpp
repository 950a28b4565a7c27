// Every kept fuzz input goes through its target's entry in the normal build:
// the seeds (fuzz/corpus/<target>/) and the inputs of crashes that were fixed
// (fuzz/regressions/<target>/), so a fixed crash stays fixed without clang.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fuzz/FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(DS_SOURCE_DIR) / "fuzz";

struct KeptInput {
    std::string target;
    std::string kind;  // "corpus" or "regressions"
    fs::path file;
    fuzz::Entry entry;
};

std::vector<KeptInput> KeptInputs() {
    std::vector<KeptInput> inputs;
    for (const fuzz::Target& t : fuzz::Targets()) {
        for (const char* kind : {"corpus", "regressions"}) {
            const fs::path dir = kFuzzDir / kind / t.name;
            if (!fs::is_directory(dir)) continue;
            std::vector<fs::path> files;
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) inputs.push_back({t.name, kind, f, t.entry});
        }
    }
    return inputs;
}

std::string TestName(const testing::TestParamInfo<KeptInput>& info) {
    std::string name = info.param.target + "_" + info.param.kind + "_" + info.param.file.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + std::to_string(info.index);
}

class KeptFuzzInput : public testing::TestWithParam<KeptInput> {};

// Each input runs in a process of its own, as a fuzzer's run does: a target
// may load the whole game scene, whose once-per-process service start would
// otherwise make a later test's boot not a fresh game.
TEST_P(KeptFuzzInput, PassesItsTargetsChecks) {
    const KeptInput& input = GetParam();
    std::ifstream in(input.file, std::ios::binary);
    ASSERT_TRUE(in) << input.file;
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string verdict = input.entry(reinterpret_cast<const uint8_t*>(data.data()), data.size());
            if (!verdict.empty()) std::fprintf(stderr, "verdict: %s\n", verdict.c_str());
            std::fflush(stderr);
            std::_Exit(verdict.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << input.file;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptFuzzInput, testing::ValuesIn(KeptInputs()), TestName);

// A renamed or emptied folder would otherwise leave a target silently untested.
TEST(FuzzTargets, EachHasSeeds) {
    for (const fuzz::Target& t : fuzz::Targets()) {
        const fs::path corpus = kFuzzDir / "corpus" / t.name;
        EXPECT_TRUE(fs::is_directory(corpus) && !fs::is_empty(corpus)) << corpus;
    }
}

}  // namespace
