#include "rules/rule_sentence.h"

namespace cardvale {

std::string DirectionWord(int direction) {
    switch (direction) {
        case 0: return "down";
        case 1: return "up";
        case 2: return "up or down";
        default: return "";
    }
}

std::string RankWord(int rank) {
    switch (rank) {
        case -1: return "any card";
        case 1: return "Ace";
        case 11: return "Jack";
        case 12: return "Queen";
        case 13: return "King";
        default: return rank >= 2 && rank <= 10 ? std::to_string(rank) : "";
    }
}

std::string RuleSentence(int method, int direction, int override) {
    const int m = override != -1 ? override : method;
    const std::string word = DirectionWord(direction);
    // Examples per direction: up, down, up or down.
    struct Row {
        const char* text;
        const char* examples[3];
    };
    static const Row kRows[] = {
        {" in suit",
         {"(ex. 2 [h] on Ace [h])", "(ex. 10 [s] on Jack [s])", "(ex. 10 [d] on 9 [d] or on Jack [d])"}},
        {" by the same color",
         {"(ex. 2 [h] on Ace [h][d])", "(ex. 10 [h] on Jack [h][d])",
          "(ex. 10 [d] on 9 [d][h] or on Jack [d][h])"}},
        {" regardless of suit",
         {"(ex. 2 [h] on Ace [h][c][d][s])", "(ex. 10 [d] on Jack [h][c][d][s])",
          "(ex. 10 [c] on any 9 or on any Jack)"}},
        {" in alternating colors",
         {"(ex. 2 [s] on Ace [h][d])", "(ex. 10 [d] on Jack [c][s])",
          "(ex. 10 [h] on 9 [c][s] or on Jack [c][s])"}},
    };
    if (m == 4) return "The top card is available for play to the foundations ";
    if (m < 0 || m > 3) return "";
    const int column = direction == 1 ? 0 : direction == 0 ? 1 : direction == 2 ? 2 : -1;
    const std::string example = column >= 0 ? kRows[m].examples[column] : "";
    return "Build " + word + kRows[m].text + " " + example;
}

}  // namespace cardvale
