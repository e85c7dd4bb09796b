#include "host/services.h"

#include "host/statistics.h"

CVySystemServices* vySystemServices = nullptr;

CVyAPIHelper* GetVyAPIHelper() {
  return vySystemServices ? vySystemServices->GetAPIHelper() : nullptr;
}

CVyCIP* GetVyCIP() { return vySystemServices ? vySystemServices->GetCIP() : nullptr; }

CVyDocument* ACTIVE_DOCUMENT() {
  return vySystemServices ? vySystemServices->GetDocumentManager()->GetActiveDocument() : nullptr;
}

CVyDebugSettings* CVyDebugSettings::Get() {
  return vySystemServices ? vySystemServices->GetDebugSettings() : nullptr;
}
