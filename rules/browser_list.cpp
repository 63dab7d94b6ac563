#include "rules/browser_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "rules/catalogue_io.h"
#include "rules/custom_games.h"
#include "rules/rule_params.h"
#include "util/text.h"

namespace cardvale {
namespace {

constexpr std::array<TypeGroup, 26> kTypeGroups = {{
    {"Adding games type", -202080, 15, "TREE5_ADDITION_TYPE"},
    {"Baker's Dozen type", -202005, 12, "TREE5_BAKERSDOZEN_TYPE"},
    {"Beleaguered Castle type", -202100, 17, "TREE5_BELEAGUEREDCASTLE_TYPE"},
    {"Canfield type", -202010, 2, "TREE5_CANFIELD_TYPE"},
    {"Faerie Queen type", -202180, 25, "TREE5_FAERIEQUEEN_TYPE"},
    {"Fan games type", -202015, 11, "TREE5_FAN_TYPE"},
    {"Flower Garden type", -202190, 26, "TREE5_FLOWERGARDEN_TYPE"},
    {"Forty Thieves type", -202020, 3, "TREE5_FORTYTHIEVES_TYPE"},
    {"Four Seasons type", -202170, 24, "TREE5_FOURSEASONS_TYPE"},
    {"FreeCell type", -202025, 4, "TREE5_FREECELL_TYPE"},
    {"Klondike type", -202030, 5, "TREE5_KLONDIKE_TYPE"},
    {"Mathematical games", -202130, 20, "TREE5_MATHEMATICAL_TYPE"},
    {"Memory games type", -202090, 16, "TREE5_MEMORY_TYPE"},
    {"Non-Builders games", -202150, 22, "TREE5_NONBUILDERS_TYPE"},
    {"Pairing games type", -202035, 6, "TREE5_PAIRING_TYPE"},
    {"Puzzle games type", -202070, 14, "TREE5_PUZZLE_TYPE"},
    {"Queen of Italy type", -202110, 18, "TREE5_QUEENOFITALY_TYPE"},
    {"Row games type", -202040, 13, "TREE5_ROW_TYPE"},
    {"Simple games type", -202045, 7, "TREE5_SIMPLEGAMES_TYPE"},
    {"Sir Tommy type", -202140, 21, "TREE5_SIRTOMMY_TYPE"},
    {"Sly Fox type", -202200, 27, "TREE5_SLYFOX_TYPE"},
    {"Spider type", -202050, 8, "TREE5_SPIDER_TYPE"},
    {"Yukon type", -202120, 19, "TREE5_YUKON_TYPE"},
    {"One-Deck games type", -202055, 9, "TREE5_1DECK_TYPE"},
    {"Two-Deck games type", -202060, 10, "TREE5_2DECK_TYPE"},
    {"Stripped Deck games type", -202160, 23, "TREE5_STRIPPEDDECK_TYPE"},
}};

constexpr std::array<FeatureLevel, 3> kTimeLevels = {{
    {"Long", -203030, "PROG_TIME_LONG"},
    {"Medium", -203020, "PROG_TIME_MEDIUM"},
    {"Quick", -203010, "PROG_TIME_QUICK"},
}};
constexpr std::array<FeatureLevel, 3> kDifficultyLevels = {{
    {"Easy", -204010, "PROG_DIFF_EASY"},
    {"Medium", -204020, "PROG_DIFF_MEDIUM"},
    {"Hard", -204030, "PROG_DIFF_HARD"},
}};
constexpr std::array<FeatureLevel, 5> kSkillLevels = {{
    {"Difficult", -205010, "PROG_SKILL_DIFFICULT"},
    {"Mostly skill", -205020, "PROG_SKILL_MOSTLYSKILL"},
    {"Moderate", -205030, "PROG_SKILL_MODERATE"},
    {"Mostly chance", -205040, "PROG_SKILL_MOSTLYCHANCE"},
    {"Chance only", -205050, "PROG_SKILL_CHANCEONLY"},
}};
constexpr std::array<FeatureLevel, 5> kChanceLevels = {{
    {"Very high", -206050, "PROG_CHAN_VERYHIGH"},
    {"High", -206040, "PROG_CHAN_HIGH"},
    {"Medium", -206030, "PROG_CHAN_MEDIUM"},
    {"Low", -206020, "PROG_CHAN_LOW"},
    {"Very low", -206010, "PROG_CHAN_VERYLOW"},
}};

const std::array<FeatureGroup, 4> kFeatureGroups = {{
    {Feature::GameTime, "by Game Time", browser_group::kGameTime, param::GameTime, kTimeLevels},
    {Feature::Difficulty, "by Difficulty Level", browser_group::kDifficulty, param::Difficulty,
     kDifficultyLevels},
    {Feature::Skill, "by Skill or Chance", browser_group::kSkill, param::SkillOrChance,
     kSkillLevels},
    {Feature::Chance, "by Chance of Winning", browser_group::kChance, param::ChanceOfWinning,
     kChanceLevels},
}};

constexpr std::string_view kDisabledBar = "PROG_DISABLED";
constexpr std::string_view kCustomizedText = "Customized game";

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) < lower(y);
    });
}

