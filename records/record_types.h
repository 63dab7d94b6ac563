#pragma once
// Small value types shared by every records file: the moment a game ended and what the
// records need to know of a variant. Callers pass the clock in, so that recording is
// reproducible.

#include <string>

namespace cardvale {

// A local date and time of day, as the records write them.
struct RecordTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "yyyymmdd".
std::string DateText(const RecordTime& time);
// Hours, minutes and seconds, two digits each, joined by the locale's time separator.
std::string TimeOfDayText(const RecordTime& time, char separator = ':');

// What the records take from the catalogue about one variant. A customized variant carries
// the maximum score and card count of the variant it was derived from.
struct VariantInfo {
    int id = -1;
    std::string name;
    // Catalogue row 52; -1 when the variant has no maximum score.
    int maxScore = -1;
    // Catalogue row 386.
    int cardCount = 52;
};

// The score that counts as the maximum of a variant: row 52, or four points a card without it.
inline int MaxScoreOf(const VariantInfo& variant) {
    return variant.maxScore != -1 ? variant.maxScore : 4 * variant.cardCount;
}

// Built-in variants are below 8000, customized ones 8000 to 9999.
inline bool IsBuiltInVariant(int gameId) {
    return gameId >= 0 && gameId < 8000;
}

}  // namespace cardvale
