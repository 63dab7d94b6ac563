#pragma once
// File plumbing shared by the catalogue readers and writers. Our files are written with CR LF
// line ends; the readers take CR LF or LF.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardvale::catalogue_io {

inline constexpr std::string_view kLineEnd = "\r\n";

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);
// Lines without their line ends; a last line end does not start an empty line.
std::vector<std::string> SplitLines(std::string_view contents);
// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Writes a temporary file in the same folder and renames it over the old one, so a failed write
// never leaves a half-written file behind. Empty on success, else the message for the user.
std::string ReplaceFile(const std::filesystem::path& file, std::string_view contents);

// The entry of dir whose name equals name without regard to case; the exact name is preferred.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& dir,
                                                    std::string_view name);

}  // namespace cardvale::catalogue_io
