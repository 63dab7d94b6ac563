#pragma once
// Table backgrounds: seamless tiles made from periodic noise and patterns.

#include <QImage>
#include <QString>
#include <vector>

namespace cardvale::resources {

struct BackgroundInfo {
    int number;       // "B" + three digits; for the add-on pack, 0
    QString name;     // resource name of an add-on background, else empty
    QString group;    // the tree group of the customization dialog
    QString display;  // the item text
};

const std::vector<BackgroundInfo>& BuiltInBackgrounds();
const std::vector<BackgroundInfo>& AddOnBackgrounds();

// A tile that repeats without seams.
QImage DrawBackground(const BackgroundInfo& info);

}  // namespace cardvale::resources
