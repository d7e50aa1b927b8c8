/*
 * Edits one GuideLook inside a group box: a font list, a size list, three buttons that each open a
 * colour dialog for one colour member, and a sample frame with two labels. The colours live in
 * look_, while the font and size live only in the combo boxes. look() joins the two. Every change,
 * whether a combo edit, a picked colour or setLook, ends in showSample, which repaints the frame
 * and both labels from look_ and the combos' current text.
 */
#include "features/settings/guidelookeditor.h"

#include "controls/fontchoice.h"
#include "model/storedcolor.h"

#include "platform/ui/commondialogs.h"
#include "platform/ui/guarded.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace rova::settings {

namespace {

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps these buttons from becoming the dialog's default when they have focus, so Enter does
    // not open a colour dialog.
    b->setAutoDefault(false);
    return b;
}

QLabel* sampleLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

GuideLookEditor::GuideLookEditor(
    const QString& title, const Names& names, const QString& sampleText, QWidget* parent)
    : QGroupBox(title, parent)
    , font_(controls::FontChoice::fontList(names.font, this))
    , size_(controls::FontChoice::sizeList(names.size, 7, 16, this))
    , background_(new QFrame(this))
    , text_(sampleLabel(names.textLabel, sampleText, background_))
    , select_(sampleLabel(names.selectLabel, u"選択中"_s, background_))
{
    background_->setObjectName(QString::fromLatin1(names.background));
    // Without auto-fill the frame would not paint the Window colour that showSample sets in its
    // palette.
    background_->setAutoFillBackground(true);
    auto* sample = new QVBoxLayout(background_);
    sample->addWidget(text_);
    sample->addWidget(select_);

    auto* layout = new QGridLayout(this);
    layout->addWidget(font_, 0, 0, 1, 2);
    layout->addWidget(size_, 0, 2);
    layout->addWidget(background_, 1, 0, 3, 2);
    // Parallel to members below: button i edits member i and sits in grid row 1 + i, column 2,
    // beside the sample that spans rows 1 to 3.
    const std::pair<const char*, QString> buttons[] = {
        {names.backButton, u"背景色"_s},
        {names.textButton, u"ﾌｫﾝﾄ色"_s},
        {names.selectButton, u"選択色"_s},
    };
    std::int32_t model::GuideLook::*members[]
        = {&model::GuideLook::background, &model::GuideLook::text, &model::GuideLook::selectedText};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = button(buttons[i].first, buttons[i].second, this);
        layout->addWidget(b, 1 + i, 2);
        // The member pointer is captured by value, so each button's handler keeps its own colour
        // field.
        connect(b, &QPushButton::clicked, this,
            ui::guard([this, member = members[i]] { pickColor(member); }));
    }
    // Font and size changes refresh the sample here; colour changes refresh it in pickColor.
    connect(font_, &QComboBox::currentTextChanged, this, [this] { showSample(); });
    connect(size_, &QComboBox::currentTextChanged, this, [this] { showSample(); });
}

void GuideLookEditor::setLook(const model::GuideLook& look)
{
    // look_ is assigned before the combos are selected, so any showSample run by their change
    // signals already uses the new colours.
    look_ = look;
    controls::FontChoice::selectFont(*font_, look.font);
    controls::FontChoice::selectSize(*size_, look.fontSize);
    showSample();
}

model::GuideLook GuideLookEditor::look() const
{
    // The colours come from look_, while font and size are taken as text from the combos, not from
    // look_.
    model::GuideLook look = look_;
    look.font = font_->currentText();
    look.fontSize = size_->currentText();
    return look;
}

void GuideLookEditor::pickColor(std::int32_t model::GuideLook::*member)
{
    const QColor chosen
        = ui::CommonDialogs::color(this, model::StoredColor::toQColor(look_.*member));
    // An invalid colour leaves the member and the sample as they were.
    if (!chosen.isValid())
        return;
    look_.*member = model::StoredColor::fromQColor(chosen);
    showSample();
}

void GuideLookEditor::showSample()
{
    QFont font(font_->currentText());
    // The size text becomes the point size, for example "10" gives 10 points.
    font.setPointSize(size_->currentText().toInt());
    QPalette back = background_->palette();
    back.setColor(QPalette::Window, model::StoredColor::toQColor(look_.background));
    background_->setPalette(back);
    // Pairs each label with the colour it shows: the sample text with text, the 選択中 label with
    // selectedText.
    const std::pair<QLabel*, std::int32_t> labels[]
        = {{text_, look_.text}, {select_, look_.selectedText}};
    for (const auto& [label, color] : labels) {
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, model::StoredColor::toQColor(color));
        label->setPalette(palette);
    }
}

} // namespace rova::settings
