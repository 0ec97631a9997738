#pragma once
// What a user does in a table: clicks a row, which selects it alone.
#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QAbstractItemView;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// Selects the row (replacing the selection) when the view is enabled and has
// the row; the view tells its delegate as for a click. Answers whether it did.
PPDE_EXPORT bool userSelectRow(QAbstractItemView* view, int row);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
