#include "util/sectioned_file.h"

#include <gtest/gtest.h>

#include "tests/util/test_files.h"

namespace cardvale {
namespace {

using testing::ReadBytes;
using testing::RecordingSink;
using testing::TempFolder;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

class SectionedFile : public ::testing::Test {
  protected:
    std::filesystem::path write(std::string_view bytes) {
        WriteBytes(file_, bytes);
        return file_;
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "Stat_scr.dat";
    RecordingSink sink_;
};

TEST_F(SectionedFile, FindsAHeaderLyingAcrossABlockBoundary) {
    // Headers that start before, on and after the 8192 boundary, and across the second block's
    // end, which starts early by the header's length.
    const std::string header = "[Target]";
    for (const std::size_t at : {8185u, 8188u, 8191u, 8192u, 16376u, 16381u}) {
        write(std::string(at, 'x') + header + "\r\nk=7\r\n" + std::string(9000, 'y'));
        EXPECT_EQ(FindTextInFile(file_, header), std::optional<std::uint64_t>(at)) << at;
        EXPECT_EQ(ReadSectionValue(file_, "Target", "k", "").value, "7") << at;
    }
    write(std::string(8192 - 3, 'x') + header);  // across the boundary at the very end
    EXPECT_EQ(FindTextInFile(file_, header), std::optional<std::uint64_t>(8189));
}

TEST_F(SectionedFile, MatchesTheBracketedNameOnly) {
    write("[Abc]\r\nk=1\r\n");
    EXPECT_FALSE(FindTextInFile(file_, "[Ab]"));
    EXPECT_FALSE(ReadSectionValue(file_, "Ab", "k", "none").found);
    EXPECT_EQ(ReadSectionValue(file_, "Abc", "k", "none").value, "1");
}

TEST_F(SectionedFile, SingleValueReaderFindsKeysOnlyAtLineStartsBeforeAnEqualsSign) {
    struct Case {
        const char* file;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"[S]\r\nkey=first  \r\nother=2\r\n", true, "first"},
        {"[S]\r\nother=2\r\n\r\nkey=later\r\n[T]\r\n", true, "later"},
        {"[S]\r\nkey=last", true, "last"},
        {"[S]\r\nkey =blank\r\n", false, "dflt"},
        {"[S]\r\nmykey=x\r\n", false, "dflt"},
        {"[S]\r\na=1\r\n[T]\r\nkey=other section\r\n", false, "dflt"},
        {"[S]\r\n[T]\r\nkey=next section at once\r\n", false, "dflt"},
    };
    for (const Case& c : cases) {
        write(c.file);
        const SectionValue read = ReadSectionValue(file_, "S", "key", "dflt");
        EXPECT_EQ(read.found, c.found) << c.file;
        EXPECT_EQ(read.value, c.value) << c.file;
    }
}

TEST_F(SectionedFile, MultiValueReaderKeepsDefaultsOfMissingKeysAndFillsTheRest) {
    write("[T]\r\nb=other\r\n[S]\r\n\r\nb =two \r\na=one\r\n[U]\r\nc=three\r\n");
    const SectionValues read = ReadSectionValues(file_, "S", {"a", "b", "c"}, {"A", "B", "C"});
    EXPECT_FALSE(read.foundAll);
    EXPECT_EQ(read.values, (Lines{"one", "two ", "C"}));

    const SectionValues all = ReadSectionValues(file_, "S", {"a", "b"}, {"A", "B"});
    EXPECT_TRUE(all.foundAll);
    EXPECT_EQ(all.values, (Lines{"one", "two "}));
}

TEST_F(SectionedFile, ListsSectionNamesAndTheKeysOfTheFirstSectionOfAName) {
    write(
        "[Version]\r\nVersion=0300\r\n\r\n[Game 12]\r\nWon  =3\r\nLost=4\r\n[Version]\r\nX=1\r\n");
    EXPECT_EQ(ReadSectionNames(file_), (Lines{"Version", "Game 12", "Version"}));
    EXPECT_EQ(ReadSectionKeys(file_, "Game 12"), (Lines{"Won", "Lost"}));
    EXPECT_EQ(ReadSectionKeys(file_, "Version"), (Lines{"Version"}));
}

TEST_F(SectionedFile, MissingFileGivesDefaultsAndEmptyListsSilently) {
    const auto missing = folder_ / "none.dat";
    EXPECT_FALSE(FindTextInFile(missing, "[S]", &sink_));
    const SectionValue one = ReadSectionValue(missing, "S", "k", "d", &sink_);
    EXPECT_FALSE(one.found);
    EXPECT_EQ(one.value, "d");
    const SectionValues many = ReadSectionValues(missing, "S", {"a", "b"}, {"1", "2"}, &sink_);
    EXPECT_FALSE(many.foundAll);
    EXPECT_EQ(many.values, (Lines{"1", "2"}));
    EXPECT_TRUE(ReadSectionNames(missing, &sink_).empty());
    EXPECT_TRUE(ReadSectionKeys(missing, "S", &sink_).empty());
    EXPECT_EQ(RewriteSection(missing, "S", {"a"}, {"1"}, &sink_), FileStatus::FileMissing);
    EXPECT_EQ(ReplaceFieldInAllLines(missing, 1, "a", "b", {}, &sink_), FileStatus::FileMissing);
    EXPECT_TRUE(sink_.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SectionedFile, AFileThatCannotBeOpenedIsNamedInTheMessage) {
    const auto folderPath = folder_ / "a folder";
    std::filesystem::create_directory(folderPath);
    EXPECT_EQ(ReadSectionValue(folderPath, "S", "k", "d", &sink_).value, "d");
    EXPECT_EQ(WriteSectionValue(folderPath, "S", "k", "v", &sink_), FileStatus::CannotOpen);
    EXPECT_EQ(sink_.messages, (Lines{"Cannot open file " + folderPath.string(),
                                     "Cannot open file " + folderPath.string()}));
}

TEST_F(SectionedFile, InPlaceWriteChangesOnlyTheValueBytes) {
    const std::string before =
        "[Version]\r\nVersion=0300\r\n\r\n[G1]\r\nWon=0012\r\nLost=0003\r\n\r\n[G2]\r\nLost="
        "0001\r\n";
    write(before);
    ASSERT_EQ(WriteSectionValue(file_, "G1", "Lost", "0004"), FileStatus::Ok);
    std::string expected = before;
    expected.replace(before.find("0003"), 4, "0004");
    EXPECT_EQ(ReadBytes(file_), expected);

    ASSERT_EQ(WriteSectionValue(file_, "G1", "Won", "9999"), FileStatus::Ok);  // first body line
    expected.replace(before.find("0012"), 4, "9999");
    EXPECT_EQ(ReadBytes(file_), expected);
    EXPECT_TRUE(folder_.filesStartingWith("rpl").empty());
}

TEST_F(SectionedFile, NewKeyJoinsTheSectionWithOneEmptyLineBeforeTheNextHeader) {
    write("[A]\r\nx=  1\r\n\r\ny=2\r\nplain line\r\n[B]\r\nz=3\r\n");
    ASSERT_EQ(WriteSectionValue(file_, "A", "k", "v"), FileStatus::Ok);
    EXPECT_EQ(ReadBytes(file_), "[A]\r\nx=1\r\ny=2\r\nplain line\r\nk=v\r\n\r\n[B]\r\nz=3\r\n");
}

TEST_F(SectionedFile, ValueOfAnotherWidthRewritesTheSectionInsteadOfOverrunning) {
    write("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    ASSERT_EQ(WriteSectionValue(file_, "A", "x", "100"), FileStatus::Ok);
    EXPECT_EQ(ReadBytes(file_), "[A]\r\nx=100\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
}

TEST_F(SectionedFile, WritingToAMissingSectionOrFileAppendsIt) {
    const auto fresh = folder_ / "fresh.dat";
    ASSERT_EQ(WriteSectionValue(fresh, "S", "k", "v"), FileStatus::Ok);
    ASSERT_EQ(AppendSection(fresh, "T", {"a", "b"}, {"1", "2"}), FileStatus::Ok);
    EXPECT_EQ(ReadBytes(fresh), "\r\n[S]\r\nk=v\r\n\r\n[T]\r\na=1\r\nb=2\r\n");
}

TEST_F(SectionedFile, RewriteReplacesExactlyTheBody) {
    struct Case {
        const char* section;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"B", "[A]\r\na=1\r\n[B]\r\nz=3\r\n", "[A]\r\na=1\r\n[B]\r\np=1\r\nq=2\r\n\r\n"},
        {"B", "[A]\r\na=1\r\n[B]\r\nz=3", "[A]\r\na=1\r\n[B]\r\np=1\r\nq=2\r\n\r\n"},
        {"A", "[A]\r\na=1\r\nb=2\r\n\r\n\r\n[B]\r\nz=3\r\n",
         "[A]\r\np=1\r\nq=2\r\n\r\n[B]\r\nz=3\r\n"},
        // An empty body right before the next header must not swallow that section.
        {"A", "[A]\r\n[B]\r\nz=3\r\n", "[A]\r\np=1\r\nq=2\r\n\r\n[B]\r\nz=3\r\n"},
        {"B", "[A]\r\na=1\r\n[B]", "[A]\r\na=1\r\n[B]\r\np=1\r\nq=2\r\n\r\n"},
    };
    for (const Case& c : cases) {
        write(c.before);
        EXPECT_EQ(RewriteSection(file_, c.section, {"p", "q"}, {"1", "2"}), FileStatus::Ok);
        EXPECT_EQ(ReadBytes(file_), c.after) << c.before;
    }
    EXPECT_EQ(RewriteSection(file_, "C", {"p"}, {"1"}), FileStatus::SectionMissing);
    EXPECT_EQ(RewriteSection(file_, "A", {"p", "q"}, {"1"}), FileStatus::BadArguments);
    EXPECT_TRUE(folder_.filesStartingWith("rpl").empty());
}

TEST_F(SectionedFile, OverwriteKeepsTheLengthForFixedWidthLines) {
    const std::string before =
        "[HS]\r\n1=Ann  0100\r\n2=Bob  0090\r\n3=Cy   0050\r\n[X]\r\nx=1\r\n";
    write(before);
    ASSERT_EQ(OverwriteSection(file_, "HS", {"1", "2"}, {"Dee  0120", "Ann  0100"}),
              FileStatus::Ok);
    EXPECT_EQ(ReadBytes(file_),
              "[HS]\r\n1=Dee  0120\r\n2=Ann  0100\r\n3=Cy   0050\r\n[X]\r\nx=1\r\n");

    // Lines of another length would run over the next header: the section is rewritten.
    ASSERT_EQ(OverwriteSection(file_, "HS", {"1"}, {"Eve 1"}), FileStatus::Ok);
    EXPECT_EQ(ReadBytes(file_), "[HS]\r\n1=Eve 1\r\n2=Ann  0100\r\n3=Cy   0050\r\n[X]\r\nx=1\r\n");

    ASSERT_EQ(OverwriteSection(file_, "New", {"1"}, {"a"}), FileStatus::Ok);
    EXPECT_EQ(ReadSectionValue(file_, "New", "1", "").value, "a");
}

TEST_F(SectionedFile, ReplacesAFieldAtAPositionInEveryLineAndReportsProgress) {
    std::string before;
    std::string expected;
    for (int i = 0; i < 25; ++i) {
        const bool match = i % 3 == 0;
        before += std::string("01") + (match ? "Ann" : "Bob") + "|x\r\n";
        expected += std::string("01") + (match ? "Annabel" : "Bob") + "|x\r\n";
    }
    before += "An\r\nAnn";  // too short to hold the field; then the field at line 1
    expected += "An\r\nAnn\r\n";
    write(before);
    std::vector<int> reported;
    ASSERT_EQ(ReplaceFieldInAllLines(file_, 3, "Ann", "Annabel",
                                     [&](int lines) { reported.push_back(lines); }),
              FileStatus::Ok);
    EXPECT_EQ(ReadBytes(file_), expected);
    EXPECT_EQ(reported, (std::vector<int>{10, 20}));
    EXPECT_EQ(ReplaceFieldInAllLines(file_, 0, "Ann", "B"), FileStatus::BadArguments);
    EXPECT_EQ(ReplaceFieldInAllLines(file_, 1, "", "B"), FileStatus::BadArguments);
}

}  // namespace
}  // namespace cardvale
