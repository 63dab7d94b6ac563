#pragma once
// Card backs ("decks"): each built-in deck number has a design of its own, drawn at any size.

#include <QImage>
#include <QString>
#include <vector>

namespace cardvale::resources {

struct DeckInfo {
    int number;       // the deck number of the resource name "D" size + three digits
    QString display;  // the name the customization dialog shows
};

// The 28 built-in decks.
const std::vector<DeckInfo>& BuiltInDecks();

// The back of deck number at width × height, transparent outside the rounded corners.
QImage DrawBack(int number, int width, int height);

// The add-on pack's decks, numbered from 101 on, drawn like the built-in ones.
const std::vector<DeckInfo>& AddOnDecks();

}  // namespace cardvale::resources
