#pragma once

#include <QDialog>

#include <functional>

namespace rova::controls {
class ChoiceGroup;
}

namespace rova::exports {

/// How an estimate goes by mail.
enum class MailChoice { Body = 0, Attachment = 1 };

/// `TFrSelMail` (ﾒｰﾙ送信): body text or attachment. Opened by the export dialog's
/// ﾒｰﾙ送信... (body text chosen at start; OK closes) or by the editor's send command
/// (attachment chosen at start; OK with the attachment first asks the confirmation dialog
/// `TFrDummy` placed above it, whose 保存してから送信 runs `saveAndSend`, which returns true when
/// the mail went out: the choice then closes with OK, else it stays open).
class MailChoiceDialog : public QDialog {
public:
    MailChoiceDialog(MailChoice start, std::function<bool()> saveAndSend, QWidget* parent = nullptr);

    MailChoice choice() const;

private:
    void confirm();
    bool confirmAttachment();

    controls::ChoiceGroup* choice_;
    std::function<bool()> saveAndSend_;
};

} // namespace rova::exports
