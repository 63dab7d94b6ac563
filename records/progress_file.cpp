#include "records/progress_file.h"

#include "records/record_files.h"
#include "records/stat_log.h"
#include "util/text.h"

namespace cardvale {

namespace {

constexpr int kDigitOffset = 33;
constexpr int kWonOffset = 100;
constexpr int kLostOffset = 50;

char ByteOf(int value) {
    return static_cast<char>(static_cast<unsigned char>(value));
}
int ValueOf(char byte) {
    return static_cast<unsigned char>(byte);
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// Two decimal digits of a text as a number; -1 when they are not digits.
int TwoDigits(std::string_view text) {
    if (text.size() != 2 || !IsAllDigits(text)) return -1;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

std::optional<std::string> EncodeProgressRecord(const ProgressRecord& r) {
    if (!InRange(r.gameId, 0, 9999) || !InRange(r.year, 0, 99) || !InRange(r.month, 1, 12))
        return std::nullopt;
    std::string bytes;
    bytes += ByteOf(r.gameId / 100 + kDigitOffset);
    bytes += ByteOf(r.gameId % 100 + kDigitOffset);
    bytes += ByteOf(r.year + kDigitOffset);
    bytes += ByteOf(r.month + (r.won ? kWonOffset : kLostOffset));
    return bytes;
}

std::optional<ProgressRecord> DecodeProgressRecord(std::string_view bytes) {
    if (bytes.size() < kProgressRecordSize) return std::nullopt;
    const int high = ValueOf(bytes[0]) - kDigitOffset;
    const int low = ValueOf(bytes[1]) - kDigitOffset;
    const int year = ValueOf(bytes[2]) - kDigitOffset;
    const int month = ValueOf(bytes[3]);
    const bool won = month > kWonOffset;
    const int plainMonth = month - (won ? kWonOffset : kLostOffset);
    if (!InRange(high, 0, 99) || !InRange(low, 0, 99) || !InRange(year, 0, 99) ||
        !InRange(plainMonth, 1, 12))
        return std::nullopt;
    return ProgressRecord{high * 100 + low, year, plainMonth, won};
}

std::vector<ProgressRecord> ParseProgressFile(std::string_view bytes) {
    std::vector<ProgressRecord> records;
    records.reserve(bytes.size() / kProgressRecordSize);
    for (; bytes.size() >= kProgressRecordSize; bytes.remove_prefix(kProgressRecordSize)) {
        if (auto record = DecodeProgressRecord(bytes)) records.push_back(*record);
    }
    return records;
}

FileStatus AppendProgressRecord(const std::filesystem::path& progressFile,
                                const ProgressRecord& record, MessageSink* sink) {
    const std::optional<std::string> bytes = EncodeProgressRecord(record);
    if (!bytes) return FileStatus::BadArguments;
    return AppendBytes(progressFile, *bytes, sink, "Open error: ");
}

std::optional<ProgressRecord> ProgressRecordOfLogLine(std::string_view line,
                                                      std::string_view player) {
    if (line.size() < static_cast<std::size_t>(kLogResultPos + 2)) return std::nullopt;
    if (LogLinePlayer(line) != player) return std::nullopt;
    const int gameId = LogLineGameId(line);
    const int year = TwoDigits(line.substr(2, 2));
    const int month = TwoDigits(line.substr(4, 2));
    if (gameId < 0 || year < 0 || month < 1 || month > 12) return std::nullopt;
    const bool won = line.substr(kLogResultPos - 1, 3) == "Won";
    return ProgressRecord{gameId, year, month, won};
}

FileStatus RebuildProgressFile(const std::filesystem::path& progressFile,
                               const std::filesystem::path& logFile, std::string_view player,
                               MessageSink* sink) {
    const std::string name = TrimTrailing(player);
    std::string bytes;
    ForEachLogLine(logFile, [&](std::string_view line) {
        if (auto record = ProgressRecordOfLogLine(line, name))
            bytes += *EncodeProgressRecord(*record);
    });
    // The file's own open error, not the temporary file's, is what the player can act on.
    ReplacementFile replacement(progressFile, nullptr);
    replacement.write(bytes);
    const FileStatus status = replacement.commit();
    if (status != FileStatus::Ok && sink) sink->showInfo("Open error: " + progressFile.string());
    return status;
}

}  // namespace cardvale
