// The console's table of index colours.
#pragma once

#include <QColor>

/// The colour of an index from 1 to 255. 0 is black, and whatever else has no colour is white.
QColor indexColour(int index);

/// The index from 1 to 255 whose colour comes closest.
int nearestColourIndex(const QColor& colour);
