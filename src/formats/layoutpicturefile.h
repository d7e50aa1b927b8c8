#pragma once

#include "formats/reportlayout.h"

#include <QString>

#include <optional>

namespace rova::formats {

/// Where the pictures of a layout come from. A picture's name is relative to the layout file's
/// folder; it may name a file in a sub-folder (either path delimiter) but never one outside:
/// absolute names, drive letters and ".." are refused, and so is a name that leads out through
/// a link. File names match without regard to case, as on the system the layouts were made on.
class LayoutPictureFile {
public:
    /// True for the placeholder of picture item 293: a name of exactly eight characters that
    /// begins "KPr" and ends "293"; it names no file.
    static bool isItemPlaceholder(const QString& name);

    /// The existing file `name` resolves to inside `layoutFolder`; empty when the name is
    /// refused or nothing has it. Throws std::runtime_error ("<path>: <cause>", as every
    /// reader refuses such a file) when the name is no file to read: a folder, a pipe, a
    /// device or a link that cannot be followed.
    static std::optional<QString> resolve(const QString& layoutFolder, const QString& name);

    /// The file to load for a picture control of a layout in `format`: a current-format name
    /// with the extension ".bmp" is that bitmap; any other existing name is replaced by its
    /// ".jpg" sibling when that exists; a .vrp name gets ".bmp" appended. Empty for
    /// placeholders, refused names and missing files; throws as resolve() for a name that is
    /// no file to read.
    static std::optional<QString> toLoad(
        const QString& layoutFolder, const QString& name, LayoutFormat format);
};

} // namespace rova::formats
