/*
 * Selects a table row through the view's selection model and scrolls to it, refusing a missing or
 * disabled view and a row out of range.
 */
#include "toolkit/TableView.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

bool userSelectRow(QAbstractItemView* view, int row) {
    if (!view || !view->isEnabled() || !view->model() || !view->selectionModel()) return false;
    if (row < 0 || row >= view->model()->rowCount()) return false;
    const QModelIndex index = view->model()->index(row, 0);
    // Rows widens the selection from column 0 to the whole row.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
