#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace rova::controls {

/// A group of radio buttons that stands for one coded field: each button
/// has the code stored when it is chosen ("1", "2", …).
class ChoiceGroup : public QGroupBox {
    Q_OBJECT
public:
    /// `items` are the captions, `codes` the stored values in the same order.
    ChoiceGroup(const QString& objectName, const QString& title, const QStringList& items,
        const QStringList& codes, QWidget* parent = nullptr);

    /// The chosen position; -1 when none.
    int itemIndex() const;
    void setItemIndex(int index);
    /// The code of the chosen button; empty when none.
    QString code() const;
    /// Chooses the button of `code`; none when the code is unknown.
    void setCode(const QString& code);
    const QStringList& codes() const { return codes_; }
    /// True once the user clicked a button (the chosen one too) since the choice was last set
    /// in code: the user chose, even when the choice shown stays.
    bool chosenByUser() const { return chosenByUser_; }

signals:
    void changed();

private:
    QButtonGroup* buttons_;
    QStringList codes_;
    bool chosenByUser_ = false;
};

} // namespace rova::controls
