// The program folder and the data folder named by "sol_fold.dat".

#include "platform/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "util/test_files.h"

namespace cardvale {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::TempFolder;
using testing::WriteBytes;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
  protected:
    DataFolderTest()
        : dataHome_("XDG_DATA_HOME", (scratch / "xdg").string()),
          home_("HOME", (scratch / "home").string()) {
        fs::create_directories(program);
    }
    fs::path xdgFolder() const { return scratch / "xdg" / "Cardvale/"; }

    TempFolder scratch;
    fs::path program = scratch / "program";

  private:
    ScopedEnv dataHome_;
    ScopedEnv home_;
};

TEST_F(DataFolderTest, AMissingPointerNamesTheDefaultFolder) {
    RecordingSink sink;
    const fs::path folder = ResolveDataFolder(program, &sink);
    EXPECT_EQ(folder, xdgFolder());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadBytes(program / "sol_fold.dat"), "[Default Data Folder]\r\n");
    EXPECT_TRUE(sink.messages.empty());

    // Without XDG_DATA_HOME the folder lies in the home's ".local/share".
    ScopedEnv noDataHome("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(ResolveDataFolder(program, &sink), scratch / "home/.local/share/Cardvale/");
    EXPECT_TRUE(fs::is_directory(scratch / "home/.local/share/Cardvale"));
}

TEST_F(DataFolderTest, APathLineNamesTheFolderWhichIsCreatedWithItsParents) {
    struct Case {
        std::string line;
        fs::path expected;
    };
    const fs::path absolute = scratch / "a" / "b" / "mine";
    for (const Case& c :
         {Case{absolute.string() + "   \r\n", absolute.string() + "/"},
          Case{absolute.string() + "/\n", absolute.string() + "/"},
          Case{"games/data\r\n", program / "games/data/"}, Case{"\r\n", xdgFolder()},
          Case{"[Default Data Folder] old\r\n", xdgFolder()}}) {
        WriteBytes(program / "sol_fold.dat", c.line);
        const fs::path folder = ResolveDataFolder(program, nullptr);
        EXPECT_EQ(folder, c.expected) << c.line;
        EXPECT_TRUE(fs::is_directory(folder)) << c.line;
    }
}

TEST_F(DataFolderTest, APortableCopyKeepsItsDataBesideTheProgram) {
    fs::create_directories(program / "data");
    WriteBytes(program / "data" / "CFG.DAT", "[Preference]\r\n");
    const fs::path folder = ResolveDataFolder(program, nullptr);
    EXPECT_EQ(folder, program / "data/");
    EXPECT_EQ(ReadBytes(program / "sol_fold.dat"), (program / "data/").string() + "\r\n");
}

TEST_F(DataFolderTest, AnUnwritablePointerIsReportedOnceAndTheDefaultFolderUsed) {
    // A file where the program folder should be: nothing can be written inside it, whoever
    // runs the test.
    const fs::path blocker = scratch / "blocker";
    WriteBytes(blocker, "");
    const fs::path readOnly = blocker / "share";
    RecordingSink sink;
    EXPECT_EQ(ResolveDataFolder(readOnly, &sink), xdgFolder());
    EXPECT_TRUE(fs::is_directory(xdgFolder()));
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"Error saving the file: " +
                                       (readOnly / "sol_fold.dat").string() + "\rNot a directory"});
    EXPECT_EQ(ResolveDataFolder(readOnly, &sink), xdgFolder());
    EXPECT_EQ(sink.messages.size(), 1u) << "the next start says nothing";
}

TEST_F(DataFolderTest, WithoutAHomeTheProgramKeepsItsOwnData) {
    ScopedEnv noDataHome("XDG_DATA_HOME", std::nullopt);
    ScopedEnv noHome("HOME", std::nullopt);
    RecordingSink sink;
    EXPECT_EQ(ResolveDataFolder(program, &sink), program / "Data/");
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Cannot find personal data folder"});
}

TEST(ProgramFolder, IsTheFolderThatHoldsTheCatalogue) {
    TempFolder scratch;
    const fs::path build = scratch / "build";
    const fs::path bin = scratch / "usr" / "bin";
    const fs::path share = scratch / "usr" / "share" / "cardvale";
    for (const fs::path& folder : {build, bin, share}) fs::create_directories(folder);
    WriteBytes(build / "GAMES.DAT", "");
    EXPECT_EQ(ProgramFolder(build), build);
    EXPECT_EQ(ProgramFolder(bin), bin) << "nothing installed yet";
    WriteBytes(share / "GAMES.DAT", "");
    EXPECT_EQ(ProgramFolder(bin), share);
    EXPECT_EQ(ProgramFolder(bin / ""), share);
}

}  // namespace
}  // namespace cardvale
