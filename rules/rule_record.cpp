#include "rules/rule_record.h"

namespace cardvale {

void RuleRecord::saveDealParams() {
    for (int i = 0; i < 16; ++i) dealCopy_[i] = values_[param::FoundationBase + i];
    for (int i = 0; i < 40; ++i) dealCopy_[16 + i] = values_[param::TableauEmpty + i];
}

void RuleRecord::restoreDealParams() {
    for (int i = 0; i < 16; ++i) values_[param::FoundationBase + i] = dealCopy_[i];
    for (int i = 0; i < 40; ++i) values_[param::TableauEmpty + i] = dealCopy_[16 + i];
}

}  // namespace cardvale
