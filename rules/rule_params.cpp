#include "rules/rule_params.h"

#include <array>

namespace cardvale {
namespace {

#define CARDVALE_PARAM_ROW(name, first, count, text) ParamInfo{first, count, text},
constexpr std::array kParams{CARDVALE_RULE_PARAMS(CARDVALE_PARAM_ROW)};
#undef CARDVALE_PARAM_ROW

}  // namespace

std::span<const ParamInfo> ParamTable() { return kParams; }

std::optional<ParamInfo> ParamByName(std::string_view name) {
    for (const ParamInfo& info : kParams)
        if (info.name == name) return info;
    return std::nullopt;
}

std::optional<ParamInfo> ParamByNumber(int number) {
    for (const ParamInfo& info : kParams)
        if (number >= info.first && number < info.first + info.count) return info;
    return std::nullopt;
}

}  // namespace cardvale
