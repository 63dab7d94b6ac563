#include "rules/rules_text.h"

#include <algorithm>
#include <fstream>

#include "rules/catalogue_io.h"
#include "rules/scramble.h"
#include "util/text.h"

namespace cardvale {

namespace {

constexpr std::size_t kIdWidth = 4;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool ValidSuffix(std::string_view suffix) {
    if (suffix.size() != 4 || std::string_view("FTRSW").find(suffix[0]) == std::string_view::npos)
        return false;
    const bool pileNumber = IsDigit(suffix[1]) && IsDigit(suffix[2]) && IsDigit(suffix[3]);
    const bool label = suffix[1] == 'D' && IsDigit(suffix[2]) && IsDigit(suffix[3]);
    return pileNumber || label;
}

}  // namespace

void LoadRulesText(const std::filesystem::path& programDir, int id, MainGame& game) {
    game.rulesText.clear();
    if (id < 0 || id > 9999) return;
    const auto file = catalogue_io::FindFileNoCase(programDir, kRulesTextFile);
    if (!file) return;
    std::ifstream in(*file, std::ios::binary);
    const std::string prefix = ScrambleRulesText(ZeroPadInt(id, static_cast<int>(kIdWidth)));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool ours = line.compare(0, kIdWidth, prefix) == 0;
        if (ours) {
            game.rulesText.push_back(line);
        } else if (!game.rulesText.empty()) {
            return;
        }
    }
}

std::string RulesText(const MainGame& game, std::string_view key) {
    const std::string wanted = ScrambleRulesText(key) + "=";
    for (const std::string& line : game.rulesText)
        if (line.compare(0, wanted.size(), wanted) == 0)
            return UnscrambleRulesText(std::string_view(line).substr(wanted.size()));
    return "";
}

std::string SolrWriter::add(int id, std::string_view suffix, std::string_view value) {
    if (id < 0 || id > 9999)
        return "A rules text id must be 0 to 9999, not " + std::to_string(id) + ".";
    const std::string key = ZeroPadInt(id, static_cast<int>(kIdWidth)) + std::string(suffix);
    if (!ValidSuffix(suffix)) return "The rules text key " + key + " is not a valid key.";
    for (char c : value)
        if (c < 32 || c > 126)
            return "The rules text " + key + " holds a character that is not printable ASCII.";
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return entry.key == key; });
    if (known) return "The rules text " + key + " is given twice.";
    entries_.push_back({id, key, std::string(value)});
    return "";
}

std::string SolrWriter::contents() const {
    std::vector<Entry> sorted = entries_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry& a, const Entry& b) { return a.id < b.id; });
    std::vector<std::string> lines;
    lines.reserve(sorted.size());
    for (const Entry& entry : sorted)
        lines.push_back(ScrambleRulesText(entry.key) + "=" + ScrambleRulesText(entry.value));
    return catalogue_io::JoinLines(lines);
}

std::string SolrWriter::save(const std::filesystem::path& file) const {
    return catalogue_io::ReplaceFile(file, contents());
}

}  // namespace cardvale
