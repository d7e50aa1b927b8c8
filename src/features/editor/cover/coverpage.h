#pragma once

#include "features/editor/cover/coverboxes.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace rova::documents {
class EstimateDocument;
}

namespace rova::ui {
class StatusPanels;
}

namespace rova::editor {

class CodeGuideAccess;
class CoverLookups;
class EditorHost;
struct LinePostingState;

/// The cover page 表紙 (Tbs1) of the estimate editor: the header's data-aware boxes on
/// PaBase1 and the memo DBMemo1 on PaBase2, with the page's own handlers: the numbered input
/// guide and the code guide on entering a box, the digit and labour-price key filters, F1
/// for the code guide, the order-state check on leaving its box, and the customer and person
/// lookups of the header's code fields. Its status bar StBar5 shows the estimate's dates.
///
/// The translations and checks of the other header fields (tax, rounding, honorific, print
/// title, labour prices, company, group, price source) belong to the header's own field
/// handlers; the page only shows their boxes.
class CoverPage : public QWidget {
    Q_OBJECT
public:
    /// The page on `document`'s header and memo, in the frame `host`; `editing`: the detail
    /// grid's editing state (the input guides' wording depends on it).
    CoverPage(
        documents::EstimateDocument& document, EditorHost& host, const LinePostingState& editing);
    ~CoverPage() override;

    /// After the window's tables opened: the header's field settings and the code lookups.
    void setupHeader();
    /// The words beside the header's codes (rounding, tax mode and rounding, order state,
    /// price source) for the header row the document stands on.
    void showCodeMeanings();
    /// 請求項目 is available for an invoice only.
    void setInvoice(bool invoice);
    QPushButton& invoiceButton() const { return *invoiceButton_; }
    /// The page's font: the registry's KenFont and KenFSize in `registryFile`.
    void applyFont(const QString& registryFile);
    /// The creation, modification and print dates of the estimate in the status bar; a date
    /// the header does not hold leaves its panel empty.
    void showHeaderDates();
    /// The status bar's panels.
    const ui::StatusPanels& datePanels() const { return *datePanels_; }
    /// Connects a code guide window of its own in place of the frame's; null returns to the
    /// frame's.
    void setCodeGuide(CodeGuideAccess* guide) { guide_ = guide; }

    /// Runs the enter handler of `focused` when it is one of the page's boxes (its input guide
    /// and code guide); nothing for any other widget.
    void enterBox(QWidget* focused);
    /// The input guide of `focused` in the frame's status bar when it is one of the page's
    /// boxes; false for any other widget.
    bool showInputGuideOf(const QWidget* focused);

    /// The edit box of a header field by component name (EditTeiCD, ...); null for none.
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers of the boxes.
    /// Entering a box: its input guide, then the code guide (EditTeiCDEnter and the others).
    void showGuidesFor(const CoverBox& box);
    /// The page's box `focused` with its entry of the box table; null for another widget.
    const CoverBox* coverBoxOf(const QWidget* focused) const;
    void showInputGuide(const CoverBox& box);
    /// EditJyuKuExit: the order state must be empty or 1 to 3.
    void checkOrderState();
    /// EditTanCDKeyDown: F1 opens the code guide and puts the focus on its list.
    void focusCodeGuide();
    /// BtTisClick: the customer's postcode, addresses and telephones in TFrTisInfo.
    void showCustomerDetails();

    // Building (coverpagelayout.cpp).
    void build();
    QWidget* buildHeaderPanel();
    QWidget* buildFirstScreenChoice();
    QWidget* buildMemoPanel();
    QLineEdit* makeBox(const CoverBox& box);
    QLineEdit* makeBox(const char* name);
    QWidget* conditionLabel(int number);

    bool filterKey(QLineEdit& edit, const CoverBox& box, QKeyEvent& event);
    /// The characters a digit box takes: its own limit, else its field's display width.
    int boxWidth(const CoverBox& box) const;
    bool automaticGuide() const;
    /// The code guide the page drives (its own or the frame's); null while there is none.
    CodeGuideAccess* guide() const;
    void refreshCompanyName();

    documents::EstimateDocument& document_;
    EditorHost& host_;
    const LinePostingState& editing_;
    QWidget* headerPanel_ = nullptr; ///< PaBase1
    QWidget* memoPanel_ = nullptr; ///< PaBase2
    QLineEdit* roundingWords_ = nullptr; ///< EditTanHa
    QLineEdit* taxRoundingWords_ = nullptr; ///< EditHaName
    QLineEdit* taxModeWords_ = nullptr; ///< EditZei
    QLineEdit* orderStateWords_ = nullptr; ///< EditJMei
    QLineEdit* priceSourceWords_ = nullptr; ///< EditTankaMei
    QLineEdit* companyName_ = nullptr; ///< DbSyaMei
    QPushButton* customerButton_ = nullptr; ///< BtTis
    QPushButton* invoiceButton_ = nullptr; ///< BtSei
    QStatusBar* dateBar_ = nullptr; ///< StBar5
    std::unique_ptr<ui::StatusPanels> datePanels_;
    QHash<QString, QLineEdit*> boxes_;
    std::unique_ptr<CoverLookups> lookups_;
    CodeGuideAccess* guide_ = nullptr;
};

} // namespace rova::editor
