#include "tools/resources/library_contents.h"

#include <QString>
#include <map>

#include "table/card_sizes.h"
#include "tools/resources/backgrounds.h"
#include "tools/resources/card_backs.h"
#include "tools/resources/card_faces.h"
#include "tools/resources/painting.h"
#include "tools/resources/sounds.h"
#include "tools/resources/table_pictures.h"
#include "tools/resources/window_pictures.h"

namespace cardvale::resources {
namespace {

// The line end of the name maps, as the program's other text files have it.
constexpr const char* kLineEnd = "\r\n";

ResourceEntry Picture(const QString& name, const QImage& image, QColor key = Qt::white) {
    return {name.toStdString(), ResourceKind::Picture, PngBytes(image, key)};
}

QString Three(int number) {
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// The pictures that exist at one card size: marks, shadow and border strips, joker, back 011.
void AddSizePictures(std::vector<ResourceEntry>& out, const CardSize& size) {
    const QString s(QLatin1Char(size.letter));
    for (const QString& suffix : MarkSuffixes())
        out.push_back(Picture("W" + s + suffix, DrawMark(suffix, size.width, size.height)));
    for (int strip : {1, 2}) {
        out.push_back(Picture(QStringLiteral("SHADOW_%1%2").arg(s).arg(strip),
                              DrawShadow(strip, size.width, size.height)));
        out.push_back(Picture(QStringLiteral("3D_BORDER_%1%2").arg(s).arg(strip),
                              DrawBorder(strip, size.width, size.height), QColor(0, 0, 255)));
    }
    out.push_back(Picture("JOKER_" + s, DrawJoker(DefaultStyle(), size.width, size.height)));
    out.push_back(Picture("D" + s + "011", DrawBack(11, size.width, size.height)));
}

std::vector<ResourceEntry> MainLibrary() {
    std::vector<ResourceEntry> out;
    // Step 1. Card faces of the built-in sets, drawn at every size.
    for (const CardStyle* style : {&DefaultStyle(), &ClassicStyle(), &SixteenColourStyle()}) {
        for (const CardSize& size : kCardSizes) {
            for (Suit suit : kSuits) {
                out.push_back(Picture(QStringLiteral("C%1%2%3")
                                          .arg(QLatin1Char(size.letter))
                                          .arg(QString::fromStdString(style->code))
                                          .arg(QLatin1Char(SuitLetter(suit))),
                                      SuitSheet(*style, suit, size.width, size.height)));
            }
        }
    }
    // Step 2. Everything that comes in each card size; size X lives in the add-on file.
    for (const CardSize& size : kCardSizes)
        if (size.letter != 'X') AddSizePictures(out, size);
    // Step 3. The other decks exist at size B only.
    const CardSize b = *CardSizeByLetter('B');
    for (const DeckInfo& deck : BuiltInDecks())
        if (deck.number != 11)
            out.push_back(
                Picture("DB" + Three(deck.number), DrawBack(deck.number, b.width, b.height)));
    // Step 4. Backgrounds, window pictures, pointers and sounds.
    for (const BackgroundInfo& bg : BuiltInBackgrounds())
        out.push_back(Picture("B" + Three(bg.number), DrawBackground(bg)));
    for (const NamedPicture& p : WindowPictures()) out.push_back(Picture(p.name, p.picture, p.key));
    for (const NamedPicture& c : Cursors()) {
        const std::vector<std::uint8_t> png = PngBytes(c.picture, c.key);
        out.push_back({c.name.toStdString(), ResourceKind::Cursor,
                       JoinCursor(c.hotSpot.x(), c.hotSpot.y(), png)});
    }
    for (NamedSound& s : Sounds()) out.push_back({s.name, ResourceKind::Wave, std::move(s.wave)});
    return out;
}

struct AddOnSet {
    const char* name;
    const CardStyle& style;
    char size;
    const char* group;
    const char* display;
};

std::vector<AddOnSet> AddOnSets() {
    return {
        {"B_CLASSIC_EXTRA_LARGE_1", ClassicStyle(), 'X', "Extra large size", "Classic extra large"},
        {"B_FOUR_COLOR_LARGE_1", FourColourStyle(), 'S', "Large size", "Four colors large"},
        {"B_TRADITIONAL_ENGLISH_1", TraditionalStyle(), 'B', "Normal size",
         "Traditional English Playing Cards"},
        {"B_CHILDREN_1", ChildrenStyle(), 'B', "Normal size", "Children's Card Set"},
        {"B_FOUR_COLOR_1", FourColourStyle(), 'B', "Normal size", "Four colors"},
        {"B_SMALL_16_COLORS_1", SixteenColourStyle(), 'N', "Small size", "Small (16 colors)"},
    };
}

QString DeckResourceName(const DeckInfo& deck) {
    return "D_" + deck.display.toUpper().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Groups in order of first appearance, each with its "name=display" lines.
std::string MapText(const std::vector<std::pair<std::string, std::string>>& groupAndLine) {
    std::vector<std::string> order;
    std::map<std::string, std::string> lines;
    for (const auto& [group, line] : groupAndLine) {
        if (!lines.count(group)) order.push_back(group);
        lines[group] += line + kLineEnd;
    }
    std::string text;
    for (const std::string& group : order) text += "[" + group + "]" + kLineEnd + lines[group];
    return text;
}

}  // namespace

std::vector<LibraryFile> LibraryFiles() {
    std::vector<LibraryFile> files;
    files.push_back({"SOL.RGF", MainLibrary()});
    std::vector<ResourceEntry> soladd;
    AddSizePictures(soladd, *CardSizeByLetter('X'));
    files.push_back({"plus/soladd.rgf", std::move(soladd)});

    std::vector<ResourceEntry> sets;
    for (const AddOnSet& set : AddOnSets()) {
        const CardSize size = *CardSizeByLetter(set.size);
        sets.push_back(Picture(set.name, FullSetSheet(set.style, size.width, size.height)));
    }
    files.push_back({"plus/c01.rgf", std::move(sets)});

    std::vector<ResourceEntry> decks;
    const CardSize x = *CardSizeByLetter('X');
    for (const DeckInfo& deck : AddOnDecks())
        decks.push_back(Picture(DeckResourceName(deck), DrawBack(deck.number, x.width, x.height)));
    files.push_back({"plus/d01.rgf", std::move(decks)});

    std::vector<ResourceEntry> backgrounds;
    for (const BackgroundInfo& bg : AddOnBackgrounds())
        backgrounds.push_back(
            {bg.name.toStdString(), ResourceKind::Jpeg, JpegBytes(DrawBackground(bg), 88)});
    files.push_back({"plus/b01.rgf", std::move(backgrounds)});
    return files;
}

std::vector<NameMap> NameMaps() {
    std::vector<std::pair<std::string, std::string>> cards, decks, backgrounds;
    for (const AddOnSet& set : AddOnSets())
        cards.push_back({set.group, std::string(set.name) + "=" + set.display});
    for (const DeckInfo& deck : AddOnDecks())
        decks.push_back({"Add-on decks",
                         DeckResourceName(deck).toStdString() + "=" + deck.display.toStdString()});
    for (const BackgroundInfo& bg : AddOnBackgrounds())
        backgrounds.push_back(
            {bg.group.toStdString(), bg.name.toStdString() + "=" + bg.display.toStdString()});
    return {{"plus/c01.dat", MapText(cards)},
            {"plus/d01.dat", MapText(decks)},
            {"plus/b01.dat", MapText(backgrounds)}};
}

}  // namespace cardvale::resources
