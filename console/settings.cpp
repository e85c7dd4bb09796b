/*
 * Reads a DXF file into a new database; an `OdError` on the way gives null.
 */
#include "console/settings.h"

#include "platform/sdk/dxf.h"

std::unique_ptr<OdDbDatabase> ConsoleSettings::ReadFile(const CVyString& path) {
  try {
    auto database = std::make_unique<OdDbDatabase>();
    readDxf(*database, path);
    return database;
  } catch (const OdError&) {
    return nullptr;
  }
}
