#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace rova::ui {

QtJapanese::QtJapanese()
{
    installed_ = translator_.load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(&translator_);
}

QtJapanese::~QtJapanese()
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

} // namespace rova::ui
