#pragma once

#include "model/settingsregistryvalues.h"

#include <QGroupBox>

class QComboBox;
class QFrame;
class QLabel;

namespace rova::settings {

/// The settings dialog's box for one guide window: font, size, the three
/// colours (背景色, ﾌｫﾝﾄ色, 選択色) and a sample of two labels on the guide's
/// background that shows the choice.
class GuideLookEditor : public QGroupBox {
    Q_OBJECT
public:
    /// Object names of the controls (the form's component names).
    struct Names {
        const char* font;
        const char* size;
        const char* background; ///< the sample's background shape
        const char* textLabel;
        const char* selectLabel;
        const char* backButton;
        const char* textButton;
        const char* selectButton;
    };

    GuideLookEditor(const QString& title, const Names& names, const QString& sampleText,
        QWidget* parent = nullptr);

    /// Shows a guide's values; a size not in the list shows "9", a font not
    /// installed is still shown by name.
    void setLook(const model::GuideLook& look);
    model::GuideLook look() const;

private:
    void pickColor(std::int32_t model::GuideLook::*member);
    void showSample();

    model::GuideLook look_;
    QComboBox* font_;
    QComboBox* size_;
    QFrame* background_;
    QLabel* text_;
    QLabel* select_;
};

} // namespace rova::settings
