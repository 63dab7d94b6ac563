#pragma once
// The rule record of the current variant: parameters 0..518, signed 16-bit, all 0 until a
// variant is loaded. Numbers come from rules/rule_params.h.

#include <array>
#include <cstdint>

#include "rules/rule_params.h"

namespace cardvale {

class RuleRecord {
public:
    // Numbers outside 0..518 read 0 and ignore writes.
    int at(int n) const { return n >= 0 && n < kRuleParamCount ? values_[n] : 0; }
    void set(int n, int value) {
        if (n >= 0 && n < kRuleParamCount) values_[n] = static_cast<std::int16_t>(value);
    }
    void clear() { values_.fill(0); }

    // The deal changes the foundation base ranks and resolves empty-pile code 91 of the
    // tableau; a copy taken right after loading puts them back before every deal.
    void saveDealParams();
    void restoreDealParams();

    bool operator==(const RuleRecord&) const = default;

private:
    static constexpr int kDealCopySize = 16 + 40;
    std::array<std::int16_t, kRuleParamCount> values_{};
    std::array<std::int16_t, kDealCopySize> dealCopy_{};
};

}  // namespace cardvale
