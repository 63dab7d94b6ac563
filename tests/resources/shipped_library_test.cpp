// The picture and sound library the build draws: every name the program asks for is there, of
// the right kind and size, and the add-on pack's name maps point at pictures that exist.

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "table/card_sizes.h"
#include "table/resource_library.h"

namespace cardvale {
namespace {

const std::filesystem::path kProgramDir = CARDVALE_PROGRAM_DIR;

std::string Three(int n) {
    std::string text = std::to_string(n);
    return std::string(3 - text.size(), '0') + text;
}

struct PngSize {
    std::uint32_t width = 0, height = 0;
    int colourType = -1;
};

// Width, height and colour type from the IHDR chunk that opens every PNG file.
PngSize ReadPngSize(std::span<const std::uint8_t> png) {
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngSize size;
    if (png.size() < 29 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin()))
        return size;
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 |
               std::uint32_t(png[at + 2]) << 8 | std::uint32_t(png[at + 3]);
    };
    size.width = be32(16);
    size.height = be32(20);
    size.colourType = png[25];
    return size;
}

class ShippedLibrary : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* file :
             {"SOL.RGF", "plus/soladd.rgf", "plus/c01.rgf", "plus/d01.rgf", "plus/b01.rgf"}) {
            auto opened = ResourceLibrary::Open(kProgramDir / file);
            if (auto* error = std::get_if<std::string>(&opened)) {
                ADD_FAILURE() << *error;
                continue;
            }
            libraries_[file] = std::get<ResourceLibrary>(std::move(opened));
        }
    }
    static const ResourceLibrary& Library(const std::string& file) { return libraries_[file]; }
    static const ResourceLibrary& Main() { return Library("SOL.RGF"); }
    // The library the program reads a picture from: the add-on file for the size-X names.
    static const ResourceLibrary& For(const std::string& name) {
        for (const char* prefix : {"WX", "DX", "SHADOW_X", "3D_BORDER_X", "JOKER_X"})
            if (name.rfind(prefix, 0) == 0) return Library("plus/soladd.rgf");
        return Main();
    }
    static void ExpectPicture(const std::string& name, std::uint32_t width, std::uint32_t height) {
        SCOPED_TRACE(name);
        const auto bytes = For(name).find(name, ResourceKind::Picture);
        ASSERT_TRUE(bytes.has_value()) << "missing picture " << name;
        const PngSize size = ReadPngSize(*bytes);
        EXPECT_EQ(size.width, width);
        EXPECT_EQ(size.height, height);
        EXPECT_EQ(size.colourType, 6) << "pictures carry an alpha channel";
    }
    static void ExpectPicture(const std::string& name) {
        const auto bytes = For(name).find(name, ResourceKind::Picture);
        EXPECT_TRUE(bytes.has_value()) << "missing picture " << name;
        if (bytes) {
            EXPECT_GT(ReadPngSize(*bytes).width, 0u) << name << " is no PNG";
        }
    }

    static inline std::map<std::string, ResourceLibrary> libraries_;
};

TEST_F(ShippedLibrary, CardFacesOfEverySetAtEverySize) {
    for (const char* set : {"001", "002", "003"}) {
        for (const CardSize& size : kCardSizes) {
            for (char suit : {'H', 'D', 'C', 'S'}) {
                ExpectPicture(std::string("C") + size.letter + set + suit, 5u * size.width,
                              3u * size.height);
            }
        }
    }
    // Start-up switches set 004 to 001 only because this name is absent.
    EXPECT_FALSE(Main().contains("CB004H"));
}

