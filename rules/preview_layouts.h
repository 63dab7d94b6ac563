#pragma once
// The layouts of the browser's preview pictures, "solp.dat" beside the program: one line per
// variant, scrambled like the rules texts; unscrambled, the 4-digit GameId and then groups of
// 9 digits, each a card picture (a card code, 0 for a card back, 999 for an empty-pile mark)
// and its x and y in the 200 x 140 picture. The compiler draws game number 1 of each variant.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cardvale {

inline constexpr std::string_view kPreviewLayoutFile = "solp.dat";
inline constexpr int kPreviewBackPicture = 0;
inline constexpr int kPreviewEmptyPicture = 999;
// The room the layouts are drawn for, and the size of one card in it.
inline constexpr int kPreviewLayoutWidth = 200;
inline constexpr int kPreviewLayoutHeight = 140;
inline constexpr int kPreviewLayoutCardWidth = 14;
inline constexpr int kPreviewLayoutCardHeight = 19;

struct PreviewCard {
    int picture = 0;
    int x = 0;
    int y = 0;
    bool operator==(const PreviewCard&) const = default;
};

// The cards of an unscrambled line, in drawing order; nothing when the line is not a layout
// (too short, not digits, or a trailing part group).
std::optional<std::vector<PreviewCard>> ParsePreviewLine(std::string_view line);

class PreviewLayouts {
  public:
    PreviewLayouts() = default;
    // A missing file gives no layouts (the browser then falls back to the "GAME" pictures);
    // error, when given, names the file and the reason.
    static PreviewLayouts Load(const std::filesystem::path& file, std::string* error = nullptr);
    static PreviewLayouts FromText(std::string_view contents);

    // The layout of a variant; nothing when the file has no usable line for it.
    const std::vector<PreviewCard>* find(int gameId) const;
    std::size_t size() const { return layouts_.size(); }

  private:
    std::unordered_map<int, std::vector<PreviewCard>> layouts_;
};

}  // namespace cardvale
