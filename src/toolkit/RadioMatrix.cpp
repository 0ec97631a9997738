/*
 * Builds a grid of radio buttons and manages the selection itself. Position lookups go through
 * cellAt, whose null result for a position outside the grid makes the setters do nothing and the
 * getters answer empty or off. A click first settles the selection and then emits cellActivated,
 * so listeners already see the new state; selecting from code does not emit that signal.
 */
#include "toolkit/RadioMatrix.h"

#include <QRadioButton>
#include <cmath>

#include "toolkit/ActionTarget.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// Negative rows become 0 and columns are at least 1, so a 0 by 0 request gives an empty matrix
// with one column.
RadioMatrix::RadioMatrix(int rows, int columns, const std::string& prototypeTitle, QWidget* parent)
    : QWidget(parent), rows_(std::max(rows, 0)), columns_(std::max(columns, 1)) {
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            auto* cell = new QRadioButton(QString::fromStdString(prototypeTitle), this);
            // Exclusivity is the matrix's: a value may leave every cell off.
            cell->setAutoExclusive(false);
            int row = r, column = c;
            // Without auto-exclusivity a click on a cell that is on turns it off, so selecting it
            // here also turns it back on.
            connect(cell, &QRadioButton::clicked, this, [this, row, column] {
                selectCellAtRow(row, column);
                emit cellActivated(row, column);
            });
            cells_.push_back(cell);
        }
    }
    layoutCells();
}

void RadioMatrix::setCellSize(double width, double height) {
    cellWidth_ = width;
    cellHeight_ = height;
    layoutCells();
}

// Row 0 is the top row, as in the platform's matrices.
void RadioMatrix::layoutCells() {
    // Positions are rounded from the exact product so that fractions do not add up: at width 33.4,
    // column 3 starts at 100, not at 3 * 33 = 99.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            cellAt(r, c)->setGeometry(int(std::lround(c * cellWidth_)), int(std::lround(r * cellHeight_)),
                                      int(std::lround(cellWidth_)), int(std::lround(cellHeight_)));
}

QRadioButton* RadioMatrix::cellAt(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    // Cells are stored row by row: with 3 columns, row 2, column 1 is index 7.
    return cells_[size_t(row * columns_ + column)];
}

void RadioMatrix::setCellTitle(int row, int column, const std::string& title) {
    if (auto* c = cellAt(row, column)) c->setText(QString::fromStdString(title));
}

std::string RadioMatrix::cellTitle(int row, int column) const {
    auto* c = cellAt(row, column);
    return c ? c->text().toStdString() : std::string();
}

void RadioMatrix::setCellState(int row, int column, bool on) {
    if (auto* c = cellAt(row, column)) c->setChecked(on);
}

bool RadioMatrix::cellState(int row, int column) const {
    auto* c = cellAt(row, column);
    return c && c->isChecked();
}

void RadioMatrix::selectCellAtRow(int row, int column) {
    // A position outside the matrix matches no cell and so turns them all off.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) setCellState(r, c, r == row && c == column);
}

bool RadioMatrix::selectCellWithTag(int tag) {
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            if (tagOf(cellAt(r, c)) == tag) {
                selectCellAtRow(r, c);
                return true;
            }
    return false;
}

int RadioMatrix::selectedRow() const {
    int found = -1;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            if (cellState(r, c)) found = r;
    return found;
}

QRadioButton* RadioMatrix::selectedCell() const {
    QRadioButton* found = nullptr;
    // Several cells may be on through setCellState; the last one wins, which agrees with
    // selectedRow.
    for (auto* c : cells_)
        if (c->isChecked()) found = c;
    return found;
}

bool RadioMatrix::userClickCell(int row, int column) {
    QRadioButton* c = cellAt(row, column);
    if (!c || !isEnabled() || !c->isEnabled()) return false;
    // click() emits clicked, so this takes the same path as a real click, action included.
    c->click();
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
