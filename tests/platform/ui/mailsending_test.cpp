// The two mail routines over a recorded desktop: what xdg-email gets, the mailto: link's
// encoding, and that an attachment never leaves without a mail program that takes it.
#include "platform/os/mailprogram.h"
#include "platform/os/shell.h"
#include "platform/ui/mailsending.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrlQuery>

using namespace rova;
using namespace Qt::StringLiterals;
using os::MailProgram;
using ui::MailSending;

namespace {

/// A desktop with or without xdg-email and a given default mail program, recording the runs
/// and the links opened.
class RecordedDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three hooks stand in for the desktop: the first answers true only for xdg-email while
        // hasComposer is set, the second gives the default mail program's desktop entry, and the
        // third records each run and returns runSucceeds. The desktop it replaces is kept for
        // TearDown.
        previous_ = MailProgram::setDesktop({[this](const QString& program) {
                                                 return program == u"xdg-email"_s && hasComposer;
                                             },
            [this] { return mailEntry; },
            [this](const QString& program, const QStringList& arguments) {
                // A run is stored as the program, a space, then its arguments joined by '|', so
                // one string compares the whole argument list, for example "xdg-email
                // --utf8|--subject|001".
                runs.append(program + u' ' + arguments.join(u'|'));
                return runSucceeds;
            }});
        // Every URL opened through the shell is recorded, and the open reports linkOpens.
        previousOpen_ = os::Shell::setOpenHandler([this](const QUrl& url) {
            links.append(url);
            return linkOpens;
        });
    }
    // Puts back both hooks so that later tests see the desktop they had before.
    void TearDown() override
    {
        MailProgram::setDesktop(previous_);
        os::Shell::setOpenHandler(previousOpen_);
    }

    bool hasComposer = true;
    QString mailEntry = u"thunderbird.desktop"_s;
    bool runSucceeds = true;
    bool linkOpens = true;
    QStringList runs;
    QList<QUrl> links;
    test::UiScript ui;

private:
    MailProgram::Desktop previous_;
    os::Shell::OpenHandler previousOpen_;
};

} // namespace

TEST_F(RecordedDesktop, AnAttachmentGoesThroughXdgEmailAsArguments)
{
    // The subject, shell characters and all, arrives as a single argument, and the file path with
    // its space and kanji as the one after --attach.
    EXPECT_TRUE(MailSending::sendMailMapi({}, u"No.1; rm -rf ~"_s, true, u"/tmp/見積 1.qi6"_s));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0], u"xdg-email --utf8|--subject|No.1; rm -rf ~|--attach|/tmp/見積 1.qi6"_s);
    EXPECT_TRUE(links.isEmpty());
}

TEST_F(RecordedDesktop, NoAttachmentWithoutAMailProgramThatTakesIt)
{
    // Three cases that refuse an attachment: no xdg-email, xdg-email with claws-mail as the
    // default, and xdg-email with no default entry at all.
    for (const auto& [composer, entry] : {std::pair{false, u"thunderbird.desktop"_s},
             std::pair{true, u"claws-mail.desktop"_s}, std::pair{true, QString()}}) {
        hasComposer = composer;
        mailEntry = entry;
        // Each refusal shows a box, so each case queues its own answer.
        ui.answer(ui::MsgResult::Ok);
        EXPECT_FALSE(MailSending::sendMailMapi({}, u"001"_s, true, u"/tmp/a.qi6"_s));
    }
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(links.isEmpty()) << "never a mail without its file";
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[0].text, MailSending::noAttachingProgramText());
}

TEST_F(RecordedDesktop, ABodyGoesToXdgEmailOrElseToTheLink)
{
    // Without an attachment, claws-mail as the default still goes through xdg-email; each body
    // line ends with "\r\n", the last one included.
    mailEntry = u"claws-mail.desktop"_s;
    EXPECT_TRUE(MailSending::sendMailMapi({u"a\tb"_s, u"c"_s}, u"001"_s, false, {}));
    EXPECT_EQ(runs, QStringList{u"xdg-email --utf8|--subject|001|--body|a\tb\r\nc\r\n"_s});
    // Without xdg-email, a body alone falls back to opening a mailto: link.
    hasComposer = false;
    EXPECT_TRUE(MailSending::sendMailMapi({u"x"_s}, u"001"_s, false, {}));
    EXPECT_EQ(links.size(), 1);
}

TEST_F(RecordedDesktop, TheMailtoLinkDecodesToTheSameTexts)
{
    // The subject and body carry &, #, ?, %, =, + and an empty line, which would split or cut the
    // query if they were left unescaped.
    const QString subject = u"見積 No.&1#?"_s;
    const QStringList body{u"工事 & 材料 100%"_s, u"a=b?c#d+e"_s, u""_s, u"終わり"_s};
    EXPECT_TRUE(MailSending::sendMailTo(body, subject));
    ASSERT_EQ(links.size(), 1);
    const QByteArray encoded = links[0].toEncoded();
    EXPECT_TRUE(encoded.startsWith("mailto:?subject="));
    // After the two keys, every character must be unreserved or an uppercase percent escape, so
    // the link holds exactly one subject and one body.
    const QRegularExpression fullyEncoded(u"^mailto:\\?subject=%1&body=%1$"_s.arg(
        u"([A-Za-z0-9._~-]|%[0-9A-F]{2})*"_s));
    EXPECT_TRUE(fullyEncoded.match(QString::fromLatin1(encoded)).hasMatch()) << encoded.data();
    // The values are read still encoded and then decoded as UTF-8, so the comparison checks the
    // link's own encoding rather than Qt's.
    const QUrlQuery query(links[0].query(QUrl::FullyEncoded));
    const auto decoded = [&](const QString& key) {
        return QUrl::fromPercentEncoding(query.queryItemValue(key, QUrl::FullyEncoded).toUtf8());
    };
    EXPECT_EQ(decoded(u"subject"_s), subject);
    EXPECT_EQ(decoded(u"body"_s), body.join(u"\r\n"_s) + u"\r\n"_s) << "every line ends with a break";
}

TEST_F(RecordedDesktop, FailuresAreTold)
{
    runSucceeds = false;
    ui.answer(ui::MsgResult::Ok);
    EXPECT_FALSE(MailSending::sendMailMapi({}, u"001"_s, true, u"/tmp/a.qi6"_s));
    linkOpens = false;
    ui.answer(ui::MsgResult::Ok);
    EXPECT_FALSE(MailSending::sendMailTo({u"x"_s}, u"001"_s));
    ASSERT_EQ(ui.messages().size(), 2u);
    // The failed link open, the second box, shows the generic mail failure text.
    EXPECT_EQ(ui.messages()[1].text, u"メール送信に失敗しました。"_s);
}
