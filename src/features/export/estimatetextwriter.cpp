/*
 * Turns the estimate's export data into tab- or comma-separated text encoded as CP932.
 * estimateText fills one TextLines buffer and then converts it to bytes in a single step at the
 * end. The header block goes in first, one value per line, and then one line for each detail row
 * of each work item. TextLines decides for every value whether to flatten it (tabs) or CSV-quote
 * it (commas), and it ends each line with CR LF.
 */
#include "features/export/estimatetextwriter.h"

#include "platform/text/cp932.h"

namespace rova::exports {

namespace {

// Tab output has no quoting, so tabs and line breaks inside a value become spaces; this keeps each
// value in its own column and each row on one line.
QString tabValue(QString value)
{
    for (QChar& c : value)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return value;
}

QString csvValue(QString value, QChar separator)
{
    // A value goes out as it is unless it holds the separator, a double quote or a line break. For
    // example, with a comma separator, a,b is written as "a,b" and say "hi" becomes "say ""hi""".
    if (!value.contains(separator) && !value.contains(u'"') && !value.contains(u'\r')
        && !value.contains(u'\n'))
        return value;
    value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + value + u'"';
}

class TextLines {
public:
    explicit TextLines(QChar separator)
        : separator_(separator)
    {
    }

    QString value(const QString& text) const
    {
        return separator_ == u'\t' ? tabValue(text) : csvValue(text, separator_);
    }
    void add(const QStringList& values)
    {
        QStringList written;
        for (const QString& v : values)
            written << value(v);
        text_ += written.join(separator_) + QStringLiteral("\r\n");
    }
    QByteArray bytes() const { return text::toCp932(text_); }

private:
    QChar separator_;
    QString text_;
};

void addHeaderLines(TextLines& out, const EstimateExportData& data,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts)
{
    // The whole header block is skipped when the cover is off or when the first header row has no
    // label.
    if (!choices.cover || !firstRowHasLabel(choices.headerItems))
        return;
    const CoverAmounts amounts = coverAmountsOf(data.taxFigures);
    for (const ExportItem& item : choices.headerItems) {
        // Empty rows of the header list (items without a field) write nothing, not even an empty
        // line.
        if (item.field.isEmpty())
            continue;
        const HeaderValue value = headerValueOf(data.header, coverTexts, amounts, item.field);
        // Each header item is written as a line of its own. An amount goes out through its own
        // text form; any other value goes out as its text.
        out.add({value.amount ? value.amount->toText() : value.text});
    }
}

void addDetailLines(TextLines& out, const EstimateExportData& data, const QList<ExportItem>& items)
{
    for (const ExportWorkItem& workItem : data.workItems)
        for (const FieldTexts& line : workItem.lines) {
            // Lines accepted by isLeftOutOfTables are not written at all.
            if (isLeftOutOfTables(line))
                continue;
            QStringList values;
            for (const ExportItem& item : items)
                if (!item.field.isEmpty())
                    values << lineTextOf(line, item.field);
            out.add(values);
        }
}

} // namespace

QChar separatorOf(EstimateExportKind kind)
{
    // Every kind other than Tab gets a comma.
    return kind == EstimateExportKind::Tab ? QChar(u'\t') : QChar(u',');
}

QByteArray estimateText(const EstimateExportData& data, const EstimateExportChoices& choices,
    const CoverTexts& coverTexts, QChar separator)
{
    TextLines out(separator);
    addHeaderLines(out, data, choices, coverTexts);
    addDetailLines(out, data, choices.detailItems);
    return out.bytes();
}

} // namespace rova::exports
