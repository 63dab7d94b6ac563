#include "rules/preview_layouts.h"

#include "rules/catalogue_io.h"
#include "rules/scramble.h"
#include "util/text.h"

namespace cardvale {
namespace {

constexpr std::size_t kIdWidth = 4;
constexpr std::size_t kGroupWidth = 9;

int Number(std::string_view digits) {
    return static_cast<int>(ParseInt(digits, -1));
}

}  // namespace

std::optional<std::vector<PreviewCard>> ParsePreviewLine(std::string_view line) {
    if (line.size() < kIdWidth || !IsAllDigits(line)) return std::nullopt;
    const std::string_view groups = line.substr(kIdWidth);
    if (groups.size() % kGroupWidth != 0) return std::nullopt;
    std::vector<PreviewCard> cards;
    cards.reserve(groups.size() / kGroupWidth);
    for (std::size_t at = 0; at < groups.size(); at += kGroupWidth) {
        cards.push_back({Number(groups.substr(at, 3)), Number(groups.substr(at + 3, 3)),
                         Number(groups.substr(at + 6, 3))});
    }
    return cards;
}

PreviewLayouts PreviewLayouts::Load(const std::filesystem::path& file, std::string* error) {
    const auto contents = catalogue_io::ReadFileBytes(file);
    if (!contents) {
        if (error) *error = "Cannot open file " + file.string();
        return {};
    }
    return FromText(*contents);
}

PreviewLayouts PreviewLayouts::FromText(std::string_view contents) {
    PreviewLayouts layouts;
    for (const std::string& stored : catalogue_io::SplitLines(contents)) {
        const std::string line = UnscrambleRulesText(stored);
        const auto cards = ParsePreviewLine(line);
        if (!cards) continue;
        // The first usable line of a variant counts, as a search from the top would find it.
        layouts.layouts_.try_emplace(Number(std::string_view(line).substr(0, kIdWidth)),
                                     std::move(*cards));
    }
    return layouts;
}

const std::vector<PreviewCard>* PreviewLayouts::find(int gameId) const {
    const auto it = layouts_.find(gameId);
    return it == layouts_.end() ? nullptr : &it->second;
}

}  // namespace cardvale
