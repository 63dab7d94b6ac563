#pragma once
// fc-solve (Debian package freecell-solver-bin) as an outside judge of the FreeCell-type rules:
// a deal of ours written as its board, its solution read back move by move, with the position
// it prints after every move, so a replay can be checked against it step by step.

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cards.h"
#include "core/context.h"
#include "rules/rule_params.h"

namespace cardvale::oracle {

// The piles fc-solve knows, in its own numbering (from 0).
enum class PlaceKind { Stack, Freecell, Foundations };

struct Place {
    PlaceKind kind = PlaceKind::Stack;
    int index = 0;
};

struct SolverMove {
    Place from;
    Place to;
    // 13 for a whole suit sent home at once (Simple Simon).
    int count = 1;
    std::string text;
};

// A card as fc-solve names it, without its deck: 1 + 4 * (rank - 1) + our suit; 0 for none.
using Face = std::uint8_t;

// A position as fc-solve prints it. Free cells keep their places; the foundations are compared
// by the number of cards of each suit they hold, since fc-solve does not say which of two
// same-suit foundations took a card.
struct Position {
    std::vector<std::vector<Face>> columns;
    std::vector<Face> cells;
    // Indexed by our Suit.
    std::array<int, 4> homeCards{};
    bool operator==(const Position&) const = default;
};

enum class Verdict { Solved, Unsolvable, IterationsExceeded, NotUnderstood };

struct Solution {
    Verdict verdict = Verdict::NotUnderstood;
    // The position fc-solve read, then the one after each move.
    std::vector<Position> positions;
    std::vector<SolverMove> moves;
    // The whole output, for the message when the answer is not understood.
    std::string output;
};

// The Debian build reads at most 20 cards into a column ("There's a missing card" beyond).
inline constexpr std::size_t kMaxColumnCards = 20;

inline constexpr std::string_view kRankLetters = "A23456789TJQK";
// fc-solve's suit letters, in our Suit order.
inline constexpr std::string_view kSuitLetters = "HDCS";
// fc-solve's own order of the foundations of one deck.
inline constexpr std::string_view kFoundationOrder = "HCDS";

inline Face FaceOf(CardCode card) {
    const int rank = RankOf(card), suit = SuitOf(card);
    if (rank < Ace || rank > King || suit < Hearts || suit > Spades) return 0;
    return static_cast<Face>(1 + 4 * (rank - 1) + suit);
}

// "TH"; "??" for no card or one fc-solve has no name for (a joker).
inline std::string FaceText(Face face) {
    if (face == 0) return "??";
    const int k = face - 1;
    return {kRankLetters[static_cast<std::size_t>(k / 4)],
            kSuitLetters[static_cast<std::size_t>(k % 4)]};
}

inline std::optional<Face> ParseFace(std::string_view text) {
    if (text.size() != 2) return {};
    const auto rank = kRankLetters.find(text[0]);
    const auto suit = kSuitLetters.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return {};
    return static_cast<Face>(1 + 4 * rank + suit);
}

inline std::string Describe(const Position& p) {
    std::string out = "home";
    for (std::size_t s = 0; s < 4; ++s)
        out += std::string(" ") + kSuitLetters[s] + ':' + std::to_string(p.homeCards[s]);
    out += "\ncells:";
    for (Face c : p.cells) out += ' ' + (c ? FaceText(c) : "-");
    for (const auto& column : p.columns) {
        out += "\n:";
        for (Face c : column) out += ' ' + FaceText(c);
    }
    return out;
}

// The piles of the current variant as fc-solve would print them.
inline Position PositionOf(const Context& ctx) {
    Position p;
    p.columns.resize(static_cast<std::size_t>(std::max(ctx.param(param::Tableaus), 0)));
    for (std::size_t i = 0; i < p.columns.size(); ++i) {
        for (CardCode c : ctx.table.pile(FilaPile(static_cast<int>(i))))
            p.columns[i].push_back(FaceOf(c));
    }
    for (int i = 0; i < ctx.param(param::Reserves); ++i)
        p.cells.push_back(FaceOf(ctx.table.top(AppoggPile(i))));
    for (int i = 0; i < ctx.param(param::Foundations); ++i)
        for (CardCode c : ctx.table.pile(DestPile(i))) ++p.homeCards[SuitOf(c)];
    return p;
}

// Whether fc-solve can read the position as a board.
inline bool FitsSolver(const Position& p) {
    for (const auto& column : p.columns)
        if (column.size() > kMaxColumnCards) return false;
    return true;
}

// Our deal as an fc-solve board. Each of fc-solve's foundations holds one suit from the Ace, so
// a foundation of ours is written as the rank of its top card in the first free slot of its suit.
inline std::string BoardOf(const Context& ctx) {
    const int decks = (ctx.param(param::DeckCards) + 51) / 52;
    std::string slots(static_cast<std::size_t>(4 * decks), '0');
    for (int i = 0; i < ctx.param(param::Foundations); ++i) {
        const CardCode top = ctx.table.top(DestPile(i));
        if (!IsRealCard(top)) continue;
        const char suit = kSuitLetters[static_cast<std::size_t>(SuitOf(top))];
        for (std::size_t k = 0; k < slots.size(); ++k) {
            if (kFoundationOrder[k % 4] != suit || slots[k] != '0') continue;
            slots[k] = kRankLetters[static_cast<std::size_t>(RankOf(top) - 1)];
            break;
        }
    }
    std::string board = "Foundations:";
    for (std::size_t k = 0; k < slots.size(); ++k)
        board += std::string(" ") + kFoundationOrder[k % 4] + '-' + slots[k];
    const Position p = PositionOf(ctx);
    if (!p.cells.empty()) {
        board += "\nFreecells:";
        for (Face c : p.cells) board += ' ' + (c ? FaceText(c) : "-");
    }
    for (const auto& column : p.columns) {
        board += "\n:";
        for (Face c : column) board += ' ' + FaceText(c);
    }
    return board + '\n';
}

namespace detail {

// The words of a line, as views into it.
inline std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

inline std::optional<int> Number(std::string_view word) {
    if (word.empty() || word.size() > 3) return {};
    int n = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return {};
        n = n * 10 + (c - '0');
    }
    return n;
}

// "stack 3", "freecell 1", "the foundations"; "Stack 2" in the sequence move.
inline std::optional<Place> PlaceOf(std::string_view kind, std::string_view index) {
    if (kind == "the" && index == "foundations") return Place{PlaceKind::Foundations, 0};
    const auto n = Number(index);
    if (!n) return {};
    if (kind == "stack" || kind == "Stack") return Place{PlaceKind::Stack, *n};
    if (kind == "freecell") return Place{PlaceKind::Freecell, *n};
    return {};
}

inline std::optional<int> HomeCount(char rank) {
    if (rank == '0') return 0;
    const auto at = kRankLetters.find(rank);
    if (at == std::string_view::npos) return {};
    return static_cast<int>(at) + 1;
}

}  // namespace detail

