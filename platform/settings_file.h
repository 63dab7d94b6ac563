#pragma once
// The settings file: a standard INI file of "[Section]" lines and "key=value" lines. Section and
// key names compare without regard to case, values are read without the blanks around them,
// and every write changes the file at once through an atomic replacement that keeps every other
// line byte for byte, line ends included. A new file gets CR LF line ends.
//
// Reads never fail: a missing or unreadable file, section or key gives the default. Writes
// report a failure through the sink, naming the file and the reason, and leave the old file
// as it was.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "util/message_sink.h"

namespace cardvale {

struct IniEntry {
    std::string key;
    std::string value;

    bool operator==(const IniEntry&) const = default;
};

std::string ReadIni(const std::filesystem::path& path, std::string_view section,
                    std::string_view key, std::string_view defaultValue);
// The default also when the value is not a whole decimal number that fits an int.
int ReadIniInt(const std::filesystem::path& path, std::string_view section, std::string_view key,
               int defaultValue);
// The entries of the first section of that name, in file order; empty when there is none.
std::vector<IniEntry> ReadIniSection(const std::filesystem::path& path, std::string_view section);

// Sets one key: the line of an existing key keeps its spelling up to the '=' and gets the new
// value; a new key goes after the last entry of its section; a new section is appended after a
// blank line; a missing file is created. Writing the value already stored changes nothing.
bool WriteIni(const std::filesystem::path& path, std::string_view section, std::string_view key,
              std::string_view value, MessageSink* sink = nullptr);
// Sets several keys of one section in one replacement of the file.
bool WriteIniValues(const std::filesystem::path& path, std::string_view section,
                    const std::vector<IniEntry>& entries, MessageSink* sink = nullptr);
bool WriteIniInt(const std::filesystem::path& path, std::string_view section, std::string_view key,
                 int value, MessageSink* sink = nullptr);
// Removes the key's line; true also when there was nothing to remove.
bool DeleteIniKey(const std::filesystem::path& path, std::string_view section, std::string_view key,
                  MessageSink* sink = nullptr);
// Replaces the whole body of the section by the entries and one blank line (the player and
// multi-player lists are kept as such blocks); a missing section is appended.
bool WriteIniSection(const std::filesystem::path& path, std::string_view section,
                     const std::vector<IniEntry>& entries, MessageSink* sink = nullptr);

}  // namespace cardvale
