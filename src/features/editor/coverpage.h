#pragma once

#include "features/editor/coverboxes.h"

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

namespace rova::editor {

class CodeGuideAccess;
class CoverLookups;
class EditorHost;
struct LinePostingState;

/// The cover page 表紙 (Tbs1) of the estimate editor: the header's data-aware boxes on
/// PaBase1 and the memo DBMemo1 on PaBase2, with the page's own handlers: the numbered input
/// guide and the code guide on entering a box, the digit and labour-price key filters, F1
/// for the code guide, the order-state check on leaving its box, and the customer and person
/// lookups of the header's code fields.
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
    /// Connects the code guide window; null disconnects it.
    void setCodeGuide(CodeGuideAccess* guide) { guide_ = guide; }

    /// The edit box of a header field by component name (EditTeiCD, ...); null for none.
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }

    // Components the window and other parts read.
    QWidget* PaBase1 = nullptr;
    QWidget* PaBase2 = nullptr;
    QLineEdit* EditTanHa = nullptr;
    QLineEdit* EditHaName = nullptr;
    QLineEdit* EditZei = nullptr;
    QLineEdit* EditJMei = nullptr;
    QLineEdit* EditTankaMei = nullptr;
    QLineEdit* DbSyaMei = nullptr;
    QPushButton* BtTis = nullptr;
    QPushButton* BtSei = nullptr;
    QStatusBar* StBar5 = nullptr;

    /// Entering a box: its input guide, then the code guide (EditTeiCDEnter and the others).
    void boxEntered(const CoverBox& box);
    /// EditJyuKuExit: the order state must be empty or 1 to 3.
    void EditJyuKuExit();
    /// EditTanCDKeyDown: F1 opens the code guide and puts the focus on its list.
    void EditTanCDKeyDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building (coverpagelayout.cpp).
    void build();
    QWidget* buildHeaderPanel();
    QWidget* buildFirstScreenChoice();
    QWidget* buildMemoPanel();
    QLineEdit* makeBox(const CoverBox& box);
    QLineEdit* makeBox(const char* name);
    QWidget* conditionLabel(int number);

    bool filterKey(QLineEdit& edit, const CoverBox& box, QKeyEvent& event);
    bool automaticGuide() const;
    void refreshCompanyName();

    documents::EstimateDocument& document_;
    EditorHost& host_;
    const LinePostingState& editing_;
    QHash<QString, QLineEdit*> boxes_;
    std::unique_ptr<CoverLookups> lookups_;
    CodeGuideAccess* guide_ = nullptr;
};

} // namespace rova::editor
