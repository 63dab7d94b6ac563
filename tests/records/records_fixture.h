#pragma once
// Shared pieces of the records tests: the hand-written files, a host that remembers what it
// was asked to show, and a running program state with its data folder in a scratch folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "records/record_types.h"
#include "tests/util/test_files.h"

namespace cardvale::testing {

inline std::filesystem::path RecordsData(std::string_view name) {
    const char* root = std::getenv("CARDVALE_TEST_DATA");
    return std::filesystem::path(root ? root : "tests/data") / "records" / name;
}

inline std::string ExpectedBytes(std::string_view name) {
    return ReadBytes(RecordsData(name));
}

// Copies hand-written files into a folder.
inline void CopyData(std::string_view dataFolder, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(RecordsData(dataFolder)))
        std::filesystem::copy_file(entry.path(), to / entry.path().filename());
}

class RecordingHost : public Host {
  public:
    void showInfo(std::string_view text) override { messages.emplace_back(text); }
    void wait(int milliseconds, bool) override { waits.push_back(milliseconds); }
    std::vector<std::string> messages;
    std::vector<int> waits;
};

// A game of FreeCell (id 1, maximum score 52) in progress for Ann, moved by the player and
// dealt from a random number.
class RecordsTest : public ::testing::Test {
  protected:
    RecordsTest() {
        ctx_.paths.dataDir = folder_.path();
        ctx_.host = &host_;
        ctx_.slots.write(slot::PlayerName, 30, "Ann");
        ctx_.slots.write(slot::CurrentGame, 4, "0001");
        ctx_.slots.write(slot::ScoringMode, 2, "01");
        ctx_.slots.write(slot::GameNumber, 15, "1234567890123");
        ctx_.slots.write(slot::ConfirmEnterHiScores, 1, "Y");
        ctx_.slots.resetSessionCounters();
        ctx_.game.set(gs::NewGameMark, 1);
        ctx_.game.set(gs::RandomNumberDeal, 1);
    }

    std::filesystem::path file(std::string_view name) const { return folder_ / name; }
    void setScore(long long score) { ctx_.slots.write(slot::Score, 6, score); }

    static VariantInfo FreeCell() { return VariantInfo{1, "FreeCell", 52, 52}; }

    TempFolder folder_;
    RecordingHost host_;
    Context ctx_;
};

}  // namespace cardvale::testing
