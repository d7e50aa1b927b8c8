#include "statuspanels.h"

#include "elidedlabel.h"

#include <QLabel>
#include <QStatusBar>

namespace rova::ui {

// The first panel (the input guide's) gives up its width first when the bar is narrower than
// the panels: it cuts its text with "…"; the others keep their widths.
StatusPanels::StatusPanels(QStatusBar& bar, const QList<int>& widths)
{
    for (int width : widths) {
        QLabel* label = nullptr;
        if (panels_.isEmpty()) {
            auto* first = new ElidedLabel(&bar);
            first->setPreferredWidth(width);
            label = first;
        } else {
            label = new QLabel(&bar);
            label->setTextFormat(Qt::PlainText);
            if (width > 0)
                label->setFixedWidth(width);
        }
        label->setObjectName(QStringLiteral("Panel%1").arg(panels_.size()));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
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
