#pragma once

#include <QTranslator>

namespace rova::ui {

/// Qt's own texts in Japanese (the standard dialogs' "Look in", "File name", buttons and
/// messages), whatever the user's locale: every other text of the program is Japanese. Installed
/// for the lifetime of the object. Without Qt's translation files installed the dialogs stay in
/// English; installed() says which.
class QtJapanese {
public:
    QtJapanese();
    ~QtJapanese();
    QtJapanese(const QtJapanese&) = delete;
    QtJapanese& operator=(const QtJapanese&) = delete;

    bool installed() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_ = false;
};

} // namespace rova::ui
