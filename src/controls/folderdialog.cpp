#include "folderdialog.h"

#include "platform/ui/commondialogs.h"
#include "platform/ui/directorylistbox.h"
#include "platform/ui/drivecombobox.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::controls {

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

FolderDialog::FolderDialog(QWidget* parent)
    : QDialog(parent)
    , Label1(new QLabel(this))
    , DList1(new ui::DirectoryListBox(this))
    , DriveComboBox1(new ui::DriveComboBox(this))
    , Button1(makeButton(this, "Button1", QStringLiteral("OK")))
    , Button2(makeButton(this, "Button2", QStringLiteral("ｷｬﾝｾﾙ")))
    , Button3(makeButton(this, "Button3", QStringLiteral("ﾌｫﾙﾀﾞの作成")))
{
    setObjectName(QStringLiteral("FrmFld"));
    setWindowTitle(QStringLiteral("ﾌｫﾙﾀﾞ選択"));
    Label1->setObjectName(QStringLiteral("Label1"));
    DList1->setObjectName(QStringLiteral("DList1"));
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DList1->setDirLabel(Label1);
    DriveComboBox1->setDirList(DList1);
    Button1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DList1);
    layout->addWidget(DriveComboBox1);
    layout->addLayout(buttons);
    resize(320, 300);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, ui::guard([this] { Button3Click(); }));
}

void FolderDialog::Button3Click()
{
    QString path = DList1->directory();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (!ui::CommonDialogs::inputQuery(
            QStringLiteral("新規ﾌｫﾙﾀﾞ作成"), QStringLiteral("ﾌｫﾙﾀﾞ名を入力して下さい"), path))
        return;
    // A bare name is made inside the current folder, not in the program's working folder.
    const QString target = QDir(DList1->directory()).absoluteFilePath(path.trimmed());
    if (QFileInfo::exists(target)) {
        ui::Messages::error(QStringLiteral("ﾌｫﾙﾀﾞが既に存在します"));
        return;
    }
    if (path.trimmed().isEmpty() || !QDir().mkdir(target)) {
        ui::Messages::error(QStringLiteral("ﾌｫﾙﾀﾞを作成できません"));
        return;
    }
    DList1->setDirectory(target);
}

} // namespace rova::controls
