#pragma once
// The two character scramblings of the shipped catalogue files. They only keep the files from
// being read or edited by eye; they are not protection.
//
// "GAMES.DAT" uses a fixed permutation of the printable bytes 32..126 that keeps '[' in place and
// sends no other byte to '[', so a scrambled line can never pass for a section header and never
// holds a line break. Bytes outside 32..126 are stored as they are. Any stretch of text can be
// unscrambled on its own.
//
// "solr.dat" adds entry (i - 1) mod 15 of a table of small numbers to character i of each key
// and each value (modulo 256). Every entry is at least 14, so a digit or letter of a key never
// becomes '=', and printable text never becomes a line break.

#include <array>
#include <string>
#include <string_view>

namespace cardvale {

char ScrambleCatalogueChar(char c);
char UnscrambleCatalogueChar(char c);
std::string ScrambleCatalogueText(std::string_view text);
std::string UnscrambleCatalogueText(std::string_view text);

inline constexpr std::array<int, 15> kRulesTextKey = {17, 23, 14, 20, 25, 16, 22, 15,
                                                      19, 24, 18, 21, 14, 23, 16};

std::string ScrambleRulesText(std::string_view text);
std::string UnscrambleRulesText(std::string_view text);

}  // namespace cardvale
