/*
 * Shows every message box through one function: show sounds the beep, then either passes a
 * MessageRecord to the installed hook or builds a QMessageBox with Japanese button texts. The
 * button set decides both the buttons, in the order resultsOf gives them, and the answer for
 * closing without a choice, which escapeResult derives from the same list. The hook lives in a
 * function-local static, so setHook and show share it.
 */
#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace rova::ui {

namespace {

Messages::Hook& installedHook()
{
    // Empty until setHook installs one; an empty std::function reads false in show, which then
    // builds the real box.
    static Messages::Hook hook;
    return hook;
}

std::vector<MsgResult> resultsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {MsgResult::Ok};
    case MsgButtons::OkCancel:
        return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::YesNo:
        return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel:
        return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::Yes:
        return {MsgResult::Yes};
    }
    // Reached only for a value outside the enum; it falls back to a single OK.
    return {MsgResult::Ok};
}

// はい(Y) and いいえ(N) as the desktop's boxes label them; the box takes the letters also
// without Alt.
QString buttonText(MsgResult result)
{
    switch (result) {
    case MsgResult::Ok:
        return QStringLiteral("OK");
    case MsgResult::Cancel:
        return QStringLiteral("キャンセル");
    case MsgResult::Yes:
        return QStringLiteral("はい(&Y)");
    case MsgResult::No:
        return QStringLiteral("いいえ(&N)");
    }
    return {};
}

QMessageBox::ButtonRole roleOf(MsgResult result)
{
    switch (result) {
    case MsgResult::Ok:
    case MsgResult::Yes:
        return QMessageBox::AcceptRole;
    case MsgResult::No:
        return QMessageBox::NoRole;
    case MsgResult::Cancel:
        return QMessageBox::RejectRole;
    }
    return QMessageBox::AcceptRole;
}

QMessageBox::Icon iconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Error:
        return QMessageBox::Critical;
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Information:
        return QMessageBox::Information;
    case MsgKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MsgResult showBox(const MessageRecord& message)
{
    QMessageBox box(iconOf(message.kind), QGuiApplication::applicationDisplayName(), message.text,
        QMessageBox::NoButton, QApplication::activeWindow());
    // Plain text, so a message holding markup is shown as typed.
    box.setTextFormat(Qt::PlainText);
    std::vector<std::pair<QAbstractButton*, MsgResult>> buttons;
    for (MsgResult result : resultsOf(message.buttons))
        buttons.emplace_back(box.addButton(buttonText(result), roleOf(result)), result);
    // The first button of the set is the default: OK for OkCancel, Yes for YesNo and YesNoCancel.
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front().first));
    for (const auto& [button, result] : buttons) {
        if (result == Messages::escapeResult(message.buttons))
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, result] : buttons) {
        if (box.clickedButton() == button)
            return result;
    }
    // When clickedButton matches none of the added buttons, the box answers as if closed without a
    // choice.
    return Messages::escapeResult(message.buttons);
}

} // namespace

MsgResult Messages::show(MsgKind kind, const QString& text, MsgButtons buttons, BeepTone beep)
{
    const MessageRecord message{kind, text, buttons, beep};
    // The beep sounds even when a hook answers, so tests still go through Beep.
    Beep::sound(beep);
    if (installedHook())
        return installedHook()(message);
    return showBox(message);
}

void Messages::error(const QString& text, BeepTone beep)
{
    show(MsgKind::Error, text, MsgButtons::Ok, beep);
}

void Messages::warning(const QString& text, BeepTone beep)
{
    show(MsgKind::Warning, text, MsgButtons::Ok, beep);
}

void Messages::information(const QString& text, BeepTone beep)
{
    show(MsgKind::Information, text, MsgButtons::Ok, beep);
}

MsgResult Messages::confirm(const QString& text, MsgButtons buttons, BeepTone beep)
{
    return show(MsgKind::Confirmation, text, buttons, beep);
}

Messages::Hook Messages::setHook(Hook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

MsgResult Messages::escapeResult(MsgButtons buttons)
{
    // YesNoCancel holds both Cancel and No; Cancel wins because it is tested first.
    if (offers(buttons, MsgResult::Cancel))
        return MsgResult::Cancel;
    if (offers(buttons, MsgResult::No))
        return MsgResult::No;
    // For Ok or Yes alone this is the only button: Ok gives Ok, Yes gives Yes.
    return resultsOf(buttons).front();
}

bool Messages::offers(MsgButtons buttons, MsgResult result)
{
    const auto results = resultsOf(buttons);
    return std::find(results.begin(), results.end(), result) != results.end();
}

} // namespace rova::ui
