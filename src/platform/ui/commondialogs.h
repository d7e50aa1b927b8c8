#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace rova::ui {

/// The common dialogs (open, save, folder, colour, input box), all shown
/// through ModalRunner so tests answer them by objectName: "OpenDialog",
/// "SaveDialog", "FolderDialog", "ColorDialog", "InputQuery".
class CommonDialogs {
public:
    /// The chosen file, or an empty text when cancelled. `start` is the
    /// folder or file the dialog opens on; a name typed without extension gets `defaultSuffix`.
    static QString openFileName(QWidget* parent, const QString& caption, const QString& start,
        const QString& filter, const QString& defaultSuffix = {});
    /// The save dialog gives a name typed without extension the one of the chosen filter entry
    /// and asks before it replaces an existing file, about the file that will be written.
    static QString saveFileName(
        QWidget* parent, const QString& caption, const QString& start, const QString& filter);
    /// A save dialog on filter entry `filterIndex` (from 0) of `filter`; under an entry for
    /// every file a name typed without extension gets `defaultSuffix`.
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& start,
        const QString& filter, int filterIndex, const QString& defaultSuffix);
    /// A save dialog on filter entry `filterIndex` of `filter` for a file whose kind was chosen
    /// before: a name typed without extension gets `suffix` whatever entry is chosen, choosing
    /// an entry only shows other files and leaves the typed name as it is, and the question
    /// before replacing is asked about the file that will be written.
    static QString saveFileNameOfKind(QWidget* parent, const QString& caption,
        const QString& start, const QString& filter, int filterIndex, const QString& suffix);
    /// The chosen folder, or an empty text when cancelled.
    static QString folder(QWidget* parent, const QString& caption, const QString& start);
    /// The chosen colour, or an invalid colour when cancelled.
    static QColor color(QWidget* parent, const QColor& initial);

    /// Asks for a text; returns the default when cancelled.
    static QString inputBox(
        const QString& caption, const QString& prompt, const QString& defaultText);
    /// Asks for a text preset with `value`; true and the new text on OK. A `maxBytes` above 0
    /// limits typing to as many bytes of the Japanese code page (a ByteLimit: the field the
    /// answer goes into holds no more).
    static bool inputQuery(
        const QString& caption, const QString& prompt, QString& value, int maxBytes = 0);
};

} // namespace rova::ui
