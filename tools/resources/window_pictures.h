#pragma once
// Pictures of the windows around the table: toolbar and menu icons, tree icons, status bar
// and suit pictures, feature bars, the pause and demo pictures, dialog previews, and cursors.

#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

namespace cardvale::resources {

struct NamedPicture {
    QString name;
    QImage picture;
    QColor key;      // the colour that fully transparent pixels carry
    QPoint hotSpot;  // cursors only
};

// Every picture of the main window and its dialogs, by resource name.
std::vector<NamedPicture> WindowPictures();
// The twelve pointer shapes "CUR_..." (table and drag variants).
std::vector<NamedPicture> Cursors();

// The game-type icon names of the browser (without the "_WIN" and like suffixes).
const std::vector<QString>& GameTypeIconNames();

}  // namespace cardvale::resources
