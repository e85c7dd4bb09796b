// The parameters of an event: a chain of items on their way from the host to a callback.
#pragma once

#include "engine/records.h"
#include "host/document.h"
#include "platform/sdk/editor.h"

struct WindowHandle {
  std::int64_t value;
};

/// Stands where an array of object ids would. Programs do not see it.
struct NoObjectIds {
  std::int32_t count = 0;
};

// Each puts one parameter in front of those that follow it.

using ParameterChain = OdSmartPtr<OdResBuf>;

ParameterChain prependParameter(const CVyString& text, ParameterChain rest);
ParameterChain prependParameter(std::int32_t integer, ParameterChain rest);
ParameterChain prependParameter(bool truth, ParameterChain rest);
ParameterChain prependParameter(const Point& point, ParameterChain rest);
ParameterChain prependParameter(const OdDbDatabase* database, ParameterChain rest);
ParameterChain prependParameter(const CVyDocument* document, ParameterChain rest);
ParameterChain prependParameter(const OdGeMatrix3d& matrix, ParameterChain rest);
ParameterChain prependParameter(WindowHandle window, ParameterChain rest);
ParameterChain prependParameter(OdDbObjectId id, ParameterChain rest);
ParameterChain prependParameter(NoObjectIds ids, ParameterChain rest);

inline ParameterChain packParameters() { return nullptr; }
ParameterChain packParameters(const auto& first, const auto&... rest) {
  return prependParameter(first, packParameters(rest...));
}

/// The list that a callback is given.
LispStatus parametersToLisp(const OdResBuf* parameters, tagnode** out, CVyLISPImpl& engine);
