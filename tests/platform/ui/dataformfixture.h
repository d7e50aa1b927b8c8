#pragma once

#include "model/schema/fieldnames.h"
#include "platform/db/dbfixture.h"

#include "platform/db/datasource.h"
#include "platform/ui/dblabel.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace rova::ui::test {

/// A list master: code (32-bit) and name.
inline db::TableDef listDef()
{
    db::TableDef def;
    def.fileName = QStringLiteral("Q8LIST.DB");
    def.fields << db::FieldDef{fld::fCD, db::FieldType::Int32};
    def.fields << db::FieldDef{fld::fMei, db::FieldType::Text, 20};
    def.indexes << db::IndexDef{QString(), {fld::fCD}, true};
    return def;
}

/// A card-grid panel as the guides build them: the code (`DBText1`) over the name (`DBText2`)
/// of a line, in `color`.
inline void codeAndNamePanel(QWidget& panel, const QColor& color = {})
{
    auto label = [&](const char* name, const char* field, int top) {
        auto* l = new DbLabel(&panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setDataField(QString::fromLatin1(field));
        l->setGeometry(4, top, 100, 16);
        if (color.isValid()) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, color);
            l->setPalette(pal);
        }
    };
    label("DBText1", fld::fHinCD, 2);
    label("DBText2", fld::fMei, 20);
}

/// A form over the lines of estimate "A" (three lines L1..L3 with codes 10, 20, 30, the
/// cursor on the first) and a list master of codes 10, 20, 30 named ten, twenty, thirty.
/// Tests add the controls they need by name and find them by name.
class DataFormTest : public db::test::DbTest {
protected:
    DataFormTest()
    {
        t = openTable();
        for (int i = 1; i <= 3; ++i)
            addLine(*t, "A", 1, i, QString::number(10 * i), QStringLiteral("L%1").arg(i));
        t->first();
        source.setDataSet(t.get());

        db::tablefiles::create(dir.path(), listDef());
        list = std::make_unique<db::Table>(session);
        list->setDatabaseName(QStringLiteral("WORK"));
        list->setTableName(QStringLiteral("Q8LIST.DB"));
        list->open();
        const char* names[] = {"ten", "twenty", "thirty"};
        for (int i = 0; i < 3; ++i) {
            list->append();
            list->field(fld::fCD).setAsInteger(10 * (i + 1));
            list->field(fld::fMei).setAsString(QString::fromLatin1(names[i]));
            list->post();
        }
        listSource.setDataSet(list.get());
        layout = new QVBoxLayout(&form);
    }

    /// Shows the form and makes it the active window.
    void showForm()
    {
        form.show();
        QApplication::setActiveWindow(&form);
    }
    /// Adds a data control named `name` on field `field` of the lines.
    template <class W> W* add(const char* name, const char* field)
    {
        auto* w = new W;
        w->setObjectName(QString::fromLatin1(name));
        w->setDataSource(&source);
        w->setDataField(QString::fromLatin1(field));
        layout->addWidget(w);
        return w;
    }
    template <class W> W& find(const char* name)
    {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    /// Gives the focus to a control, as a click or Tab would.
    void focus(const char* name) { find<QWidget>(name).setFocus(Qt::TabFocusReason); }

    std::unique_ptr<db::Table> t;
    std::unique_ptr<db::Table> list;
    db::DataSource source;
    db::DataSource listSource;
    QWidget form;
    QVBoxLayout* layout = nullptr;
};

} // namespace rova::ui::test
