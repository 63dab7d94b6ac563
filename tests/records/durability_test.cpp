// A rewrite of a records file that is interrupted, by a failing rename or by the death of the
// process, leaves the old file or the new one, complete.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "records/overall.h"
#include "records/players.h"
#include "records/record_files.h"
#include "records/stat_log.h"
#include "tests/records/records_fixture.h"
#include "util/file_helpers.h"

namespace cardvale {
namespace {

using testing::ReadBytes;
using testing::RecordingSink;
using testing::TempFolder;
using testing::WriteBytes;

using testing::FailingRename;

std::string LongLog(int lines) {
    std::string log;
    for (int i = 0; i < lines; ++i) {
        LogEntry e{
            "20240101", "10:00:00", i % 999, i % 360,          "Variant", i % 2 ? "Bob" : "Ann",
            i % 3 == 0, "01",       i % 50,  std::to_string(i)};
        log += FormatLogLine(e) + "\r\n";
    }
    return log;
}

bool KeepAnn(std::string_view line) {
    return LogLinePlayer(line) == "Ann";
}

TEST(Durability, AFailedRenameLeavesEveryRewrittenFileAsItWas) {
    TempFolder folder;
    testing::CopyData("rename_before", folder.path());
    WriteBytes(folder / "Stat_prg_Ann.dat", "!\"9g");
    std::mt19937 random(1);
    UpdateOverallScore(folder / "Stat_glo.dat", 1, "Bob", false, 10, 10, random);
    const std::vector<std::string> names = {"STAT.DAT", "Stat_log.dat", "Stat_scr.dat",
                                            "Stat_glo.dat", "Stat_uni.dat"};
    std::vector<std::string> before;
    for (const std::string& name : names) before.push_back(ReadBytes(folder / name));

    RecordingSink sink;
    {
        FailingRename failing;
        EXPECT_EQ(RemoveLogLines(folder / "Stat_log.dat", KeepAnn, &sink),
                  FileStatus::RenameFailed);
        EXPECT_EQ(
            UpdateOverallScore(folder / "Stat_glo.dat", 1, "Bob", false, 10, 20, random, &sink),
            ProtectedStatus::WriteFailed);
        EXPECT_FALSE(RenamePlayerEverywhere(folder.path(), "Ann", "Anne", {}, &sink));
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ReadBytes(folder / names[i]), before[i]) << names[i];
    EXPECT_TRUE(folder.filesStartingWith("rpl").empty());
    EXPECT_FALSE(sink.messages.empty());
}

TEST(Durability, AProcessKilledDuringARewriteLeavesTheOldOrTheNewFile) {
    TempFolder folder;
    const auto log = folder / "Stat_log.dat";
    const std::string before = LongLog(30000);
    WriteBytes(log, before);
    ASSERT_EQ(RemoveLogLines(log, KeepAnn), FileStatus::Ok);
    const std::string after = ReadBytes(log);
    ASSERT_LT(after.size(), before.size());

    int oldSeen = 0;
    int newSeen = 0;
    for (int delayUs : {0, 50, 200, 1000, 2000, 4000, 6000, 8000, 12000, 16000, 25000, 40000}) {
        WriteBytes(log, before);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RemoveLogLines(log, KeepAnn);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string found = ReadBytes(log);
        ASSERT_TRUE(found == before || found == after) << "killed after " << delayUs << " us";
        (found == before ? oldSeen : newSeen) += 1;
        for (const std::string& name : folder.filesStartingWith("rpl"))
            std::filesystem::remove(folder / name);
    }
    EXPECT_GT(oldSeen, 0);
    RecordProperty("old", oldSeen);
    RecordProperty("new", newSeen);
}

}  // namespace
}  // namespace cardvale
