/*
 * Drives the special-toner dialogs and pane through their widgets, one command at a time, and
 * reads their state back as values. Nothing is kept between calls: the functions that act on a
 * dialog work out its kind again from the widgets it holds, and the kind decides the widget names
 * and the verbs on offer. Commands go from dialogCommand to a helper that finds a widget and acts
 * on it, and an empty string coming back means success. The dump functions only read, and write
 * null for a colour or selection that isn't there.
 */
#include "TonerScript.h"

#include <cmath>

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QTableWidget>
#include <QWidget>

#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/TableView.h"
#include "toolkit/TextFieldDelegate.h"
#include "toolkit/UiLoader.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

enum class Kind { None, Select, Spot, Edit };

// The dialogs are told apart by what they hold: the editor its list of
// names, the spot dialog its category pop-up, the file dialog its file table.
Kind kindOf(QWidget* w) {
    // The order matters: the spot dialog's table is also looked up as _tableView, so testing for
    // that name before _category would report the spot dialog as Select.
    if (!w) return Kind::None;
    if (ppde::toolkit::outlet<QTableWidget>(w, "tableReplace")) return Kind::Edit;
    if (ppde::toolkit::outlet<QComboBox>(w, "_category")) return Kind::Spot;
    if (ppde::toolkit::outlet<QTableWidget>(w, "_tableView")) return Kind::Select;
    return Kind::None;
}

// Callers use the result unchecked, so the window must be one that isTonerDialog accepts.
QTableWidget* tableOf(QWidget* w) {
    return ppde::toolkit::outlet<QTableWidget>(w, kindOf(w) == Kind::Edit ? "tableReplace" : "_tableView");
}

// Gives -1 when the table has no such identifier, which cellText reads as an empty cell.
int columnOf(const QTableWidget* t, const char* identifier) {
    return int(t->property("columnIdentifiers").toStringList().indexOf(identifier));
}

std::string cellText(const QTableWidget* t, int row, int column) {
    // A cell that was never given an item yields null here, so it reads as empty text, just like a
    // missing column.
    const QTableWidgetItem* item = column >= 0 ? t->item(row, column) : nullptr;
    return item ? item->text().toStdString() : std::string();
}

std::string click(QWidget* w, const char* name, const std::string& what) {
    auto* button = ppde::toolkit::outlet<QAbstractButton>(w, name);
    if (!button) return "the dialog has no " + what + " button";
    return ppde::toolkit::userClick(button) ? "" : "the " + what + " button is disabled";
}

// A colour as the swatch is filled: {"rgb": [...]} or {"cmyk": [...]}, null for none.
Value colorValue(const QColor& c) {
    // A default QColor is invalid, so a missing box or an unset swatchColor property ends up here
    // as null.
    if (!c.isValid()) return Value();
    // Three decimals; whole components are written as integers (0 and 1, not 0.0 and 1.0).
    auto round = [](float v) {
        // Rounding to whole thousandths first removes float noise: 0.2f widens to about 200.000003
        // thousandths, becomes 200 and is written as 0.2. A value of 0.9996 rounds to 1000 and is
        // written as the integer 1.
        const long thousandths = std::lround(double(v) * 1000);
        return thousandths % 1000 == 0 ? Value(int64_t(thousandths / 1000)) : Value(double(thousandths) / 1000);
    };
    // CMYK colours keep their four components; any other spec is converted to RGB first.
    if (c.spec() == QColor::Cmyk)
        return Value(Dictionary{{"cmyk", Value(Array{round(c.cyanF()), round(c.magentaF()), round(c.yellowF()), round(c.blackF())})}});
    const QColor rgb = c.toRgb();
    return Value(Dictionary{{"rgb", Value(Array{round(rgb.redF()), round(rgb.greenF()), round(rgb.blueF())})}});
}

QColor swatchOf(const QWidget* box) { return box ? box->property("swatchColor").value<QColor>() : QColor(); }

// The row whose name cell shows the text: the name itself, or the editor's
// "(...) = (NAME)" form.
int rowNamed(QWidget* dialog, const std::string& text) {
    QTableWidget* t = tableOf(dialog);
    const bool edit = kindOf(dialog) == Kind::Edit;
    const int column = columnOf(t, edit ? "selected_spot_color_list" : "name");
    // For "Gold" this is " = (Gold)", nine characters, so the cell "(Red) = (Gold)" matches from
    // position 5. The size test below requires some text before the suffix.
    const std::string wrapped = " = (" + text + ")";
    for (int row = 0; row < t->rowCount(); ++row) {
        const std::string cell = cellText(t, row, column);
        // The first match wins, so a later row with the same name can be reached only by its #ROW
        // index.
        if (cell == text) return row;
        if (edit && cell.size() > wrapped.size() && cell.compare(cell.size() - wrapped.size(), wrapped.size(), wrapped) == 0)
            return row;
    }
    return -1;
}

