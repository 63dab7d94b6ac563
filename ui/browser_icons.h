#pragma once
// The pictures the selection windows share: the picture library beside the program (read
// once), the variant type icons with their won and lost marks, the folder icon and the small
// card pictures of the previews.

#include <QIcon>
#include <QImage>

#include <filesystem>
#include <string_view>

#include "records/play_marks.h"
#include "rules/preview_layouts.h"

namespace cardvale {

class ResourceLibrary;

// "SOL.RGF" of the program folder, read at the first call; null when it cannot be read (the
// windows then show no pictures), with the reason in error.
const ResourceLibrary* SelectionLibrary(const std::filesystem::path& programDir,
                                        QString* error = nullptr);
// "solp.dat" of the program folder, read at the first call.
const PreviewLayouts& SelectionPreviewLayouts(const std::filesystem::path& programDir);

// The icon of a variant type with its mark (Plain for the type's plain icon); a customized
// variant has type 800. A null icon when the library lacks the picture.
QIcon VariantIcon(const ResourceLibrary* library, int type, PlayMark mark);
// "S_TREE1".
QIcon FolderIcon(const ResourceLibrary* library);
// A picture of the library by name, null when absent.
QImage LibraryPicture(const ResourceLibrary* library, std::string_view name);
// The "L" card picture of a preview: a card code, the back or the empty-pile mark.
QImage SmallCardPicture(const ResourceLibrary* library, int picture);

}  // namespace cardvale
