#include "core/slots.h"

#include <charconv>

namespace cardvale {

void SessionSlots::reset() {
    for (std::string& text : texts_) text.assign(250, ' ');
    write(slot::SettingsFile, 20, "Cfg.dat");
}

void SessionSlots::resetSessionCounters() {
    write(slot::SessionWon, 4, "0000");
    write(slot::SessionLost, 4, "0000");
}

// Slot s lies at 1-based position s, s - 250 or s - 500 of its text.
std::string& SessionSlots::textOf(int slot, int& position) {
    const int which = slot < 250 ? 0 : slot < 500 ? 1 : 2;
    position = slot - (which == 0 ? 0 : which == 1 ? 250 : 500);
    return texts_[which];
}

const std::string& SessionSlots::textOf(int slot, int& position) const {
    return const_cast<SessionSlots*>(this)->textOf(slot, position);
}

void SessionSlots::write(int slot, int width, std::string_view value) {
    if (slot < 1 || slot >= 1000 || width <= 0) return;
    const auto first = value.find_first_not_of(' ');
    value = first == std::string_view::npos ? std::string_view{} : value.substr(first);
    std::string field(value.substr(0, static_cast<std::size_t>(width)));
    field.resize(static_cast<std::size_t>(width), ' ');
    int position = 0;
    std::string& text = textOf(slot, position);
    const std::size_t start = position > 0 ? static_cast<std::size_t>(position - 1) : 0;
    if (text.size() < start + field.size()) text.resize(start + field.size(), ' ');
    text.replace(start, field.size(), field);
}

std::string SessionSlots::read(int slot, int width) const {
    if (slot < 1 || slot >= 1000 || width <= 0) return "";
    int position = 0;
    const std::string& text = textOf(slot, position);
    const std::size_t start = position > 0 ? static_cast<std::size_t>(position - 1) : 0;
    if (start >= text.size()) return "";
    std::string value = text.substr(start, static_cast<std::size_t>(width));
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

long long SessionSlots::readNumber(int slot, int width, long long fallback) const {
    const std::string text = read(slot, width);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? value
                                                                                     : fallback;
}

int SessionSlots::tableValue(int table, int index, int fallback) const {
    if (table < 1 || table > 7 || index < 0 || index > 13) return fallback;
    return tables_[table - 1][index];
}

void SessionSlots::setTableValue(int table, int index, int value) {
    if (table < 1 || table > 7 || index < 0 || index > 13) return;
    tables_[table - 1][index] = static_cast<std::int16_t>(value);
}

}  // namespace cardvale
