// The data that a reactor carries for its callbacks. It is flat, and holds no cells.
#pragma once

#include "engine/records.h"
#include "platform/ole/variant.h"

/// False stands for nil, and for every value that has no form here.
using VLRValue =
    std::variant<bool, std::int32_t, double, CVyString, EntityName, ComPtr<IDispatch>, VARIANT>;
using ReactorData = std::vector<VLRValue>;

/// A value for each element of a list, one for any other cell, and none for null.
ReactorData LispToReactorData(const tagnode* cell, CVyLISPImpl& engine);
/// A single value stands alone; several make a list.
LispStatus ReactorDataToLisp(const ReactorData& data, tagnode** out, CVyLISPImpl& engine);
