// The writer thread: contents handed over while it sleeps, while it writes
// and in bursts all reach the disk, the last one of each file winning.

#include "engine/platform/SaveWriter.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using engine::SaveWriter;
using platform_test::TempFolder;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct WriterOn {
    WriterOn() { SaveWriter::Get().SetEnabled(true); }
    ~WriterOn() { SaveWriter::Get().SetEnabled(false); }
};

TEST(SaveWriterTest, ContentsHandedOverAsleepBusyOrInABurstAllReachTheDiskLastOneWinning) {
    TempFolder folder;
    WriterOn on;
    SaveWriter& writer = SaveWriter::Get();
    std::vector<std::string> files;
    for (int f = 0; f < 4; ++f) files.push_back((folder.path() / ("file" + std::to_string(f))).string());
    std::vector<std::string> last(files.size());
    for (int round = 0; round < 60; ++round) {
        // Every third round starts with the writer asleep: one hand-over must wake it.
        if (round % 3 == 0) writer.Drain();
        const int burst = 1 + round % 4;
        for (int k = 0; k < burst; ++k) {
            const size_t f = static_cast<size_t>((round + k) % static_cast<int>(files.size()));
            last[f] = "round " + std::to_string(round) + " part " + std::to_string(k);
            ASSERT_TRUE(writer.Submit(files[f], last[f]));
        }
        writer.Poll();  // the main thread frees what was written
        if (round % 3 == 0) {
            writer.Drain();
            for (size_t f = 0; f < files.size(); ++f) {
                if (!last[f].empty()) {
                    EXPECT_EQ(Read(files[f]), last[f]) << "round " << round;
                }
            }
        }
    }
    writer.Drain();
    EXPECT_TRUE(writer.Idle());
    for (size_t f = 0; f < files.size(); ++f) EXPECT_EQ(Read(files[f]), last[f]);
}

}  // namespace