std::string selectRow(QWidget* dialog, const std::string& argument) {
    QTableWidget* t = tableOf(dialog);
    int row = -1;
    // A lone "#" is looked up as a name, but anything longer that starts with "#" is taken as an
    // index.
    if (argument.size() > 1 && argument[0] == '#') {
        row = int(foundation::textIntValue(argument.substr(1)));
        // Requiring digits throughout refuses "#2x" and "#-1"; with three rows, "#3" is refused
        // too, since rows count from 0.
        if (argument.find_first_not_of("0123456789", 1) != std::string::npos || row >= t->rowCount())
            return "the list has no row " + argument;
    } else if ((row = rowNamed(dialog, argument)) < 0) {
        return "the list has no row " + argument;
    }
    return ppde::toolkit::userSelectRow(t, row) ? "" : "the list is disabled";
}

std::string chooseCategory(QWidget* dialog, const std::string& title) {
    // Not null here, because dialogCommand calls this only for Kind::Spot, which kindOf reports
    // only after finding this pop-up.
    auto* popup = ppde::toolkit::outlet<QComboBox>(dialog, "_category");
    const int index = popup->findText(QString::fromStdString(title), Qt::MatchExactly);
    if (index < 0) return "the category pop-up has no " + title;
    return ppde::toolkit::userSelectItem(popup, index) ? "" : "the category pop-up is disabled";
}

std::string typeName(QWidget* dialog, const std::string& text) {
    auto* field = ppde::toolkit::outlet<QLineEdit>(dialog, "spotColorText");
    if (!field->isEnabled()) return "the spot colour field is disabled";
    ppde::toolkit::userFocus(field);
    // Clearing before typing makes the text replace the old name instead of being added to it.
    ppde::toolkit::userClear(field);
    ppde::toolkit::userType(field, text);
    return "";
}

// These strings are the lookup keys for the buttons, so they must match the widgets' names letter
// for letter.
const char* okName(Kind k) { return k == Kind::Edit ? "okButton" : "_ok"; }
const char* cancelName(Kind k) { return k == Kind::Edit ? "cancelButton" : "_cansel"; }

// A missing button counts as not enabled, so the dump shows false for it.
bool enabled(QWidget* w, const char* name) {
    auto* b = ppde::toolkit::outlet<QAbstractButton>(w, name);
    return b && b->isEnabled();
}

}  // namespace

bool isTonerDialog(QWidget* window) { return kindOf(window) != Kind::None; }

std::string pressSection(QWidget* window, const std::string& section) {
    // Checked first because the section becomes part of the widget name, as in "_tabFront";
    // otherwise a misspelt section would be reported as a missing pane.
    if (section != "Basic" && section != "Front" && section != "Back") return "section " + section + ": Basic, Front or Back";
    auto* button = ppde::toolkit::outlet<QAbstractButton>(window, "_tab" + section);
    if (!button) return "the window has no special-toner pane";
    return ppde::toolkit::userClick(button) ? "" : "the " + section + " section button cannot be pressed";
}

std::string dialogCommand(QWidget* dialog, const std::string& verb, const std::string& argument) {
    // A verb that belongs to another kind of dialog falls through to the last line, so "add" in
    // the spot dialog answers "dialog add: not offered by this dialog".
    const Kind kind = kindOf(dialog);
    const bool edit = kind == Kind::Edit;
    if (verb == "ok") return click(dialog, okName(kind), "OK");
    if (verb == "cancel") return click(dialog, cancelName(kind), "Cancel");
    if (verb == "select") return selectRow(dialog, argument);
    if (verb == "update" && !edit) return click(dialog, "_updateButton", "update");
    if (verb == "category" && kind == Kind::Spot) return chooseCategory(dialog, argument);
    if (verb == "type" && edit) return typeName(dialog, argument);
    if (verb == "add" && edit) return click(dialog, "buttonAdd", "Add");
    if (verb == "delete" && edit) return click(dialog, "buttonDel", "Delete");
    if (verb == "choose" && edit) return click(dialog, "selectButton", "Select");
    return "dialog " + verb + ": not offered by this dialog";
}