// "Move a card from stack 3 to freecell 0", "Move 3 cards from stack 1 to stack 5", "Move the
// sequence on top of Stack 2 to the foundations"; nothing for any other line.
inline std::optional<SolverMove> ParseMove(std::string_view line) {
    const auto w = detail::Words(line);
    SolverMove move;
    move.text = std::string(line);
    std::optional<Place> from, to;
    if (w.size() == 11 && w[1] == "the" && w[2] == "sequence") {
        from = detail::PlaceOf(w[6], w[7]);
        to = detail::PlaceOf(w[9], w[10]);
        move.count = 13;
    } else if (w.size() == 9 && w[0] == "Move" && w[3] == "from" && w[6] == "to") {
        if (w[1] != "a") {
            const auto n = detail::Number(w[1]);
            if (!n) return {};
            move.count = *n;
        }
        from = detail::PlaceOf(w[4], w[5]);
        to = detail::PlaceOf(w[7], w[8]);
    }
    if (!from || !to) return {};
    move.from = *from;
    move.to = *to;
    return move;
}

// Reads one printed position starting at its "Foundations:" line; free cells are fixed fields
// four characters wide.
inline std::optional<Position> ParsePosition(const std::vector<std::string_view>& lines,
                                             std::size_t& at, int cells, int columns) {
    Position p;
    const auto home = detail::Words(lines[at]);
    for (std::size_t k = 1; k < home.size(); ++k) {
        const std::string_view slot = home[k];
        const auto suit = kSuitLetters.find(slot.empty() ? '?' : slot[0]);
        const auto count = slot.size() == 3 ? detail::HomeCount(slot[2]) : std::nullopt;
        if (suit == std::string_view::npos || !count) return {};
        p.homeCards[suit] += *count;
    }
    ++at;
    // The line is there even in a game without free cells.
    constexpr std::string_view kCellsLabel = "Freecells:";
    const bool cellsLine = at < lines.size() && lines[at].starts_with(kCellsLabel);
    if (cells > 0 && !cellsLine) return {};
    if (cellsLine) {
        const std::string_view fields = lines[at].substr(kCellsLabel.size());
        for (int i = 0; i < cells; ++i) {
            const auto start = static_cast<std::size_t>(4 * i);
            const auto w = detail::Words(start < fields.size() ? fields.substr(start, 4) : "");
            const auto face = w.empty() || w[0] == "-" ? std::optional<Face>(0) : ParseFace(w[0]);
            if (!face) return {};
            p.cells.push_back(*face);
        }
        ++at;
    }
    for (int i = 0; i < columns; ++i, ++at) {
        if (at >= lines.size() || !lines[at].starts_with(':')) return {};
        auto& column = p.columns.emplace_back();
        for (std::string_view word : detail::Words(lines[at].substr(1))) {
            const auto face = ParseFace(word);
            if (!face) return {};
            column.push_back(*face);
        }
    }
    return p;
}