std::string_view Field(std::string_view line, std::size_t position, std::size_t length) {
    if (position - 1 >= line.size()) return {};
    return line.substr(position - 1, length);
}

// The feature group and level a feature-level code names; nothing for other codes.
std::optional<std::pair<const FeatureGroup*, int>> FeatureLevelByCode(int code) {
    for (const FeatureGroup& group : kFeatureGroups)
        for (std::size_t v = 0; v < group.levels.size(); ++v)
            if (group.levels[v].code == code) return std::pair{&group, static_cast<int>(v)};
    return std::nullopt;
}

// "#0.#": one decimal at most, none when it is 0.
std::string FormatPercent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

const FeatureLevel* LevelOf(const FeatureGroup& group, int value) {
    if (value < 0 || value >= static_cast<int>(group.levels.size())) return nullptr;
    return &group.levels[static_cast<std::size_t>(value)];
}

}  // namespace

std::vector<BrowserEntry> MakeBrowserList(const Catalogue& catalogue) {
    std::vector<BrowserEntry> list;
    list.reserve(catalogue.variantList.size());
    for (std::size_t i = 0; i < catalogue.variantList.size(); ++i) {
        const std::string& line = catalogue.variantList[i];
        BrowserEntry entry;
        entry.type = static_cast<int>(ParseInt(Trim(Field(line, 1, 3)), -1));
        entry.id = i < catalogue.ids.size() ? catalogue.ids[i] : -1;
        entry.needsWideScreen = Field(line, 9, 1) == "1";
        entry.isNew = Field(line, 10, 1) == "1";
        entry.name = TrimTrailing(Field(line, 11, 50));
        list.push_back(std::move(entry));
    }
    std::stable_sort(list.begin(), list.end(), [](const BrowserEntry& a, const BrowserEntry& b) {
        return LessNoCase(a.name, b.name);
    });
    return list;
}

