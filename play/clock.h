#pragma once
// The game clock and pause. Times are date-time reals in days (the fraction is the time of
// day), held in the session times register: 0 the start, 1 the end, 2 the start of a pause.
// The current time always comes from the host, so a test sets it and never waits.

#include <optional>
#include <string>
#include <string_view>

#include "core/context.h"

namespace cardvale {

inline constexpr int kClockStartTime = 0;
inline constexpr int kClockEndTime = 1;
inline constexpr int kClockPauseTime = 2;

inline constexpr double kSecondsPerDay = 86400.0;

// Seconds shown as "h:nn:ss" (the hours unpadded, never cut).
std::string ClockText(int seconds);
// A clock text read back as seconds: "h:nn:ss" or "h:nn"; nothing when it is not a time.
std::optional<int> ClockTextSeconds(std::string_view text);

// Starts the clock of a freshly dealt game at the host's current time and shows "0:00:00".
void StartClock(Context& ctx);
// Stops the clock at the end of a game and records the end time.
void StopClock(Context& ctx);

// The one-second timer: updates the clock label, runs the timed actions of the families that
// have them and ends a hint at its third tick.
void Tick(Context& ctx);

// The clock label read back as seconds; 0 when it does not read as a time.
int ElapsedSeconds(const Context& ctx);

// Pause on stops the clock and covers the table; off continues the time from where it stopped.
// Asking for the state already set only sets the check mark again.
void SetPause(Context& ctx, bool on);
bool IsPaused(const Context& ctx);

// Show or hide the time (score) panel; with store, remember the choice in the preferences.
void ShowTime(Context& ctx, bool visible, bool store);
void ShowScore(Context& ctx, bool visible, bool store);

// The timed actions of the families whose boards act by themselves once the game has run a
// while: family 38 after 10 seconds, family 61 after 3. Tick calls them at every tick past
// their moment.
void RunFamily38TimedAction(Context& ctx);
// Turns every face-up tableau card face down again, one by one, and counts the pass.
void RunFamily61TimedAction(Context& ctx);

// Parts of the tick that belong to other windows and boards, plugged in by their owners; an
// empty hook does nothing.
struct ClockHooks {
    // The pile information panel shown once the pointer has rested over a pile.
    void (*pileInfoWhenIdle)(Context&) = nullptr;
    // Family 38: the twins of the remembered cards are laid out (the board acts only once).
    void (*forgetMeNotTimedAction)(Context&) = nullptr;
    // Ends hint mode, which takes the hint arrow away.
    void (*endHint)(Context&) = nullptr;
};
ClockHooks& TickHooks();

}  // namespace cardvale
