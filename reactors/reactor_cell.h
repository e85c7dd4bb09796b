// What the engine asks of the reactors.
#pragma once

#include "engine/cell.h"

/// The printed form of a reactor cell; "nil" once its reactor is gone.
CVyString LISV_VLReactorToString(ReactorId id);
