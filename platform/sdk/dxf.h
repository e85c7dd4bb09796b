// Drawings in ASCII DXF files. A failure is an `OdError` whose text names the file.
#pragma once

#include "platform/sdk/database.h"

/// Fills a database that is new. The error for a damaged file names the line too, and leaves the
/// database as empty as it was.
void readDxf(OdDbDatabase& database, const CVyString& path);

/// Replaces the file only once the new one is complete.
void writeDxf(const OdDbDatabase& database, const CVyString& path);
