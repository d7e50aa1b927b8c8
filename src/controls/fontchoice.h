#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace rova::controls {

/// The font-name and font-size lists of the settings dialog.
class FontChoice {
public:
    /// A list of the installed font families.
    static QComboBox* fontList(const char* objectName, QWidget* parent);
    /// A list of the sizes `first` … `last` as texts.
    static QComboBox* sizeList(const char* objectName, int first, int last, QWidget* parent);
    /// Selects a font by name; a name that is not installed is added, so it
    /// is stored back unchanged.
    static void selectFont(QComboBox& list, const QString& family);
    /// Selects a size; a size not in the list selects the third entry ("9").
    static void selectSize(QComboBox& list, const QString& size);
};

} // namespace rova::controls
