/*
 * Binds a QPlainTextEdit to a field. The field's CR LF breaks become LF for the editor, and
 * fieldText turns them back on commit. Tab moves the focus instead of inserting a tab character.
 */
#include "dbmemo.h"

#include "dataediting.h"
#include "fielddatalink.h"

#include "platform/db/field.h"

namespace rova::ui {

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , DataControl(static_cast<QWidget&>(*this))
{
    setTabChangesFocus(true);
    link().setTypedInput(true, false);
    link().events().onDataChange = [this](db::Field* f) {
        QString text = f ? readSafely<QString>([&] { return f->text(); }, {}) : QString();
        // The editor holds LF breaks, so comparing after the conversion avoids resetting an
        // unchanged text.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (text != toPlainText()) // the same text keeps the cursor
            setPlainText(text);
    };
    link().events().onUpdateData = [this](db::Field& f) { f.setText(fieldText()); };
    connect(this, &QPlainTextEdit::textChanged, &link(), &FieldDataLink::setModified);
}

QString DbMemo::fieldText() const
{
    return toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

} // namespace rova::ui