// The output of "fc-solve -m -p -t -sam -sel": positions and moves in turn, then the verdict.
inline Solution ParseSolution(std::string output, int cells, int columns) {
    Solution s;
    s.output = std::move(output);
    std::vector<std::string_view> lines;
    const std::string_view text = s.output;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (std::size_t at = 0; at < lines.size();) {
        const std::string_view line = lines[at];
        if (line.starts_with("Foundations:")) {
            const auto p = ParsePosition(lines, at, cells, columns);
            if (!p) return s;
            s.positions.push_back(*p);
            continue;
        }
        if (line.starts_with("Move ")) {
            const auto move = ParseMove(line);
            if (!move) return s;
            s.moves.push_back(*move);
        } else if (line == "This game is solveable.") {
            s.verdict = Verdict::Solved;
        } else if (line == "I could not solve this game.") {
            s.verdict = Verdict::Unsolvable;
        } else if (line == "Iterations count exceeded.") {
            s.verdict = Verdict::IterationsExceeded;
        }
        ++at;
    }
    if (s.verdict == Verdict::Solved && s.positions.size() != s.moves.size() + 1) {
        s.verdict = Verdict::NotUnderstood;
    }
    return s;
}

// Runs fc-solve on a board; options name the game and the preset.
inline Solution Solve(const std::string& board, std::string_view options, int maxIterations,
                      int cells, int columns) {
    std::string file = (std::filesystem::temp_directory_path() / "cardvale-board-XXXXXX").string();
    const int fd = mkstemp(file.data());
    if (fd < 0) return {};
    close(fd);
    std::ofstream(file) << board;
    const std::string command = "FREECELL_SOLVER_QUIET=1 fc-solve " + std::string(options) +
                                " -m -p -t -sam -sel -mi " + std::to_string(maxIterations) + " " +
                                file + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[1 << 14];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return ParseSolution(std::move(output), cells, columns);
}

}  // namespace cardvale::oracle
