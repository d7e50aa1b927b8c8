#pragma once

#include "formats/estimatecontent.h"

#include <QByteArray>

/// The work-table rows of an estimate as JSON, fields in the order of the table definitions:
/// {"result", "view", "header", "workItems", "lines", "memo", "gridLayout"}. Blobs are
/// {"base64": "..."}; numbers that are not finite are strings.
QByteArray estimateJson(const rova::formats::EstimateContent& content, int result);