// False covers both a missing Cancel button and a disabled one.
bool pressDialogCancel(QWidget* dialog) { return dialogCommand(dialog, "cancel", "").empty(); }

Value dialogDump(QWidget* dialog) {
    const Kind kind = kindOf(dialog);
    QTableWidget* t = tableOf(dialog);
    Array rows;
    for (int row = 0; row < t->rowCount(); ++row) {
        Array cells;
        for (int column = 0; column < t->columnCount(); ++column) cells.emplace_back(cellText(t, row, column));
        rows.emplace_back(std::move(cells));
    }
    // selectedRows lists only rows selected across all their columns; the dump reports the first
    // of them, or null when there is none.
    const QModelIndexList selected = t->selectionModel() ? t->selectionModel()->selectedRows() : QModelIndexList();
    Dictionary d{{"dialog", Value(kind == Kind::Edit ? "edit" : kind == Kind::Spot ? "spot" : "select")},
                 {"title", Value(dialog->windowTitle().toStdString())},
                 {"rows", Value(std::move(rows))},
                 {"selected", selected.isEmpty() ? Value() : Value(int64_t(selected.first().row()))}};
    if (kind == Kind::Spot) {
        auto* popup = ppde::toolkit::outlet<QComboBox>(dialog, "_category");
        Array categories;
        for (int i = 0; i < popup->count(); ++i) categories.emplace_back(popup->itemText(i).toStdString());
        d.set("categories", Value(std::move(categories)));
        d.set("category", Value(popup->currentText().toStdString()));
    }
    if (kind == Kind::Edit) {
        d.set("spotName", Value(ppde::toolkit::outlet<QLineEdit>(dialog, "spotColorText")->text().toStdString()));
    }
    d.set("okEnabled", Value(enabled(dialog, okName(kind))));
    if (kind == Kind::Edit) {
        d.set("deleteEnabled", Value(enabled(dialog, "buttonDel")));
        d.set("box", colorValue(swatchOf(ppde::toolkit::outlet<QWidget>(dialog, "boxColor"))));
    }
    if (kind != Kind::Select) {
        Array swatches;
        const int column = columnOf(t, kind == Kind::Edit ? "selected_spot_color_list" : "color");
        for (int row = 0; row < t->rowCount(); ++row) {
            QColor color;
            if (kind == Kind::Spot && t->item(row, column)) {
                const QBrush background = t->item(row, column)->background();
                // An unpainted cell has a NoBrush background whose colour is still black, so
                // without this test it would be reported as black instead of null.
                if (background.style() != Qt::NoBrush) color = background.color();
            } else if (kind == Kind::Edit) {
                // The delegate computes the colour from the cell's text. The method is found by
                // name at run time, so a renamed method or changed signature still compiles; the
                // call then fails, color stays invalid and the row gets null.
                QMetaObject::invokeMethod(t->itemDelegateForColumn(column), "swatchColorForText",
                                          Q_RETURN_ARG(QColor, color),
                                          Q_ARG(QString, QString::fromStdString(cellText(t, row, column))));
            }
            // Rows without a colour add a null, which keeps rowSwatches in step with the indexes
            // of "rows".
            swatches.emplace_back(colorValue(color));
        }
        d.set("rowSwatches", Value(std::move(swatches)));
    }
    return Value(std::move(d));
}

void addTonerState(QWidget* window, Dictionary& dump) {
    const char* sections[] = {"Basic", "Front", "Back"};
    Value shown;
    // Kept apart from shown so that a pane with no section button checked still gets its keys,
    // with "section" null, while a window without the pane leaves the dump untouched.
    bool present = false;
    for (const char* s : sections) {
        auto* button = ppde::toolkit::outlet<QAbstractButton>(window, std::string("_tab") + s);
        if (!button) continue;
        present = true;
        if (button->isChecked()) shown = Value(s);
    }
    if (!present) return;
    dump.set("section", shown);
    dump.set("swatches", Value(Dictionary{
                             {"front", colorValue(swatchOf(ppde::toolkit::outlet<QWidget>(window, "_boxColorReplaceFront")))},
                             {"back", colorValue(swatchOf(ppde::toolkit::outlet<QWidget>(window, "_boxColorReplaceBack")))}}));
}

}  // namespace ppdeprint