TEST_F(ShippedLibrary, PicturesOfEachCardSize) {
    const char* suffixes[] = {"001", "003", "004", "005", "006",    "008",     "009", "010",
                              "011", "012", "013", "014", "015",    "016",     "017", "018",
                              "019", "020", "021", "022", "_WASTE", "_TABLEAU"};
    for (const CardSize& size : kCardSizes) {
        const std::string s(1, size.letter);
        const std::uint32_t w = size.width, h = size.height;
        for (const char* suffix : suffixes) ExpectPicture("W" + s + suffix, w, h);
        ExpectPicture("JOKER_" + s, w, h);
        ExpectPicture("D" + s + "011", w, h);
        ExpectPicture("3D_BORDER_" + s + "1", 16, h);
        ExpectPicture("3D_BORDER_" + s + "2", w + 16, 16);
        const auto right = For("SHADOW_" + s + "1").find("SHADOW_" + s + "1");
        const auto under = For("SHADOW_" + s + "2").find("SHADOW_" + s + "2");
        ASSERT_TRUE(right && under) << s;
        EXPECT_EQ(ReadPngSize(*right).height, h);
        EXPECT_EQ(ReadPngSize(*under).width, w);
        EXPECT_EQ(ReadPngSize(*right).width, ReadPngSize(*under).height) << "one shadow depth";
    }
    // Size X lives only in the add-on file.
    EXPECT_FALSE(Main().contains("WX001"));
    EXPECT_FALSE(Main().contains("JOKER_X"));
}

TEST_F(ShippedLibrary, DecksAndBackgroundsOfTheCustomizationTrees) {
    for (int deck = 1; deck <= 28; ++deck) ExpectPicture("DB" + Three(deck), 71, 96);
    const int backgrounds[] = {279, 271, 283, 275, 316, 322, 286, 104, 103, 278, 102, 101, 105, 276,
                               262, 263, 261, 260, 272, 287, 301, 274, 324, 281, 282, 257, 265, 273,
                               285, 284, 307, 299, 310, 303, 259, 302, 318, 319, 320, 297, 264, 293,
                               291, 290, 292, 288, 295, 306, 267, 317, 258, 268, 296, 321, 266, 304,
                               305, 308, 270, 309, 315, 314, 269, 313, 312, 311, 289};
    for (int number : backgrounds) ExpectPicture("B" + Three(number));
}

TEST_F(ShippedLibrary, PicturesOfTheWindowsAndDialogs) {
    std::vector<std::string> names = {"TB_SAVE_SMALL",
                                      "TB_SAVE_SMALL_DIS",
                                      "TB_RESTORE_AFTER_F11_SMALL",
                                      "TB_RESTORE_AFTER_F11_LARGE",
                                      "STATUSBAR_STOCK",
                                      "STATUSBAR_WASTE",
                                      "STATUSBAR_FOUNDATION",
                                      "STATUSBAR_TABLEAU",
                                      "STATUSBAR_RESERVE",
                                      "SUIT_HEARTS",
                                      "SUIT_DIAMONDS",
                                      "SUIT_CLUBS",
                                      "SUIT_SPADES",
                                      "BMP_PAUSE_1",
                                      "BMP_PAUSE_2",
                                      "BTN_PLAY",
                                      "BTN_PAUSE",
                                      "BTN_STOP",
                                      "CARD_WITH_SHADOW",
                                      "CARD_WITHOUT_SHADOW",
                                      "CARD_IRR_PILES_YES",
                                      "CARD_IRR_PILES_NO",
                                      "S_TREE1",
                                      "PROG_DISABLED"};
    for (const char* button :
         {"NEW", "OPEN", "RESTART", "UNDO", "REDO", "AUTOPLAY", "STAT", "RULES", "EXIT"}) {
        for (const char* size : {"_SMALL", "_LARGE"})
            names.push_back(std::string("TB_") + button + size);
    }
    for (const char* button : {"RESTART", "UNDO", "REDO", "AUTOPLAY"}) {
        for (const char* size : {"_SMALL", "_LARGE"})
            names.push_back(std::string("TB_") + button + size + "_DIS");
    }
    const std::size_t modern = names.size();
    for (std::size_t k = 0; k < modern; ++k)
        if (names[k].rfind("TB_", 0) == 0) names.push_back("2000_" + names[k]);
    for (const char* bar : {"TIME_LONG", "TIME_MEDIUM", "TIME_QUICK", "DIFF_EASY", "DIFF_MEDIUM",
                            "DIFF_HARD", "CHAN_VERYHIGH", "CHAN_HIGH", "CHAN_MEDIUM", "CHAN_LOW",
                            "CHAN_VERYLOW", "SKILL_DIFFICULT", "SKILL_MOSTLYSKILL",
                            "SKILL_MODERATE", "SKILL_MOSTLYCHANCE", "SKILL_CHANCEONLY"})
        names.push_back(std::string("PROG_") + bar);
    for (const char* type : {"ADDITION",     "BAKERSDOZEN",  "BELEAGUEREDCASTLE",
                             "CANFIELD",     "FAERIEQUEEN",  "FAN",
                             "FLOWERGARDEN", "FORTYTHIEVES", "FOURSEASONS",
                             "FREECELL",     "KLONDIKE",     "MATHEMATICAL",
                             "MEMORY",       "NONBUILDERS",  "PAIRING",
                             "PUZZLE",       "QUEENOFITALY", "ROW",
                             "SIMPLEGAMES",  "SIRTOMMY",     "SLYFOX",
                             "SPIDER",       "YUKON",        "1DECK",
                             "2DECK",        "STRIPPEDDECK"}) {
        for (const char* mark : {"", "_WIN", "_NOWIN", "_NOPLAYED"})
            names.push_back(std::string("TREE5_") + type + "_TYPE" + mark);
    }
    for (const char* mark : {"", "_WIN", "_NOWIN", "_NOPLAYED"})
        names.push_back(std::string("TREE5_CUSTOMIZED_GAMES") + mark);
    for (const std::string& name : names) ExpectPicture(name);
}

