// Whether a request's arguments have the protocol's types.
#pragma once

#include <QJsonObject>

/// False for a request that the server answers but whose arguments, or some part of them, are not
/// of the types that it takes. The protocol library refuses such a request only where the part is
/// required, and elsewhere takes it as left out, which would answer a different request.
bool argumentsAreOfTheirTypes(const QJsonObject& request);
