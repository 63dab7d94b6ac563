#include "rules/games_file.h"

#include "rules/catalogue_io.h"
#include "rules/scramble.h"
#include "util/text.h"

namespace cardvale {

namespace {

using namespace games_file;

std::string CheckVariant(const CatalogueVariant& variant, std::size_t position) {
    const std::string where =
        "Variant " + std::to_string(position) + " (\"" + variant.name + "\"): ";
    if (variant.type < 0 || variant.type > 999)
        return where + "the type must be 0 to 999, not " + std::to_string(variant.type) + ".";
    if (variant.id < 0 || variant.id > 999)
        return where + "the id must be 0 to 999, not " + std::to_string(variant.id) + ".";
    if (static_cast<int>(variant.name.size()) > kNameWidth)
        return where + "the name is longer than 50 characters.";
    for (char c : variant.name)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return where + "the name holds a control character.";
    return "";
}

std::string VariantLine(const CatalogueVariant& variant) {
    const std::string plain = ZeroPadInt(variant.type, 3) + " " + ZeroPadInt(variant.id, 3) +
                              (variant.hidden ? kHiddenMark : '0') + (variant.wide ? '1' : '0') +
                              (variant.isNew ? '1' : ' ') + PadToWidth(variant.name, kNameWidth);
    return ScrambleCatalogueText(plain);
}

std::string RuleLine(int n, const std::vector<const RuleRecord*>& columns) {
    std::string values = Blanks(kFirstValue - kPlainPrefix - 1);
    values.reserve(values.size() + columns.size() * kValueStep);
    for (const RuleRecord* rules : columns) {
        values += PadToWidth(std::to_string(rules->at(n)), kValueWidth);
        values += ' ';
    }
    return ZeroPadInt(n, 4) + " " + ScrambleCatalogueText(values);
}

void AddIdSection(std::vector<std::string>& lines, std::string_view header,
                  const std::vector<int>& ids) {
    lines.emplace_back(header);
    for (int id : ids) lines.push_back(ScrambleCatalogueText(std::to_string(id)));
}

}  // namespace

GamesFileText WriteGamesFile(const CatalogueSource& source) {
    GamesFileText result;
    std::vector<std::string> lines;
    std::vector<const RuleRecord*> columns;
    lines.emplace_back(kVariants);
    for (std::size_t i = 0; i < source.variants.size(); ++i) {
        const CatalogueVariant& variant = source.variants[i];
        result.error = CheckVariant(variant, i);
        if (!result.error.empty()) return result;
        lines.push_back(VariantLine(variant));
        if (!variant.hidden) columns.push_back(&variant.rules);
    }
    lines.emplace_back(kRules);
    for (int n = 1; n <= kRuleLines; ++n) lines.push_back(RuleLine(n, columns));
    AddIdSection(lines, kSelected, source.selected);
    AddIdSection(lines, kOriginal, source.original);
    AddIdSection(lines, kChildren, source.children);
    result.contents = catalogue_io::JoinLines(lines);
    return result;
}

std::string SaveGamesFile(const CatalogueSource& source, const std::filesystem::path& file) {
    const GamesFileText text = WriteGamesFile(source);
    if (!text.ok()) return text.error;
    return catalogue_io::ReplaceFile(file, text.contents);
}

}  // namespace cardvale