TEST_F(ShippedLibrary, CursorsHaveHotSpotsInsideThePicture) {
    for (const char* shape :
         {"ARROW1", "ARROW2", "RIGHT_HAND1", "RIGHT_HAND2", "LEFT_HAND1", "LEFT_HAND2"}) {
        for (const char* variant : {"A", "B"}) {
            const std::string name = std::string("CUR_") + shape + variant;
            SCOPED_TRACE(name);
            const auto bytes = Main().find(name, ResourceKind::Cursor);
            ASSERT_TRUE(bytes.has_value());
            const auto parts = SplitCursor(*bytes);
            ASSERT_TRUE(parts.has_value());
            const PngSize size = ReadPngSize(parts->png);
            EXPECT_LT(std::uint32_t(parts->hotX), size.width);
            EXPECT_LT(std::uint32_t(parts->hotY), size.height);
        }
    }
}

TEST_F(ShippedLibrary, SoundsArePlayablePcmWaves) {
    for (const char* name : {"New", "Redo", "Restart", "Undo", "Shuffle", "Autoplay", "Card_down",
                             "Card_up", "Stock", "Face_up", "Pairing", "Foundation", "Tableau",
                             "Redeal", "red_no_a", "About", "Hi-Scor", "Scores", "Won"}) {
        SCOPED_TRACE(name);
        const auto wave = Main().find(name, ResourceKind::Wave);
        ASSERT_TRUE(wave.has_value());
        ASSERT_GT(wave->size(), 44u);
        const std::string head(wave->begin(), wave->begin() + 44);
        EXPECT_EQ(head.substr(0, 4), "RIFF");
        EXPECT_EQ(head.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(head.substr(36, 4), "data");
        const auto u16 = [&](std::size_t at) { return (*wave)[at] | (*wave)[at + 1] << 8; };
        EXPECT_EQ(u16(20), 1) << "PCM";
        EXPECT_EQ(u16(22), 1) << "mono";
        EXPECT_EQ(u16(34), 16) << "16-bit";
        const std::size_t samples = (wave->size() - 44) / 2;
        EXPECT_GT(samples, 22050u / 50) << "longer than 20 ms";
        EXPECT_LT(samples, 22050u * 3) << "shorter than 3 s";
    }
    // The sound page stops a sound by playing a name that no resource bears.
    EXPECT_FALSE(Main().find("Nothing").has_value());
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Decodes a JPEG with libjpeg-turbo; false when the data is not a JPEG it can read.
bool DecodeJpeg(std::span<const std::uint8_t> data, unsigned& width, unsigned& height) {
    // Everything with a destructor lives before setjmp: a jump must not skip one.
    std::vector<JSAMPLE> row;
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegError*>(common->err)->jump, 1);
    };
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    row.resize(std::size_t(info.output_width) * std::size_t(info.output_components));
    JSAMPROW rows[] = {row.data()};
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, rows, 1);
    width = info.output_width;
    height = info.output_height;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The name maps: "[group]" sections of "resource name=display name" lines.
