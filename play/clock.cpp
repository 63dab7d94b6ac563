#include "play/clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/preferences.h"
#include "rules/rule_params.h"

namespace cardvale {

namespace {

constexpr int kHintTicks = 3;
constexpr int kFamily38Seconds = 10;
constexpr int kFamily61Seconds = 3;
constexpr int kFaceDownWait = 200;
// The tutor mode in which a hint arrow is shown (game-object state gs::HintMode).
constexpr int kHintShown = 1;

double TimeOfDay(double days) {
    return days - std::floor(days);
}

// Whole seconds of a span of days. Rounding to the millisecond first keeps a span that is
// exactly 40 seconds from reading as 39.999...
int WholeSeconds(double days) {
    const double millis = std::round(days * kSecondsPerDay * 1000.0);
    return static_cast<int>(std::floor(millis / 1000.0));
}

// The time since the start, by the time of day alone: a clock running past midnight counts on
// across it.
int SecondsSinceStart(const Context& ctx) {
    const double now = TimeOfDay(ctx.host->now());
    const double start = TimeOfDay(ctx.slots.time(kClockStartTime));
    return WholeSeconds(now >= start ? now - start : now + 1.0 - start);
}

void ShowClock(Context& ctx, int seconds) {
    ctx.play.clockText = ClockText(seconds);
    ctx.host->setLabel("lblTempo", ctx.play.clockText);
}

std::optional<int> ParseField(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// The timed actions of families 38 and 61, each once its moment has passed.
void RunTimedActions(Context& ctx, int elapsed) {
    const int family = ctx.param(param::Family);
    if (family == 38 && elapsed > kFamily38Seconds) RunFamily38TimedAction(ctx);
    if (family == 61 && elapsed > kFamily61Seconds) RunFamily61TimedAction(ctx);
}

// A hint arrow stays up for three ticks; the demo shows its moves otherwise.
void CountHintTicks(Context& ctx) {
    if (ctx.state(gs::HintMode) != kHintShown) return;
    if (++ctx.play.hintTicks < kHintTicks) return;
    if (TickHooks().endHint) TickHooks().endHint(ctx);
}

// Shows or hides one status panel and keeps its "Show ..." command usable only while hidden;
// with store the choice goes to the preferences and their slot.
void ShowStatusPanel(Context& ctx, const char* panel, const char* command, const char* key,
                     int slotNumber, bool visible, bool store) {
    ctx.host->showPanel(panel, visible);
    ctx.host->enableCommand(command, !visible);
    if (!store) return;
    const char* value = visible ? "Y" : "N";
    ctx.slots.write(slotNumber, 1, value);
    WritePref(ctx, kPreferenceSection, key, value);
}

}  // namespace

ClockHooks& TickHooks() {
    static ClockHooks hooks;
    return hooks;
}

std::string ClockText(int seconds) {
    seconds = std::max(seconds, 0);
    const int minutes = seconds / 60 % 60;
    const int secs = seconds % 60;
    return std::to_string(seconds / 3600) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes) +
           (secs < 10 ? ":0" : ":") + std::to_string(secs);
}

std::optional<int> ClockTextSeconds(std::string_view text) {
    std::vector<int> fields;
    while (true) {
        const std::size_t colon = text.find(':');
        const auto field = ParseField(text.substr(0, colon));
        if (!field) return std::nullopt;
        fields.push_back(*field);
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
    fields.resize(3, 0);
    if (fields[1] > 59 || fields[2] > 59) return std::nullopt;
    return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

void StartClock(Context& ctx) {
    ctx.slots.setTime(kClockStartTime, ctx.host->now());
    ctx.slots.setFlag(flag::ClockRunning, true);
    ShowClock(ctx, 0);
}

void StopClock(Context& ctx) {
    ctx.slots.setTime(kClockEndTime, ctx.host->now());
    ctx.slots.setFlag(flag::ClockRunning, false);
}

void Tick(Context& ctx) {
    // Step 1. The clock label, while the clock runs.
    if (ctx.slots.flag(flag::ClockRunning)) ShowClock(ctx, SecondsSinceStart(ctx));
    // Step 2. The pile information once the pointer rests.
    if (TickHooks().pileInfoWhenIdle) TickHooks().pileInfoWhenIdle(ctx);
    // Step 3. Families whose boards act by themselves after a while of play.
    if (ctx.slots.flag(flag::ClockRunning)) RunTimedActions(ctx, ElapsedSeconds(ctx));
    // Step 4. A hint arrow goes away by itself.
    CountHintTicks(ctx);
}

int ElapsedSeconds(const Context& ctx) {
    return ClockTextSeconds(ctx.play.clockText).value_or(0);
}

void SetPause(Context& ctx, bool on) {
    ctx.host->checkCommand("mnuPause", on);
    // A second press of the same state would move the pause start and lose or add time.
    if (on == ctx.play.paused) return;
    ctx.play.paused = on;
    if (on) {
        ctx.slots.setFlag(flag::ClockRunning, false);
        ctx.slots.setTime(kClockPauseTime, ctx.host->now());
        ctx.host->showPauseScreen(true);
        return;
    }
    ctx.host->showPauseScreen(false);
    ctx.host->redrawTable();
    const double shown = ctx.slots.time(kClockPauseTime) - ctx.slots.time(kClockStartTime);
    ctx.slots.setTime(kClockStartTime, ctx.host->now() - shown);
    ctx.slots.setFlag(flag::ClockRunning, true);
    ctx.host->checkCommand("tbPlay", true);
}

bool IsPaused(const Context& ctx) {
    return ctx.play.paused;
}

void ShowTime(Context& ctx, bool visible, bool store) {
    ShowStatusPanel(ctx, "pnlTempo", "mnuShowTime", "Show_Time", slot::ShowTime, visible, store);
}

void ShowScore(Context& ctx, bool visible, bool store) {
    ShowStatusPanel(ctx, "pnlScore", "mnuShowScore", "Show_Score", slot::ShowScore, visible, store);
}

void RunFamily38TimedAction(Context& ctx) {
    if (TickHooks().forgetMeNotTimedAction) TickHooks().forgetMeNotTimedAction(ctx);
}

void RunFamily61TimedAction(Context& ctx) {
    ctx.game.set(gs::FaceDownPasses, ctx.state(gs::FaceDownPasses) + 1);
    for (int t = 0; t < kTableaus; ++t) {
        const PileId pile = FilaPile(t);
        for (int k = 0; k < ctx.table.size(pile); ++k) {
            const CardCode card = ctx.table.at(pile, k);
            if (card == kPlaceholder || ctx.table.isFaceDown(card)) continue;
            ctx.host->wait(kFaceDownWait, false);
            ctx.table.setFace(card, '0');
            ctx.host->redrawPile(pile);
        }
    }
}

}  // namespace cardvale
