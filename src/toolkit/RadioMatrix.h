#pragma once
// A matrix of radio cells cloned from a prototype cell. Cells are on or off
// individually (a value may leave every cell off); a user click turns the
// clicked cell on and the others off, then sends the matrix's one action.
#include <string>
#include <vector>

#include <QWidget>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QRadioButton;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT RadioMatrix : public QWidget {
    Q_OBJECT
public:
    // `prototypeTitle` is the title the cells start with.
    RadioMatrix(int rows, int columns, const std::string& prototypeTitle, QWidget* parent = nullptr);

    int numberOfRows() const { return rows_; }
    int numberOfColumns() const { return columns_; }
    void setCellSize(double width, double height);
    double cellWidth() const { return cellWidth_; }
    double cellHeight() const { return cellHeight_; }

    QRadioButton* cellAt(int row, int column = 0) const;
    std::vector<QRadioButton*> cells() const { return cells_; }
    void setCellTitle(int row, int column, const std::string& title);
    std::string cellTitle(int row, int column = 0) const;
    void setCellState(int row, int column, bool on);
    bool cellState(int row, int column = 0) const;

    // Turns the cell on and every other cell off.
    void selectCellAtRow(int row, int column = 0);
    bool selectCellWithTag(int tag);
    // The row of the last cell that is on, -1 when none is.
    int selectedRow() const;
    QRadioButton* selectedCell() const;

    // What a user does: clicks the cell (when it is enabled), which sends the action.
    bool userClickCell(int row, int column = 0);

signals:
    void cellActivated(int row, int column);

private:
    void layoutCells();
    int rows_;
    int columns_;
    double cellWidth_ = 100;
    double cellHeight_ = 20;
    std::vector<QRadioButton*> cells_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
