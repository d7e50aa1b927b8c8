/*
 * Loads Qt's Japanese catalogue and installs it with a second translator that answers file type
 * names, asked under QAbstractFileIconProvider, from the catalogue's QFileDialog entries.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace rova::ui {

QtJapanese::QtJapanese()
{
    // Nothing is installed unless the file loads; installed_ stays false if either step fails.
    installed_ = translator_.load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(&translator_);
    if (installed_)
        QCoreApplication::installTranslator(&fileTypeNames_);
}

QtJapanese::~QtJapanese()
{
    if (!installed_)
        return;
    QCoreApplication::removeTranslator(&fileTypeNames_);
    QCoreApplication::removeTranslator(&translator_);
}

QtJapanese::FileTypeNames::FileTypeNames(const QTranslator& catalogue)
    : catalogue_(catalogue)
{
}

QString QtJapanese::FileTypeNames::translate(
    const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    // An empty answer leaves every other context to the other installed translators.
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
        return {};
    return catalogue_.translate("QFileDialog", sourceText, disambiguation, n);
}

} // namespace rova::ui