const BrowserEntry* FindBrowserEntry(const std::vector<BrowserEntry>& list, int id) {
    for (const BrowserEntry& entry : list)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::span<const TypeGroup> TypeGroups() {
    return kTypeGroups;
}

const TypeGroup* TypeGroupOf(int type) {
    for (const TypeGroup& group : kTypeGroups)
        if (group.type == type) return &group;
    return nullptr;
}

const TypeGroup* TypeGroupByCode(int code) {
    for (const TypeGroup& group : kTypeGroups)
        if (group.code == code) return &group;
    return nullptr;
}

std::string TypeIconName(int type) {
    if (type == kCustomGameType) return std::string(kCustomizedIcon);
    const TypeGroup* group = TypeGroupOf(type);
    return group ? std::string(group->icon) : std::string();
}

std::span<const FeatureGroup> FeatureGroups() {
    return kFeatureGroups;
}

const FeatureGroup& FeatureGroupOf(Feature feature) {
    return kFeatureGroups[static_cast<std::size_t>(feature)];
}

int FeatureValue(const Catalogue& catalogue, int id, Feature feature) {
    const int index = ListIndexById(catalogue, id);
    if (index < 0) return -1;
    const int row = FeatureGroupOf(feature).row;
    return catalogue
        .values[static_cast<std::size_t>(index) * kRuleParamCount + static_cast<std::size_t>(row)];
}

std::vector<CustomListEntry> CustomGamesInFileOrder(const std::filesystem::path& dataDir) {
    std::vector<CustomListEntry> games;
    const auto file = FindCustomGamesFile(dataDir);
    if (!file) return games;
    const auto contents = catalogue_io::ReadFileBytes(*file);
    if (!contents) return games;
    const std::vector<std::string> lines = catalogue_io::SplitLines(*contents);
    for (std::size_t start = 1; start < lines.size(); start += kCustomRecordLines) {
        const std::string& first = lines[start];
        const long long id = ParseInt(Field(first, 1, 4), 0);
        if (id < kFirstCustomId || id > kLastCustomId) continue;
        games.push_back({static_cast<int>(id), TrimTrailing(Field(first, 5, 50))});
    }
    return games;
}

std::vector<int> SortedByName(const std::vector<BrowserEntry>& list, const std::vector<int>& ids) {
    std::vector<int> sorted;
    for (const BrowserEntry& entry : list)
        if (std::find(ids.begin(), ids.end(), entry.id) != ids.end()) sorted.push_back(entry.id);
    return sorted;
}

std::vector<int> GroupMembers(const Catalogue& catalogue, const std::vector<BrowserEntry>& list,
                              const std::filesystem::path& dataDir, int groupCode) {
    std::vector<int> ids;
    if (groupCode == browser_group::kCustomized) {
        for (const CustomListEntry& game : CustomGamesInFileOrder(dataDir)) ids.push_back(game.id);
    } else if (groupCode == browser_group::kOriginal) {
        ids = SortedByName(list, catalogue.original);
    } else if (groupCode == browser_group::kChildren) {
        ids = SortedByName(list, catalogue.children);
    } else if (groupCode == browser_group::kNew) {
        for (const BrowserEntry& entry : list)
            if (entry.isNew) ids.push_back(entry.id);
    } else if (const TypeGroup* type = TypeGroupByCode(groupCode)) {
        for (const BrowserEntry& entry : list)
            if (entry.type == type->type) ids.push_back(entry.id);
    } else if (const auto level = FeatureLevelByCode(groupCode)) {
        for (const BrowserEntry& entry : list)
            if (FeatureValue(catalogue, entry.id, level->first->feature) == level->second)
                ids.push_back(entry.id);
    }
    return ids;
}

std::vector<SubGroup> SubGroups(int groupCode) {
    std::vector<SubGroup> groups;
    if (groupCode == browser_group::kGameType) {
        for (const TypeGroup& type : kTypeGroups)
            groups.push_back({type.code, std::string(type.text)});
    } else if (groupCode == browser_group::kOther) {
        groups.push_back({browser_group::kOriginal, std::string(kOriginalGroupText)});
        groups.push_back({browser_group::kChildren, std::string(kChildrenGroupText)});
    } else {
        for (const FeatureGroup& feature : kFeatureGroups) {
            if (feature.code != groupCode) continue;
            for (const FeatureLevel& level : feature.levels)
                groups.push_back({level.code, std::string(level.text)});
        }
    }
    return groups;
}

int ParentGroup(int groupCode) {
    if (TypeGroupByCode(groupCode)) return browser_group::kGameType;
    if (groupCode == browser_group::kOriginal || groupCode == browser_group::kChildren)
        return browser_group::kOther;
    if (const auto level = FeatureLevelByCode(groupCode)) return level->first->code;
    return 0;
}

std::string RedealsText(int passes) {
    if (passes < 0) return "Unlimited";
    return std::to_string(passes == 0 ? 0 : passes - 1);
}

PreviewFacts PreviewFactsOf(const Catalogue& catalogue, const std::filesystem::path& dataDir,
                            int id) {
    PreviewFacts facts;
    facts.customized = id >= kFirstCustomId;
    // A customized variant shows the decks of the variant it was derived from and its own redeals.
    int baseId = id;
    if (facts.customized) {
        const auto record = CustomRecord(dataDir, id);
        if (!record) return facts;
        baseId = record->baseId;
    }
    if (ListIndexById(catalogue, baseId) < 0) return facts;
    RuleRecord rules;
    if (!LoadRuleRecord(catalogue, dataDir, id, rules)) return facts;
    facts.known = true;
    facts.name = NameById(catalogue, dataDir, id);
    facts.pictureId = baseId;
    facts.decks = rules.at(param::DeckCards) / 52;
    facts.redeals = RedealsText(rules.at(param::StockPasses));
    if (facts.customized) {
        for (std::string* text : {&facts.gameTime, &facts.difficulty, &facts.skill, &facts.chance})
            *text = kCustomizedText;
        for (std::string* bar :
             {&facts.gameTimeBar, &facts.difficultyBar, &facts.skillBar, &facts.chanceBar})
            *bar = kDisabledBar;
        return facts;
    }
    const std::array<std::pair<std::string*, std::string*>, 4> texts = {{
        {&facts.gameTime, &facts.gameTimeBar},
        {&facts.difficulty, &facts.difficultyBar},
        {&facts.skill, &facts.skillBar},
        {&facts.chance, &facts.chanceBar},
    }};
    for (std::size_t f = 0; f < kFeatureGroups.size(); ++f) {
        const FeatureGroup& group = kFeatureGroups[f];
        if (const FeatureLevel* level = LevelOf(group, rules.at(group.row))) {
            *texts[f].first = level->text;
            *texts[f].second = level->bar;
        }
    }
    const int wins = rules.at(param::TypicalWins);
    const int deals = rules.at(param::TypicalDeals);
    if (deals != 0) {
        facts.chance += " (" + std::to_string(wins) + " in " + std::to_string(deals) + "  -  " +
                        FormatPercent(100.0 * wins / deals) + "%)";
    }
    return facts;
}

std::string ScreenCheckMessage(const BrowserEntry& entry, int screenWidth) {
    if (!entry.needsWideScreen || screenWidth > 649) return {};
    return "Your video card's display is 640x480 pixels.\rYou can't play: " + entry.name +
           "\rPlease set your screen resolution to 800x600 pixels or higher.";
}

}  // namespace cardvale
