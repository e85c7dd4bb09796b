// Sources whose text is scrambled. docs/protected-sources.md describes the format.
#pragma once

#include <QByteArray>

#include "engine/status.h"
#include "platform/os/string.h"

/// What the first line of a protected source begins with, in the host's edition.
WideView protectedHeaderTag();

/// Turns all that follows the header line into the bytes of the plain source.
LispStatus descramble(const QByteArray& scrambled, QByteArray& plain);
