// Reading a FAS or VLX file, which may come from anywhere.
#pragma once

#include <QByteArray>
#include <QString>

#include "engine/status.h"

/// Far above any real module or container, and small enough for the host to spare.
inline constexpr qint64 kLargestCompiledFile = 64 << 20;

/// The whole file. Anything but a regular file of at most `kLargestCompiledFile` bytes is refused
/// with `LoadFailed` before a byte of it is read; a file that cannot be opened gives `OpenFailed`.
LispStatus readCompiledFile(const QString& path, QByteArray& bytes);
