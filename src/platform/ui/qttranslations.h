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
    /// The file type names ("Folder", "Drive", "%1 File") under the name Qt now asks them by,
    /// QAbstractFileIconProvider; the catalogue still keeps them under QFileDialog.
    class FileTypeNames : public QTranslator {
    public:
        explicit FileTypeNames(const QTranslator& catalogue);
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* sourceText,
            const char* disambiguation = nullptr, int n = -1) const override;

    private:
        const QTranslator& catalogue_;
    };

    QTranslator translator_;
    FileTypeNames fileTypeNames_{translator_};
    bool installed_ = false;
};

} // namespace rova::ui
