/*
 * Makes the named font-family and font-size combo boxes and selects a stored value in each.
 */
#include "controls/fontchoice.h"

#include <QComboBox>
#include <QFontDatabase>

namespace rova::controls {

QComboBox* FontChoice::fontList(const char* objectName, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(objectName));
    list->addItems(QFontDatabase::families());
    return list;
}

QComboBox* FontChoice::sizeList(const char* objectName, int first, int last, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(objectName));
    // A range with first above last leaves the list empty.
    for (int size = first; size <= last; ++size)
        list->addItem(QString::number(size));
    return list;
}

void FontChoice::selectFont(QComboBox& list, const QString& family)
{
    // After the add, the second findText finds the entry just appended.
    if (list.findText(family) < 0)
        list.addItem(family);
    list.setCurrentIndex(list.findText(family));
}

void FontChoice::selectSize(QComboBox& list, const QString& size)
{
    const int index = list.findText(size);
    // Index 2 is "9" only for a list built from 7; for another first size it is first+2.
    list.setCurrentIndex(index >= 0 ? index : 2);
}

} // namespace rova::controls
