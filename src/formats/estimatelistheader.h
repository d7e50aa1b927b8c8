#pragma once

#include "formats/generationlayout.h"
#include "formats/recordcodec.h"

#include <QString>

#include <optional>
#include <vector>

namespace rova::formats {

/// What the estimate list shows and filters on of one estimate file: fields of its first two
/// records (kinds 0 and 1), which lie at the same offsets in every generation.
struct EstimateListHeader {
    int generation = 0; ///< 6, 5, 4 or 3 (generations 1 to 3)
    QString estimateNo; ///< fMisNo2
    QString constructionName; ///< fKMei
    QString submitTo1; ///< fTei1
    QString submitTo2; ///< fTei2
    QString personName; ///< fTMei
    int createdYear = 0; ///< fYY1, fMM1, fDD1: the creation date the older generations keep
    int createdMonth = 0;
    int createdDay = 0;
    int submitYear = 0; ///< fYY2 (western), fWa2 (era offset), fMM2, fDD2
    int eraOffset = 0;
    int submitMonth = 0;
    int submitDay = 0;
    int customerCode = 0; ///< fTeiCD
    int personCode = 0; ///< fTanCD
    int ownCompanyCode = 0; ///< fSyaCD
    int kind = 0; ///< fPHyo: 1 見積書, 2 請求書, 3 その他
    int orderState = 0; ///< fJyuKu: 0 and 1 未定, 2 受注, 3 失注
    /// Day counts of generations 5 and 6 (fCrDate, fEdDate, fPrDate); 0 when not set.
    double created = 0;
    double modified = 0;
    double printed = 0;

    /// fYY2 x 10000 + fMM2 x 100 + fDD2, what the date filter compares.
    int submissionDate() const { return submitYear * 10000 + submitMonth * 100 + submitDay; }
};

/// Reads the first two records of estimate files of every generation with the generations'
/// own field tables, decoding only the fields the list uses; made once per folder scan.
class EstimateListHeaderReader {
public:
    EstimateListHeaderReader();

    /// The header of the estimate file at `path`, chosen by extension as the readers choose
    /// (`readLayoutFor`); none when the file holds less than two whole records, when its
    /// first record is not of kind 0 or the numbers it lists cannot be read, and when the name
    /// is no regular file or larger than any estimate of its generation. Throws
    /// EstimateFileError when the file cannot be opened or read.
    std::optional<EstimateListHeader> read(const QString& path) const;
    /// The header of an estimate file named `fileName` whose first bytes are `leading`; none
    /// as `read` says.
    std::optional<EstimateListHeader> decode(const QString& fileName, QByteArrayView leading) const;

private:
    struct Generation {
        const GenerationLayout* layout;
        RecordCodec header1;
        RecordCodec header2;
    };

    const Generation* generationOf(const QString& path) const;
    static EstimateListHeader headerOf(const Row& row, int generation);

    std::vector<Generation> generations_;
};

} // namespace rova::formats
