#pragma once
// The protected values of Stat_uni.dat (single-game win and loss counters) and Stat_glo.dat
// (overall score), and the Stat_uni.dat operations. Stat_glo.dat itself is records/overall.h.
//
// A protected value is built from digits only and stored scrambled, so that a hand edit is
// noticed rather than believed:
//
// 1. Counter fields (16 characters): a 6-digit number spread over 10 characters, its three
//    digit pairs at positions 2-3, 5-6, 8-9 (FirstPairs) or 3-4, 6-7, 9-10 (SecondPairs),
//    random digits elsewhere; then a 6-digit check of the key text followed by those 10
//    characters. "GW-" and "GS-" use the first layout, "GL-" and "GT-" the second.
// 2. Total fields (24 characters): a 12-digit number, its digits at the even positions
//    (EvenDigits, T01) or the odd positions (OddDigits, T02), random digits between them.
//    The tag field T03 is "1400" and an 8-digit check of "1400" + the T01 field + the T02
//    field.
// 3. Check value of n digits: Horner's rule over the bytes of the text, base 131, modulo the
//    largest prime below 10^n (999983 or 99999989). Every change of one character changes
//    the check, because the modulus is a prime larger than any difference of two bytes.
// 4. Scrambling: each character's code plus the code of the key character at the same
//    position, kScrambleKey repeated as needed; reading subtracts. The key's characters lie
//    between '.' and 'E' (codes 46 to 69), so a digit becomes one of the characters '^' to
//    '~': never a blank (values are right-trimmed), an '=' or a bracket (a bracketed name
//    would pass for a section header).
// A missing entry reads as thirty scrambled '0' characters: the number 0 with no check.

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "util/file_helpers.h"
#include "util/message_sink.h"

namespace cardvale {

inline constexpr std::string_view kScrambleKey = "7C2?A5;0E9=4B<8@1D>6:3/.";

std::string ScrambleValue(std::string_view plain);
std::string UnscrambleValue(std::string_view stored);
// Thirty '0' characters scrambled: what a missing entry reads as.
std::string MissingProtectedValue(std::string_view prefix = "");

// The n-digit check of a text (n is 6 or 8).
long long CheckValue(std::string_view text, int digits);

enum class DigitLayout {
    FirstPairs,   // counter digits at 2-3, 5-6, 8-9
    SecondPairs,  // counter digits at 3-4, 6-7, 9-10
    EvenDigits,   // total digits at 2, 4, ..., 24
    OddDigits,    // total digits at 1, 3, ..., 23
};

struct ProtectedNumber {
    long long number = 0;
    long long check = 0;
    // True when the check matches, and also for the all-zero value of a missing entry.
    bool valid = false;
};

// The plain 16-character counter field of key (e.g. "GW-0001") for a number of 0 to 999999.
std::string BuildCounterField(std::string_view key, long long number, DigitLayout layout,
                              std::mt19937& random);
// Nothing when the number or check positions do not hold digits.
std::optional<ProtectedNumber> ReadCounterField(std::string_view key, std::string_view plain,
                                                DigitLayout layout);

// The plain 24-character total field of a number of 0 to 10^12 - 1.
std::string BuildTotalField(long long number, DigitLayout layout, std::mt19937& random);
// The number of a plain total field; nothing when its digit positions are not digits.
std::optional<long long> ReadTotalField(std::string_view plain, DigitLayout layout);
// The plain T03 field for two plain total fields.
std::string BuildTagField(std::string_view scoreField, std::string_view timeField);
// True when the T03 field's check matches the two total fields, or when the check and both
// totals are 0; false also when the check is not digits.
bool TagFieldMatches(std::string_view tagField, std::string_view scoreField,
                     std::string_view timeField);

// Stat_uni.dat: in the player's section "GW-" + id and "GL-" + id, both counter fields.
struct SingleGameCounters {
    long long won = 0;
    long long lost = 0;
};

enum class CounterChange { Won, Lost, Reset };

enum class ProtectedStatus {
    Updated,
    Skipped,  // nothing to write: not a built-in variant, or not a better score
    Damaged,  // check failed: the file was deleted and the player told
    WriteFailed,
};

inline constexpr std::string_view kSingleGameDamagedMessage =
    "It appears as if the Internet Single Game Values are incorrect or corrupted.\r"
    "The Internet Single Game Values will be deleted and reset to zero.";

// Counts a won or lost game of a built-in variant, or resets both counters. A damaged file is
// deleted with kSingleGameDamagedMessage and nothing is written; the caller then pauses.
ProtectedStatus UpdateSingleGameCounters(const std::filesystem::path& uniFile, int gameId,
                                         std::string_view player, CounterChange change,
                                         std::mt19937& random, MessageSink* sink = nullptr);
// The counters; nothing when the stored values do not check.
std::optional<SingleGameCounters> ReadSingleGameCounters(const std::filesystem::path& uniFile,
                                                         int gameId, std::string_view player);

}  // namespace cardvale
