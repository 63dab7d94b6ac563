#pragma once
// A host that records every call the engine makes, answers questions from a queue the test
// fills and tells the time the test sets, so play tests see what the player would have seen.

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/host.h"

namespace cardvale::testing {

class FakeHost : public Host {
  public:
    // Every call in order, as "name(arguments)".
    std::vector<std::string> calls;
    // Answers of ask(), oldest first; an empty queue answers Yes.
    std::deque<Answer> answers;
    // Paths returned by chooseFile(), oldest first; an empty queue cancels.
    std::deque<std::string> files;
    // The latest text of each label.
    std::map<std::string, std::string, std::less<>> labels;
    // The current date-time in days, as now() reports it.
    double time = 0.0;
    // Milliseconds waited so far.
    long long waited = 0;

    void showInfo(std::string_view text) override { record("showInfo", text); }
    Answer ask(std::string_view text, bool warning) override {
        record("ask", std::string(text) + (warning ? ", warning" : ""));
        if (answers.empty()) return Answer::Yes;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { record("beep", ""); }
    void playSound(std::string_view name) override { record("playSound", name); }
    void redrawPile(PileId pile) override { record("redrawPile", PileName(pile)); }
    void redrawTable() override { record("redrawTable", ""); }
    void wait(int milliseconds, bool processMessages) override {
        waited += milliseconds;
        record("wait", std::to_string(milliseconds) + (processMessages ? ", messages" : ""));
    }
    void setCursor(CursorKind kind) override {
        record("setCursor", kind == CursorKind::Normal ? "Normal" : "Hourglass");
    }
    void flyCard(CardCode card, int fromX, int fromY, int toX, int toY) override {
        record("flyCard", ShortName(card) + " " + std::to_string(fromX) + "," +
                              std::to_string(fromY) + " " + std::to_string(toX) + "," +
                              std::to_string(toY));
    }
    void checkCommand(std::string_view name, bool on) override {
        record("checkCommand", flag(name, on));
    }
    void enableCommand(std::string_view name, bool on) override {
        record("enableCommand", flag(name, on));
    }
    void setLabel(std::string_view name, std::string_view text) override {
        labels[std::string(name)] = std::string(text);
        record("setLabel", std::string(name) + ", " + std::string(text));
    }
    void showPanel(std::string_view name, bool visible) override {
        record("showPanel", flag(name, visible));
    }
    void showPauseScreen(bool on) override { record("showPauseScreen", on ? "on" : "off"); }
    double now() override { return time; }
    std::string chooseFile(const FileRequest& request) override {
        record("chooseFile", request.title);
        if (files.empty()) return {};
        std::string path = files.front();
        files.pop_front();
        return path;
    }

    // The recorded calls of one method, with their arguments.
    std::vector<std::string> callsOf(std::string_view name) const {
        std::vector<std::string> found;
        const std::string prefix = std::string(name) + "(";
        for (const auto& call : calls)
            if (call.starts_with(prefix)) found.push_back(call);
        return found;
    }
    // Sets the clock to a time of day on a given day (days since the host's epoch).
    void setTime(int day, int hours, int minutes, double seconds) {
        time = day + (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
    }

  private:
    void record(std::string_view name, std::string_view arguments) {
        calls.push_back(std::string(name) + "(" + std::string(arguments) + ")");
    }
    static std::string flag(std::string_view name, bool on) {
        return std::string(name) + (on ? ", on" : ", off");
    }
};

}  // namespace cardvale::testing
