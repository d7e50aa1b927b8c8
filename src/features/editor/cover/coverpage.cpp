/*
 * Runs the estimate's cover page: it binds the header's field settings and code lookups, keeps the
 * words beside the codes and the company name in step with the header source, and shows the input
 * and code guides as the focus enters a box. It also filters keys in the boxes, checks the order
 * state after its box is left, and puts the estimate's dates in the status bar. The constructor
 * builds every widget, and setupHeader() must follow once the document's tables are open, since
 * its hooks write into widgets made by build(). Each box carries this page as its event filter,
 * which routes focus and key events to the handlers. guide() prefers the page's own code guide
 * over the frame's.
 */
#include "features/editor/cover/coverpage.h"
#include "model/schema/fieldnames.h"

#include "controls/showinputguide.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/codeguideaccess.h"
#include "features/editor/cover/covercodetexts.h"
#include "features/editor/cover/coverfieldsettings.h"
#include "features/editor/cover/coverkeyfilter.h"
#include "features/editor/cover/coverlookups.h"
#include "features/editor/cover/customerdetailsdialog.h"
#include "features/editor/editorhost.h"
#include "features/editor/posting/linepostingstate.h"
#include "platform/db/conversions.h"
#include "platform/db/table.h"
#include "platform/os/registry.h"
#include "platform/ui/beep.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/statuspanels.h"
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace rova::editor {

namespace {

/// The input guide shown after the customer details.
constexpr quint8 kCustomerDetailsGuide = 49;

/// A focus change inside the window, as opposed to the window losing or regaining the
/// activation (a message box, another window), which enters or leaves no box.
bool movesFocus(const QEvent& event)
{
    // Only called for FocusIn and FocusOut events, so the cast matches the event's real type.
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void showCode(QLineEdit* box, const std::optional<QString>& text)
{
    // A code with no meaning leaves the box's previous text.
    if (text)
        box->setText(*text);
}

QString dateText(const db::Field& field)
{
    return db::conversions::fromDayCount(field.asDateTime())
        .date()
        .toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

CoverPage::CoverPage(
    documents::EstimateDocument& document, EditorHost& host, const LinePostingState& editing)
    : document_(document)
    , host_(host)
    , editing_(editing)
{
    setObjectName(QStringLiteral("Tbs1"));
    // Building in the constructor means every widget pointer is set before any handler can run.
    build();
}

CoverPage::~CoverPage() = default;

void CoverPage::setupHeader()
{
    db::Table& header = document_.header();
    CoverFieldSettings::apply(header);
    documents::DataModule& dataModule = document_.dataModule();
    // The lookups keep references to the header and the three masters, and their hooks write into
    // this page's widgets.
    lookups_ = std::make_unique<CoverLookups>(header, dataModule.TblTis(), dataModule.TblTnt(),
        dataModule.TblGrp(),
        CoverLookups::Hooks{
            [this](const QString& words) { roundingWords_->setText(words); },
            [this](int list, const QString& code) {
                // The guide moves only when it is open and showing the list that the found code
                // belongs to.
                if (guide() && guide()->isVisible() && guide()->listType() == list)
                    guide()->locate(code);
            },
        });
    lookups_->install();
    // The memo is the detail of the header: a memo typed where the estimate has none is
    // the estimate's own row.
    document_.memo().events().onNewRecord
        = [this](db::Table& memo) { memo.field(fld::fMisNo).setAsString(document_.key()); };
    // Needs CoverFieldSettings::apply above to have run, since rightAligned reads the settings it
    // made; each box is found by its name in boxes_.
    for (const CoverBox& box : CoverBoxes()) {
        if (CoverFieldSettings::rightAligned(QString::fromLatin1(box.field)))
            boxes_.value(QString::fromLatin1(box.name))->setAlignment(Qt::AlignRight);
    }
    // The words beside the codes follow the header, also where no box changed it (an undo,
    // a setting put back).
    connect(
        &document_.headerSource(), &db::DataSource::dataChanged, this, [this](db::Field* field) {
            // Code words refresh on any change; the company name only when the change is to
            // fSyaCD, or the change names no field.
            ui::guarded([this] { showCodeMeanings(); });
            if (!field || field->fieldName() == fld::fSyaCD)
                ui::guarded([this] { refreshCompanyName(); });
        });
    // A change of the whole record refreshes both.
    connect(&document_.headerSource(), &db::DataSource::dataSetChanged, this, [this] {
        ui::guarded([this] {
            showCodeMeanings();
            refreshCompanyName();
        });
    });
}

// ---- what the header shows ----

void CoverPage::showCodeMeanings()
{
    db::Table& header = document_.header();
    // With no header row the word boxes keep their last texts.
    if (!header.active() || header.isEmpty())
        return;
    const auto text = [&header](const char* field) {
        return header.field(QString::fromLatin1(field)).asString();
    };
    showCode(roundingWords_, RoundingText(text(fld::fHasu)));
    showCode(taxRoundingWords_, RoundingText(text(fld::fZHasu)));
    showCode(taxModeWords_, TaxModeText(text(fld::fZSyori)));
    showCode(orderStateWords_, OrderStateText(text(fld::fJyuKu)));
    showCode(priceSourceWords_, PriceSourceText(text(fld::fTanKu)));
}

void CoverPage::setInvoice(bool invoice)
{
    invoiceButton_->setEnabled(invoice);
}

void CoverPage::applyFont(const QString& registryFile)
{
    const os::Registry registry(os::Registry::programSection, registryFile);
    QFont cover = font();
    cover.setFamily(registry.readString(QStringLiteral("KenFont"), cover.family()));
    const int size = registry.readInteger(QStringLiteral("KenFSize"), cover.pointSize());
    // A size of 0 or less from the registry keeps the current point size.
    if (size > 0)
        cover.setPointSize(size);
    setFont(cover);
}

void CoverPage::showHeaderDates()
{
    // Field and panel prefix per panel, in the order of the three panels made in build().
    const std::pair<const char*, const char*> dates[]
        = {{fld::fCrDate, "作成　"}, {fld::fEdDate, "修正　"}, {fld::fPrDate, "印刷　"}};
    for (int panel = 0; panel < 3; ++panel) {
        const db::Field& field = document_.header().field(QString::fromLatin1(dates[panel].first));
        datePanels_->setText(panel,
            field.asDateTime() != 0 ? QString::fromUtf8(dates[panel].second) + dateText(field)
                                    : QString());
    }
}

// ---- entering and leaving boxes ----

void CoverPage::showInputGuide(const CoverBox& box)
{
    // The guide's wording depends on whether a grid cell is being edited and whether the lines
    // table is out of edit mode.
    const controls::InputGuideState editor{editing_.cellEditActive, !document_.lines().isEditing()};
    controls::ShowInputGuide(host_.statusPanels(), quint8(box.guide), editor);
}

void CoverPage::showGuidesFor(const CoverBox& box)
{
    showInputGuide(box);
    if (!guide())
        return;
    // A box without a code list hides the guide only in automatic mode, so a guide the user opened
    // stays open.
    if (box.guideList == kNoGuideList) {
        if (automaticGuide())
            guide()->hide();
        return;
    }
    guide()->setListType(box.guideList);
    // An open guide reloads for the box's list; a hidden one is shown only in automatic mode, and
    // without taking the focus, so typing stays in the box.
    if (guide()->isVisible()) {
        guide()->loadList();
    } else if (automaticGuide()) {
        guide()->loadList();
        guide()->showWithoutFocus();
    }
}

const CoverBox* CoverPage::coverBoxOf(const QWidget* focused) const
{
    const auto* edit = qobject_cast<const QLineEdit*>(focused);
    const CoverBox* coverBox = edit ? FindCoverBox(edit->objectName()) : nullptr;
    // A widget that only shares a box's name with the box table, but is not this page's box, gives
    // null.
    return coverBox && box(edit->objectName()) == edit ? coverBox : nullptr;
}

void CoverPage::enterBox(QWidget* focused)
{
    if (const CoverBox* coverBox = coverBoxOf(focused))
        showGuidesFor(*coverBox);
}

bool CoverPage::showInputGuideOf(const QWidget* focused)
{
    const CoverBox* coverBox = coverBoxOf(focused);
    if (coverBox)
        showInputGuide(*coverBox);
    return coverBox;
}

void CoverPage::checkOrderState()
{
    QLineEdit* edit = box(QStringLiteral("EditJyuKu"));
    const QString code = edit->text().trimmed();
    if (const std::optional<QString> words
        = OrderStateText(code.isEmpty() ? QStringLiteral("1") : code)) {
        orderStateWords_->setText(*words);
        return;
    }
    ui::Messages::warning(QStringLiteral("\r\n受注区分コードの誤り"));
    // OtherFocusReason counts as a real focus move for movesFocus, so entering the box again shows
    // its guides.
    edit->setFocus(Qt::OtherFocusReason);
}

void CoverPage::focusCodeGuide()
{
    if (!guide())
        return;
    // A hidden guide is loaded and shown before the focus moves onto its list.
    if (!guide()->isVisible()) {
        guide()->loadList();
        guide()->showWithoutFocus();
    }
    guide()->focusList();
}

void CoverPage::showCustomerDetails()
{
    const db::Table& header = document_.header();
    CustomerDetailsDialog::showDetails(document_.headerSource(), host_.statusPanels(),
        header.field(fld::fTei1).asString(), header.field(fld::fTei2).asString(), this);
    // Guide 49 replaces whatever input guide was shown before the dialog.
    controls::ShowInputGuide(host_.statusPanels(), kCustomerDetailsGuide,
        {editing_.cellEditActive, !document_.lines().isEditing()});
}

CodeGuideAccess* CoverPage::guide() const
{
    // Null only when neither the page nor the frame has a code guide.
    return guide_ ? guide_ : host_.codeGuide();
}

bool CoverPage::automaticGuide() const
{
    return host_.isCommandChecked(QStringLiteral("MnAutoG"));
}

// ---- events of the boxes ----

bool CoverPage::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const CoverBox* coverBox = edit ? FindCoverBox(edit->objectName()) : nullptr;
    // Widgets that are not cover boxes get the base filter.
    if (!coverBox)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Window activation changes and popups neither show nor move the guides.
        if (movesFocus(*event))
            ui::guarded([&] { showGuidesFor(*coverBox); });
        break;
    case QEvent::FocusOut:
        // The box writes its text into the header first; the check runs after it.
        if (movesFocus(*event) && edit == box(QStringLiteral("EditJyuKu")))
            QMetaObject::invokeMethod(
                this, [this] { ui::guarded([this] { checkOrderState(); }); }, Qt::QueuedConnection);
        break;
    case QEvent::KeyPress:
        // The result decides whether the key is used up.
        return filterKey(*edit, *coverBox, static_cast<QKeyEvent&>(*event));
    default:
        break;
    }
    return false;
}

// The digit and labour-price filters and F1; true when the key is used up here.
bool CoverPage::filterKey(QLineEdit& edit, const CoverBox& box, QKeyEvent& event)
{
    // F1 in a box without a code list falls through to the filters.
    if (event.key() == Qt::Key_F1 && box.guideList != kNoGuideList) {
        ui::guarded([this] { focusCodeGuide(); });
        return true;
    }
    if (box.keys == CoverKeys::Any)
        return false;
    const QChar typed = CoverKeyFilter::typedCharacter(event);
    // Keys that type no character, such as arrows or Delete, pass through.
    if (typed.isNull())
        return false;
    // The selection is part of the state, so typing over selected text in a full box can still be
    // taken.
    const CoverKeyFilter::BoxState state{edit.text(), edit.hasSelectedText(), boxWidth(box)};
    if (CoverKeyFilter::accepts(box.keys, typed, state))
        return false;
    // A refused key beeps and is used up so the box never sees it.
    ui::Beep::sound();
    return true;
}

int CoverPage::boxWidth(const CoverBox& box) const
{
    // The box's own limit wins; otherwise the header field's display width, or 0 when the header
    // has no such field.
    if (box.maxLength > 0)
        return box.maxLength;
    const db::Field* field = document_.header().findField(QString::fromLatin1(box.field));
    return field ? field->displayWidth() : 0;
}

// companyName_: the name of the own company the header's fSyaCD names.
void CoverPage::refreshCompanyName()
{
    const db::Table& header = document_.header();
    const db::Field* code = header.active() ? header.findField(fld::fSyaCD) : nullptr;
    // A closed header, a missing field or a null code empties the company name.
    if (!code || code->isNull()) {
        companyName_->clear();
        return;
    }
    db::Table& companies = document_.dataModule().TblSya();
    // The company master is opened on first use and left open.
    if (!companies.active())
        companies.open();
    companyName_->setText(companies.findKey({code->asInteger()})
            ? companies.field(fld::fMei1).asString()
            : QString());
}

} // namespace rova::editor
