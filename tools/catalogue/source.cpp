#include "tools/catalogue/source.h"

#include <algorithm>
#include <climits>
#include <set>
#include <sstream>

#include "rules/rule_params.h"
#include "util/text.h"

namespace cardvale::catalogue {
namespace {

const std::set<std::string> kVariantFields = {"id",       "type",     "from",
                                              "hidden",   "wide",     "new",
                                              "selected", "original", "children"};

struct Symbol {
    const char* word;
    int value;
};

// Words a source may write in place of a number, by the kind of parameter.
constexpr Symbol kDirections[] = {{"down", 0}, {"up", 1}, {"both", 2}, {"up_or_down", 2}};
constexpr Symbol kMethods[] = {{"in_suit", 0},    {"same_colour", 1}, {"any_suit", 2},
                               {"alternate", 3},  {"none", 4},        {"closed", 6},
                               {"any_but_own", 21}, {"complete_run", 200}};
constexpr Symbol kRanks[] = {{"ace", 1},  {"jack", 11}, {"queen", 12},
                             {"king", 13}, {"any", -1},  {"nothing", 0}};
constexpr Symbol kEmpty[] = {{"below_base", 91}};
constexpr Symbol kSwitches[] = {{"no", 0}, {"yes", 1}};
constexpr Symbol kPasses[] = {{"unlimited", -1}};

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

template <std::size_t N>
std::optional<int> Lookup(const std::string& word, const Symbol (&table)[N]) {
    for (const Symbol& s : table)
        if (word == s.word) return s.value;
    return std::nullopt;
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

SourceError Error(const SourcePlace& place, const std::string& field, const std::string& message) {
    return SourceError{place, field, message};
}

}  // namespace

std::string SourceError::text() const {
    return place.text() + ": " + (field.empty() ? "" : field + ": ") + message;
}

std::optional<int> ValueOf(const std::string& paramName, const std::string& text) {
    const std::string word = Lower(text);
    const long long number = ParseInt(word, LLONG_MIN);
    if (number != LLONG_MIN) {
        if (number < SHRT_MIN || number > SHRT_MAX) return std::nullopt;
        return static_cast<int>(number);
    }
    if (auto v = Lookup(word, kSwitches)) return v;
    if (EndsWith(paramName, "_direction")) return Lookup(word, kDirections);
    if (EndsWith(paramName, "_method")) return Lookup(word, kMethods);
    if (paramName == "tableau_empty") {
        if (auto v = Lookup(word, kEmpty)) return v;
        return Lookup(word, kRanks);
    }
    if (paramName == "foundation_base") return Lookup(word, kRanks);
    if (paramName == "stock_passes") return Lookup(word, kPasses);
    return std::nullopt;
}

std::vector<VariantSource> ParseSource(const std::string& fileName, const std::string& text,
                                       std::vector<SourceError>& errors) {
    std::vector<VariantSource> variants;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // The text value the last line belongs to, for continuation lines.
    std::string* continued = nullptr;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const SourcePlace place{fileName, lineNumber};
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') {
            continued = nullptr;
            continue;
        }
        // Step 1. An indented line continues the text above it.
        if ((line[0] == ' ' || line[0] == '\t') && continued != nullptr) {
            *continued += " " + trimmed;
            continue;
        }
        continued = nullptr;
        // Step 2. A header starts a variant.
        if (trimmed.front() == '[') {
            if (trimmed.back() != ']' || trimmed.size() < 3) {
                errors.push_back(Error(place, "", "a header is written [Name]"));
                continue;
            }
            VariantSource v;
            v.name = Trim(trimmed.substr(1, trimmed.size() - 2));
            v.place = place;
            variants.push_back(std::move(v));
            continue;
        }
        const auto equals = trimmed.find('=');
        if (equals == std::string::npos) {
            errors.push_back(Error(place, "", "expected key = value"));
            continue;
        }
        if (variants.empty()) {
            errors.push_back(Error(place, "", "a value before the first [Name] header"));
            continue;
        }
        VariantSource& v = variants.back();
        const std::string key = Lower(Trim(trimmed.substr(0, equals)));
        const std::string value = Trim(trimmed.substr(equals + 1));
        if (v.fieldPlaces.count(key)) {
            errors.push_back(Error(place, key, "written twice in [" + v.name + "]"));
            continue;
        }
        v.fieldPlaces[key] = place;
        // Step 3. Texts, the variant's own fields, then rule parameters.
        if (key.rfind("text.", 0) == 0 || key.rfind("rules.", 0) == 0) {
            v.texts[key] = value;
            continued = &v.texts[key];
        } else if (kVariantFields.count(key)) {
            if (key == "from") {
                v.from = value;
                continue;
            }
            const auto number = ValueOf(key, value);
            if (!number) {
                errors.push_back(Error(place, key, "'" + value + "' is not a number"));
                continue;
            }
            if (key == "id") v.id = *number;
            if (key == "type") v.type = *number;
            if (key == "hidden") v.hidden = *number != 0;
            if (key == "wide") v.wide = *number != 0;
            if (key == "new") v.isNew = *number != 0;
            if (key == "selected") v.selected = *number != 0;
            if (key == "original") v.original = *number != 0;
            if (key == "children") v.children = *number != 0;
        } else {
            const std::string base = key.substr(0, key.find('.'));
            if (!ParamByName(base)) {
                errors.push_back(Error(place, key, "unknown name"));
                continue;
            }
            v.assignments[key] = Assignment{key, SplitWords(value), place};
        }
    }
    return variants;
}

}  // namespace cardvale::catalogue
