#include "rules/catalogue_io.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "util/file_helpers.h"
#include "util/message_sink.h"
#include "util/text.h"

namespace cardvale::catalogue_io {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return contents;
}

std::vector<std::string> SplitLines(std::string_view contents) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? contents.size() : end + 1;
        if (end == std::string_view::npos) end = contents.size();
        std::string_view line = contents.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = next;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string result;
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + kLineEnd.size();
    result.reserve(size);
    for (const std::string& line : lines) {
        result += line;
        result += kLineEnd;
    }
    return result;
}

std::string ReplaceFile(const std::filesystem::path& file, std::string_view contents) {
    // Keeps the first message of the replacement for the caller to show.
    struct FirstMessage : MessageSink {
        std::string text;
        void showInfo(std::string_view message) override {
            if (text.empty()) text = message;
        }
    } message;
    ReplacementFile replacement(file, &message);
    replacement.write(contents);
    if (replacement.commit() != FileStatus::Ok)
        return message.text.empty() ? "Error in writing the file: " + file.string() : message.text;
    return "";
}

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& dir,
                                                    std::string_view name) {
    std::error_code error;
    if (std::filesystem::is_regular_file(dir / name, error)) return dir / name;
    std::optional<std::filesystem::path> found;
    const std::filesystem::directory_iterator end;
    for (std::filesystem::directory_iterator it(dir, error); !error && it != end;
         it.increment(error)) {
        const std::string entryName = it->path().filename().string();
        std::error_code typeError;
        if (!EqualsNoCase(entryName, name) || !it->is_regular_file(typeError)) continue;
        // Several spellings can live side by side on a case-sensitive disk; take a fixed one.
        if (!found || entryName < found->filename().string()) found = it->path();
    }
    return found;
}

}  // namespace cardvale::catalogue_io
