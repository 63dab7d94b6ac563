#pragma once
// What the game browser and the fast search show of the catalogue: the variants sorted by name,
// the groups of the type-and-feature tree with the codes their nodes carry, the members of each
// group, the type icons, and the texts of a variant's preview. Nothing here draws; the windows
// ask these lists what to show.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/catalogue.h"

namespace cardvale {

struct BrowserEntry {
    std::string name;  // without trailing blanks
    int type = 0;
    int id = 0;
    // Marked "1" in the catalogue: new in this version.
    bool isNew = false;
    // Marked "1" in the catalogue: needs a screen at least 650 pixels wide.
    bool needsWideScreen = false;
};

// Every variant of the catalogue, sorted by name without regard to case.
std::vector<BrowserEntry> MakeBrowserList(const Catalogue& catalogue);
// The entry of a built-in variant; nothing for customized or unknown ids.
const BrowserEntry* FindBrowserEntry(const std::vector<BrowserEntry>& list, int id);

// Numbers carried by the tree nodes that are neither variants nor groups.
namespace browser_node {
inline constexpr int kPlaceholder = -1;     // a group whose children are not built yet
inline constexpr int kAddFavorite = -2;     // "(Double click to add a game)"
inline constexpr int kHowToCustomize = -3;  // "(How to customize a game)"
inline constexpr int kFolder = -11;         // a favourites folder
}  // namespace browser_node

// Codes of the groups of the type-and-feature tree.
namespace browser_group {
inline constexpr int kCustomized = -2070;
inline constexpr int kGameType = -2020;
inline constexpr int kGameTime = -2030;
inline constexpr int kDifficulty = -2040;
inline constexpr int kSkill = -2050;
inline constexpr int kChance = -2060;
inline constexpr int kOther = -2090;
inline constexpr int kOriginal = -209010;
inline constexpr int kChildren = -209020;
inline constexpr int kNew = -2080;
// The group shown when the groups view opens with nothing chosen, and the variant chosen in it.
inline constexpr int kSpiderType = -202050;
inline constexpr int kSpiderId = 18;
// What the settings hold when no group was remembered.
inline constexpr int kNoGroup = -30;
}  // namespace browser_group

inline constexpr std::string_view kCustomizedGroupText = "Customized games";
inline constexpr std::string_view kGameTypeGroupText = "Game Type";
inline constexpr std::string_view kFeaturesGroupText = "Games by Features";
inline constexpr std::string_view kOtherGroupText = "Other Groups";
inline constexpr std::string_view kOriginalGroupText = "Original games";
inline constexpr std::string_view kChildrenGroupText = "Games for Children";
inline constexpr std::string_view kNewGroupText = "New games";
inline constexpr std::string_view kNewGroupSuffix = " (vers.14.0)";
inline constexpr std::string_view kAddFavoriteText = "(Double click to add a game)";
inline constexpr std::string_view kHowToCustomizeText = "(How to customize a game)";
inline constexpr std::string_view kCustomizedIcon = "TREE5_CUSTOMIZED_GAMES";
inline constexpr std::string_view kHowToCustomizeMessage =
    "To customize a game:\rselect the game you want to customize,\rthen choose the \"Customize "
    "rules\" option from the Tools menu (or press Ctrl+R).";

struct TypeGroup {
    std::string_view text;
    int code;
    int type;
    std::string_view icon;
};

// The 26 type groups in the order the tree shows them.
std::span<const TypeGroup> TypeGroups();
// Nothing for a type no group has.
const TypeGroup* TypeGroupOf(int type);
const TypeGroup* TypeGroupByCode(int code);
// "TREE5_..._TYPE" of the type, the customized icon for customized variants, empty otherwise.
std::string TypeIconName(int type);

enum class Feature { GameTime, Difficulty, Skill, Chance };

struct FeatureLevel {
    std::string_view text;
    int code;
    // The small bar picture of the preview.
    std::string_view bar;
};

struct FeatureGroup {
    Feature feature;
    std::string_view text;  // "by Game Time"
    int code;
    // The rule parameter (row of the rule matrix) that holds the feature.
    int row;
    // Indexed by the parameter's value.
    std::span<const FeatureLevel> levels;
};

std::span<const FeatureGroup> FeatureGroups();
const FeatureGroup& FeatureGroupOf(Feature feature);
// The feature's value for a built-in variant; -1 when unknown.
int FeatureValue(const Catalogue& catalogue, int id, Feature feature);

// The customized variants in the order of their file: ids and names.
struct CustomListEntry {
    int id;
    std::string name;
};
std::vector<CustomListEntry> CustomGamesInFileOrder(const std::filesystem::path& dataDir);

// The variants of a group that lists variants (a type, a feature level, "Original games",
// "Games for Children", "New games", "Customized games"), in the order the tree shows them.
// Empty for any other code.
std::vector<int> GroupMembers(const Catalogue& catalogue, const std::vector<BrowserEntry>& list,
                              const std::filesystem::path& dataDir, int groupCode);
// The groups under a group of groups ("Game Type", "by Game Time", "Other Groups", ...): their
// codes and texts. Empty for a group that lists variants.
struct SubGroup {
    int code;
    std::string text;
};
std::vector<SubGroup> SubGroups(int groupCode);
// The group that holds a group of variants (the type groups are under "Game Type"); 0 for a
// top group.
int ParentGroup(int groupCode);

// The ids that the list holds, in the list's order (by name); unknown ids are dropped.
std::vector<int> SortedByName(const std::vector<BrowserEntry>& list, const std::vector<int>& ids);

// The texts of a variant's preview.
struct PreviewFacts {
    bool known = false;
    bool customized = false;
    std::string name;
    // The variant whose picture is shown: a customized variant shows the one it was derived
    // from.
    int pictureId = -1;
    int decks = 0;
    std::string gameTime, difficulty, skill, chance;
    // Bar pictures of the four features ("PROG_DISABLED" for a customized variant).
    std::string gameTimeBar, difficultyBar, skillBar, chanceBar;
    std::string redeals;
};
PreviewFacts PreviewFactsOf(const Catalogue& catalogue, const std::filesystem::path& dataDir,
                            int id);
// Stock passes (parameter 16) as the preview shows them: -1 "Unlimited", n > 0 gives n - 1.
std::string RedealsText(int passes);

// A variant marked for wide screens cannot be played on a screen below 650 pixels; the message
// then shown, or empty when it can be played.
std::string ScreenCheckMessage(const BrowserEntry& entry, int screenWidth);

}  // namespace cardvale