std::vector<std::pair<std::string, std::string>> MapLines(const std::string& file) {
    std::ifstream in(kProgramDir / file, std::ios::binary);
    std::vector<std::pair<std::string, std::string>> lines;
    std::string line, group;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[') {
            group = line.substr(1, line.size() - 2);
            continue;
        }
        lines.emplace_back(group, line);
    }
    return lines;
}

TEST_F(ShippedLibrary, AddOnBackgroundsAreJpegsThatLibjpegDecodes) {
    const auto lines = MapLines("plus/b01.dat");
    ASSERT_FALSE(lines.empty());
    for (const auto& [group, line] : lines) {
        const std::string name = line.substr(0, line.find('='));
        SCOPED_TRACE(name);
        const auto jpeg = Library("plus/b01.rgf").find(name, ResourceKind::Jpeg);
        ASSERT_TRUE(jpeg.has_value());
        unsigned width = 0, height = 0;
        ASSERT_TRUE(DecodeJpeg(*jpeg, width, height));
        EXPECT_GE(width, 64u);
        EXPECT_GE(height, 64u);
    }
    const std::vector<std::uint8_t> notJpeg = {'n', 'o', 't'};
    unsigned width = 0, height = 0;
    EXPECT_FALSE(DecodeJpeg(notJpeg, width, height));
}

// Each add-on card set is a grid five cards wide and twelve high whose size names the card
// size, and its group's words give the same size as the customization dialog reads them.
TEST_F(ShippedLibrary, AddOnCardSetsHaveTheSizeTheirGroupNames) {
    const std::map<std::pair<std::uint32_t, std::uint32_t>, char> gridSizes = {{{510, 1656}, 'X'},
                                                                               {{425, 1380}, 'S'},
                                                                               {{355, 1152}, 'B'},
                                                                               {{295, 960}, 'M'},
                                                                               {{245, 792}, 'N'}};
    const auto lines = MapLines("plus/c01.dat");
    ASSERT_FALSE(lines.empty());
    for (const auto& [group, line] : lines) {
        const std::string name = line.substr(0, line.find('='));
        SCOPED_TRACE(name);
        const auto png = Library("plus/c01.rgf").find(name, ResourceKind::Picture);
        ASSERT_TRUE(png.has_value());
        const PngSize size = ReadPngSize(*png);
        const auto letter = gridSizes.find({size.width, size.height});
        ASSERT_NE(letter, gridSizes.end()) << size.width << " x " << size.height;
        std::string words = group;
        for (char& c : words) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const char named = words.find("normal") != std::string::npos   ? 'B'
                           : words.find("small") != std::string::npos  ? 'N'
                           : words.find("medium") != std::string::npos ? 'M'
                           : words.find("extra") != std::string::npos  ? 'X'
                           : words.find("large") != std::string::npos  ? 'S'
                                                                       : '?';
        EXPECT_EQ(named, letter->second) << group;
    }
    // The wizard's "Extra Large" starting set.
    EXPECT_TRUE(Library("plus/c01.rgf").contains("B_CLASSIC_EXTRA_LARGE_1"));
}

TEST_F(ShippedLibrary, AddOnDecksExistAsTheirMapSays) {
    const auto lines = MapLines("plus/d01.dat");
    ASSERT_FALSE(lines.empty());
    for (const auto& [group, line] : lines) {
        const std::string name = line.substr(0, line.find('='));
        EXPECT_TRUE(Library("plus/d01.rgf").find(name, ResourceKind::Picture).has_value()) << name;
        EXPECT_GT(line.size(), name.size() + 1) << "a display name follows " << name;
    }
}

}  // namespace
}  // namespace cardvale
