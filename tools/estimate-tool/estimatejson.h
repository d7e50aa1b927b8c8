#pragma once

#include "formats/estimatecontent.h"
#include "formats/rowsource.h"

#include <cstdio>

/// Where the rows of an estimate come from, each table in primary-key order.
struct EstimateJsonRows {
    rova::formats::RowSource& workItems;
    rova::formats::RowSource& lines;
    rova::formats::RowSource& layoutRows;
};

/// Writes the work-table rows of an estimate to `out` as JSON, fields in the order of the table
/// definitions: {"result", "view", "header", "workItems", "lines", "memo", "gridLayout"}. The
/// header, memo and view come from `parts`, the rows one at a time from `rows`, so an estimate
/// of any size is written in little memory. Blobs are {"base64": "..."}; numbers that are not
/// finite are strings.
void writeEstimateJson(std::FILE* out, const rova::formats::EstimateContent& parts,
    const EstimateJsonRows& rows, int result);
