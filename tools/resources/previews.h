#pragma once
// Contact sheets of what the generator draws, written beside the build so that a person can
// look at the cards, backs and pictures without running the program.

#include <QString>

namespace cardvale::resources {

// Writes the sheets into folder; false when one cannot be written.
bool WritePreviews(const QString& folder);

}  // namespace cardvale::resources
