#include "records/uni_glo.h"

#include <algorithm>
#include <array>

#include "records/record_files.h"
#include "util/sectioned_file.h"
#include "util/text.h"

namespace cardvale {

namespace {

constexpr std::size_t kCounterBody = 10;
constexpr std::size_t kCounterWidth = 16;
constexpr std::size_t kTotalWidth = 24;
constexpr std::string_view kTag = "1400";

// 0-based positions of the six counter digits in each layout.
constexpr std::array<std::size_t, 6> kFirstPairPositions{1, 2, 4, 5, 7, 8};
constexpr std::array<std::size_t, 6> kSecondPairPositions{2, 3, 5, 6, 8, 9};

const std::array<std::size_t, 6>& PairPositions(DigitLayout layout) {
    return layout == DigitLayout::SecondPairs ? kSecondPairPositions : kFirstPairPositions;
}

std::size_t FirstTotalPosition(DigitLayout layout) {
    return layout == DigitLayout::OddDigits ? 0 : 1;
}

std::string RandomDigits(std::size_t count, std::mt19937& random) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text(count, '0');
    for (char& c : text) c = static_cast<char>('0' + digit(random));
    return text;
}

std::optional<long long> DigitsAsNumber(std::string_view digits) {
    if (digits.empty() || !IsAllDigits(digits)) return std::nullopt;
    long long number = 0;
    for (char c : digits) number = number * 10 + (c - '0');
    return number;
}

std::string SingleGameKey(std::string_view prefix, int gameId) {
    return std::string(prefix) + ZeroPadInt(gameId, 4);
}

}  // namespace

std::string ScrambleValue(std::string_view plain) {
    std::string stored(plain);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const int code = static_cast<unsigned char>(stored[i]) +
                         static_cast<unsigned char>(kScrambleKey[i % kScrambleKey.size()]);
        stored[i] = static_cast<char>(static_cast<unsigned char>(code & 0xFF));
    }
    return stored;
}

std::string UnscrambleValue(std::string_view stored) {
    std::string plain(stored);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const int code = static_cast<unsigned char>(plain[i]) -
                         static_cast<unsigned char>(kScrambleKey[i % kScrambleKey.size()]);
        plain[i] = static_cast<char>(static_cast<unsigned char>(code & 0xFF));
    }
    return plain;
}

std::string MissingProtectedValue(std::string_view prefix) {
    return ScrambleValue(std::string(prefix) + std::string(30, '0'));
}

long long CheckValue(std::string_view text, int digits) {
    const long long modulus = digits >= 8 ? 99999989 : 999983;
    long long hash = 0;
    for (char c : text) hash = (hash * 131 + static_cast<unsigned char>(c)) % modulus;
    return hash;
}

std::string BuildCounterField(std::string_view key, long long number, DigitLayout layout,
                              std::mt19937& random) {
    std::string body = RandomDigits(kCounterBody, random);
    const std::string digits = ZeroPadInt(std::clamp(number, 0LL, 999999LL), 6);
    const auto& positions = PairPositions(layout);
    for (std::size_t i = 0; i < positions.size(); ++i) body[positions[i]] = digits[i];
    return body + ZeroPadInt(CheckValue(std::string(key) + body, 6), 6);
}

std::optional<ProtectedNumber> ReadCounterField(std::string_view key, std::string_view plain,
                                                DigitLayout layout) {
    if (plain.size() < kCounterWidth) return std::nullopt;
    std::string digits;
    for (std::size_t position : PairPositions(layout)) digits += plain[position];
    const std::optional<long long> number = DigitsAsNumber(digits);
    const std::optional<long long> check = DigitsAsNumber(plain.substr(kCounterBody, 6));
    if (!number || !check) return std::nullopt;
    const std::string body(plain.substr(0, kCounterBody));
    const bool matches = *check == CheckValue(std::string(key) + body, 6);
    return ProtectedNumber{*number, *check, matches || (*number == 0 && *check == 0)};
}

std::string BuildTotalField(long long number, DigitLayout layout, std::mt19937& random) {
    std::string field = RandomDigits(kTotalWidth, random);
    const std::string digits = ZeroPadInt(std::clamp(number, 0LL, 999999999999LL), 12);
    for (std::size_t i = 0; i < digits.size(); ++i)
        field[FirstTotalPosition(layout) + 2 * i] = digits[i];
    return field;
}

