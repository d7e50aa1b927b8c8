#pragma once

#include <QFileIconProvider>
#include <QString>

#include <vector>

namespace rova::ui {

/// Names the files a file dialog lists by the entries of its name filter: with the filter
/// "ﾛｳﾞｧ 6 (*.qi6);;ﾛｳﾞｧDOSﾌｧｲﾙ(*.qv4)" a .qi6 file's type reads "ﾛｳﾞｧ 6" instead of the
/// "unknown" the MIME database gives our own extensions. Where several entries match a file,
/// the one with the fewest patterns (the most specific) names it; other files keep their type.
class FilterTypeNames : public QFileIconProvider {
public:
    explicit FilterTypeNames(const QString& nameFilter);

    QString type(const QFileInfo& info) const override;

    /// The name the filter gives `fileName`, or an empty text when no entry matches it.
    QString nameOf(const QString& fileName) const;
    /// Every name the filter gives.
    QStringList names() const;

private:
    struct Entry {
        QString name;
        QStringList patterns;
    };
    std::vector<Entry> entries_;
};

} // namespace rova::ui
