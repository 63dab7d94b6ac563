#pragma once
// The preferences: the settings file "Cfg.dat" in the data folder (its name is held in slot 1)
// and their in-memory copy in the session slots and the game object. Whoever changes a
// preference writes its key back at once. A run without a data folder (a tool, a test) reads
// every default and writes nothing.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/context.h"

namespace cardvale {

inline constexpr std::string_view kPreferenceSection = "Preference";
inline constexpr std::string_view kMessagesSection = "Show_Messages";
inline constexpr std::string_view kConfirmationsSection = "Show_Confirmations";
inline constexpr std::string_view kDefaultPlayer = "Player 1";

// The settings file's path; empty without a data folder.
std::filesystem::path PreferencesFile(const Context& ctx);

std::string ReadPref(const Context& ctx, std::string_view section, std::string_view key,
                     std::string_view defaultValue);
int ReadPrefInt(const Context& ctx, std::string_view section, std::string_view key,
                int defaultValue);
// Failures are shown through the host. False when the key could not be stored.
bool WritePref(const Context& ctx, std::string_view section, std::string_view key,
               std::string_view value);
bool WritePrefInt(const Context& ctx, std::string_view section, std::string_view key, int value);

// Reads every preference of the start-up into its slot or game-object state, with the
// defaults and fix-ups, writes the default players when there is no current player, and sets
// the autoplay switch. The window applies the window-level ones (ReadWindowPrefs).
void LoadPreferences(Context& ctx);

// The window's state and its toolbar and status-bar switches.
struct WindowPrefs {
    bool maximized = true;
    int left = 50;
    int top = 50;
    int width = 0;   // screen width - 150 by default
    int height = 0;  // screen height - 150 by default
    bool fullScreen = false;
    bool toolbarLarge = true;
    bool toolbarFlat = true;
    bool toolbarVisible = true;
    bool toolbarXp = true;
    bool statusbar = true;
    bool showToolTips = true;
    bool showTime = true;
    bool showScore = true;
};

WindowPrefs ReadWindowPrefs(const Context& ctx, int screenWidth, int screenHeight);
// Writes every key (unchanged values leave the file alone) and the slots of tooltips, time and
// score.
void WriteWindowPrefs(Context& ctx, const WindowPrefs& prefs);

}  // namespace cardvale
