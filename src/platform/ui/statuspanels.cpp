#include "statuspanels.h"

#include <QLabel>
#include <QStatusBar>

namespace rova::ui {

StatusPanels::StatusPanels(QStatusBar& bar, const QList<int>& widths)
{
    for (int width : widths) {
        auto* label = new QLabel(&bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(panels_.size()));
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (width > 0)
            label->setFixedWidth(width);
        bar.addWidget(label, width > 0 ? 0 : 1);
        panels_.append(label);
    }
}

void StatusPanels::setText(int index, const QString& text)
{
    panel(index).setText(text);
}

QString StatusPanels::text(int index) const
{
    return panel(index).text();
}

QLabel& StatusPanels::panel(int index) const
{
    return *panels_.at(index);
}

} // namespace rova::ui
