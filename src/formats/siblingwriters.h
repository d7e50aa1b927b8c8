#pragma once

#include "formats/estimatewriteoptions.h"

#include <QString>

namespace rova::formats {

class WorkTableStore;

// Writers of the estimate held under a key as an estimate file of a sibling product, with the
// editor's detail grid from the options. Each saves through a temporary file renamed into
// place; failures throw EstimateFileError.

/// ノルヴィ V2 (.qt2): with pictures, URL texts, the list of report slots and the report files.
void WriteEstimateQt2(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options);
/// ノルヴィ (.qt1): a tax mode above 2 is written as 1.
void WriteEstimateQt1(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options);
/// ペルカ (.ql1): a tax mode above 2 is written as 1.
void WriteEstimateQl1(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options);

} // namespace rova::formats
