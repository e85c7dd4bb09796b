#include "host/services.h"

CVySystemServices* vySystemServices = nullptr;

CVyAPIHelper* GetVyAPIHelper() {
  return vySystemServices ? vySystemServices->GetAPIHelper() : nullptr;
}

CVyDocument* ACTIVE_DOCUMENT() {
  return vySystemServices ? vySystemServices->GetDocumentManager()->GetActiveDocument() : nullptr;
}

CVyDebugSettings* CVyDebugSettings::Get() {
  return vySystemServices ? vySystemServices->GetDebugSettings() : nullptr;
}