std::optional<long long> ReadTotalField(std::string_view plain, DigitLayout layout) {
    if (plain.size() < kTotalWidth) return std::nullopt;
    std::string digits;
    for (std::size_t i = 0; i < 12; ++i) digits += plain[FirstTotalPosition(layout) + 2 * i];
    return DigitsAsNumber(digits);
}

std::string BuildTagField(std::string_view scoreField, std::string_view timeField) {
    const std::string checked = std::string(kTag) + std::string(scoreField.substr(0, kTotalWidth)) +
                                std::string(timeField.substr(0, kTotalWidth));
    return std::string(kTag) + ZeroPadInt(CheckValue(checked, 8), 8);
}

bool TagFieldMatches(std::string_view tagField, std::string_view scoreField,
                     std::string_view timeField) {
    if (tagField.size() < kTag.size() + 8) return false;
    const std::optional<long long> check = DigitsAsNumber(tagField.substr(kTag.size(), 8));
    const std::optional<long long> score = ReadTotalField(scoreField, DigitLayout::EvenDigits);
    const std::optional<long long> time = ReadTotalField(timeField, DigitLayout::OddDigits);
    if (!check || !score || !time) return false;
    if (*check == 0 && *score == 0 && *time == 0) return true;
    return BuildTagField(scoreField, timeField).substr(kTag.size()) ==
           tagField.substr(kTag.size(), 8);
}

ProtectedStatus UpdateSingleGameCounters(const std::filesystem::path& uniFile, int gameId,
                                         std::string_view player, CounterChange change,
                                         std::mt19937& random, MessageSink* sink) {
    // Step 1. Only built-in variants are published.
    if (gameId < 0 || gameId >= 8000) return ProtectedStatus::Skipped;

    // Step 2. Read both counters of the variant from the player's section.
    CreateFileIfMissing(uniFile);
    const std::string section = TrimTrailing(player);
    const std::string wonKey = SingleGameKey("GW-", gameId);
    const std::string lostKey = SingleGameKey("GL-", gameId);
    const SectionValues stored =
        ReadSectionValues(uniFile, section, {wonKey, lostKey},
                          {MissingProtectedValue(), MissingProtectedValue()}, sink);
    const auto won =
        ReadCounterField(wonKey, UnscrambleValue(stored.values[0]), DigitLayout::FirstPairs);
    const auto lost =
        ReadCounterField(lostKey, UnscrambleValue(stored.values[1]), DigitLayout::SecondPairs);

    // Step 3. A value that does not check means the file was edited: it goes, nothing is
    // written.
    if (!won || !lost || !won->valid || !lost->valid) {
        DeleteFileQuietly(uniFile);
        if (sink) sink->showInfo(kSingleGameDamagedMessage);
        return ProtectedStatus::Damaged;
    }

    // Step 4. Count the game, or reset, with fresh random digits.
    long long wonCount = won->number;
    long long lostCount = lost->number;
    if (change == CounterChange::Won) ++wonCount;
    if (change == CounterChange::Lost) ++lostCount;
    if (change == CounterChange::Reset) wonCount = lostCount = 0;
    const std::string newWon =
        ScrambleValue(BuildCounterField(wonKey, wonCount, DigitLayout::FirstPairs, random));
    const std::string newLost =
        ScrambleValue(BuildCounterField(lostKey, lostCount, DigitLayout::SecondPairs, random));
    const FileStatus status =
        WriteSectionEntries(uniFile, section, {wonKey, lostKey}, {newWon, newLost}, sink);
    return status == FileStatus::Ok ? ProtectedStatus::Updated : ProtectedStatus::WriteFailed;
}

std::optional<SingleGameCounters> ReadSingleGameCounters(const std::filesystem::path& uniFile,
                                                         int gameId, std::string_view player) {
    const std::string wonKey = SingleGameKey("GW-", gameId);
    const std::string lostKey = SingleGameKey("GL-", gameId);
    const SectionValues stored =
        ReadSectionValues(uniFile, TrimTrailing(player), {wonKey, lostKey},
                          {MissingProtectedValue(), MissingProtectedValue()});
    const auto won =
        ReadCounterField(wonKey, UnscrambleValue(stored.values[0]), DigitLayout::FirstPairs);
    const auto lost =
        ReadCounterField(lostKey, UnscrambleValue(stored.values[1]), DigitLayout::SecondPairs);
    if (!won || !lost || !won->valid || !lost->valid) return std::nullopt;
    return SingleGameCounters{won->number, lost->number};
}

}  // namespace cardvale
