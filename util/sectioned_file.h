#pragma once
// The records files: plain text in sections. A header line is "[" + name + "]", an entry line
// is key + "=" + value, every line ends in CR LF, and a section's body runs to the next line
// that begins with '['. Sections are found by a block search for the bracketed name anywhere
// in the file, so reading one value of a large file touches only that section's bytes.
//
// Every routine opens and closes the file itself. A missing file is no error for the readers;
// a file that exists but cannot be opened shows "Cannot open file " + path.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/file_helpers.h"
#include "util/message_sink.h"

namespace cardvale {

struct SectionValue {
    bool found = false;
    std::string value;  // the default when not found
};

struct SectionValues {
    bool foundAll = false;
    std::vector<std::string> values;  // in key order; defaults for the keys not found
};

// 0-based byte offset of the first occurrence of text; nothing when absent or the file is.
std::optional<std::uint64_t> FindTextInFile(const std::filesystem::path& path,
                                            std::string_view text, MessageSink* sink = nullptr);

// The value of key=value in the section, right-trimmed. A blank before the '=' does not match.
SectionValue ReadSectionValue(const std::filesystem::path& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              MessageSink* sink = nullptr);

// Several values of one section in one pass; keys may have a blank before the '='. Values are
// taken untrimmed. foundAll is false when any key is missing.
SectionValues ReadSectionValues(const std::filesystem::path& path, std::string_view section,
                                const std::vector<std::string>& keys,
                                const std::vector<std::string>& defaults,
                                MessageSink* sink = nullptr);

// Section names in file order, without brackets.
std::vector<std::string> ReadSectionNames(const std::filesystem::path& path,
                                          MessageSink* sink = nullptr);

// Keys of the first section of that name, right-trimmed, in file order.
std::vector<std::string> ReadSectionKeys(const std::filesystem::path& path,
                                         std::string_view section, MessageSink* sink = nullptr);

// Sets one value. An existing value of the same length is overwritten in place (nothing else
// of the file changes); otherwise the section is rewritten with the entry changed or added;
// a missing section is appended.
FileStatus WriteSectionValue(const std::filesystem::path& path, std::string_view section,
                             std::string_view key, std::string_view value,
                             MessageSink* sink = nullptr);

// Replaces the whole body of the section by the entries, followed by one empty line. The file
// is replaced atomically: on any failure the old file is left as it was.
FileStatus RewriteSection(const std::filesystem::path& path, std::string_view section,
                          const std::vector<std::string>& keys,
                          const std::vector<std::string>& values, MessageSink* sink = nullptr);

// Writes the entries over the start of the section body. Callers pass lines as long as the
// ones they replace (fixed-width tables), and then the file's length does not change; lines
// of another length make the section be rewritten instead. A missing section is appended.
FileStatus OverwriteSection(const std::filesystem::path& path, std::string_view section,
                            const std::vector<std::string>& keys,
                            const std::vector<std::string>& values, MessageSink* sink = nullptr);

// Appends CR LF, the header and the entries at the end of the file, creating it if needed.
FileStatus AppendSection(const std::filesystem::path& path, std::string_view section,
                         const std::vector<std::string>& keys,
                         const std::vector<std::string>& values, MessageSink* sink = nullptr);

// In every line whose characters from the 1-based position on equal oldText, puts newText in
// their place. The file is replaced atomically. progress, when given, receives the number of
// lines done every 10 lines.
FileStatus ReplaceFieldInAllLines(const std::filesystem::path& path, int position,
                                  std::string_view oldText, std::string_view newText,
                                  const std::function<void(int lines)>& progress = {},
                                  MessageSink* sink = nullptr);

}  // namespace cardvale
