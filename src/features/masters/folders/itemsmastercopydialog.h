#pragma once

#include <QDialog>

namespace rova::db {
class Session;
}

namespace rova::ui {
class DirectoryListBox;
}

namespace rova::masters {

/// The copy of an items master `TFrmFld2` ("品名ﾏｽﾀ ｺﾋﾟｰ"): a drive box and folder list under
/// "転送元" and under "転送先", OK, ｷｬﾝｾﾙ and ﾌｫﾙﾀﾞの作成. OK copies the items master's files
/// (never files by pattern) from the source folder to the target folder and rebuilds the
/// indexes of the copies; the master in use is never a target. A refusal keeps the dialog open.
class ItemsMasterCopyDialog : public QDialog {
    Q_OBJECT
public:
    /// `inUseFolder`: the folder of the master in use; `session`: the session whose alias
    /// ROVAHIN4A addresses the copies (Session3).
    ItemsMasterCopyDialog(const QString& inUseFolder, db::Session& session, QWidget* owner = nullptr);

    void setSourceFolder(const QString& folder);
    void setTargetFolder(const QString& folder);

private:
    QWidget* makeSide(const char* caption, ui::DirectoryListBox*& list, int number);
    void BtnOKClick();
    bool copyAllowed(const QString& source, const QString& target) const;
    void createFolder();

    QString inUseFolder_;
    db::Session& session_;
    ui::DirectoryListBox* sources_ = nullptr;
    ui::DirectoryListBox* targets_ = nullptr;
};

} // namespace rova::masters
