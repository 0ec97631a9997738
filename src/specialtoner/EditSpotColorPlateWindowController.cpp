/*
 * Runs the modal editor for a list of spot-colour names and keeps table, name field, colour box
 * and buttons in step with it. runModalWithSpotNames splits the option value into
 * spot_replace_data; Add and Delete change that list first and then rebuild the table from it, and
 * spotNames joins it again for the caller. Selection changes lead through
 * tableViewSelectionDidChange to the field and the box. Colours come from spot_data_dic, which
 * stays empty until the library dialog has been closed with OK once.
 */
#include "specialtoner/EditSpotColorPlateWindowController.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <exception>
#include <utility>

#include "foundation/Localized.h"
#include "foundation/Log.h"
#include "specialtoner/IconedCell.h"
#include "specialtoner/SelectSpotColorWindowController.h"
#include "specialtoner/Swatch.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Puts a comma between names, not after the last. It relies on the list holding no empty names,
// which both _appendEntries and tableReplaceAdd keep out.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

// Keeps empty parts and gives at least one: "a,,b" yields "a", "" and "b", and an empty text
// yields one empty part. At the last part end is npos, and substr cuts the oversized count to what
// is left.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The CMYK colour of a data line's fields 3 to 6; none unless it has more than one field.
std::optional<QColor> colorOfDataLine(const std::string& line) {
    const std::vector<std::string> fields = split(line, ',');
    if (fields.size() <= 1) return std::nullopt;
    // Counting starts at 0, so "a,b,c,10,20,30,40" gives 10, 20, 30 and 40. Fields missing from a
    // short line are passed on as empty texts.
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    return swatch::deviceCmykOfTexts(field(3), field(4), field(5), field(6));
}

}  // namespace

EditSpotColorPlateWindowController::EditSpotColorPlateWindowController(std::shared_ptr<foundation::Bundle> bundle,
                                                                       PanePlugInCallbackProtocol* callbackObject,
                                                                       const std::string& callbackSelector) {
    // The window must be loaded before _awake, which looks up its widgets.
    loadWindow("EditSpotColorPlateWindow", std::move(bundle), callbackObject, callbackSelector);
    _awake();
}

// Defined here, where SelectSpotColorWindowController is a complete type; the header only declares
// it, and the unique_ptr needs the full type to delete it.
EditSpotColorPlateWindowController::~EditSpotColorPlateWindowController() = default;

void EditSpotColorPlateWindowController::_awake() {
    QWidget* w = window();
    okButton = toolkit::outlet<QPushButton>(w, "okButton");
    cancelButton = toolkit::outlet<QPushButton>(w, "cancelButton");
    spotColorTitle = toolkit::outlet<QLabel>(w, "spotColorTitle");
    spotColorText = toolkit::outlet<QLineEdit>(w, "spotColorText");
    selectButton = toolkit::outlet<QPushButton>(w, "selectButton");
    boxColor = toolkit::outlet<QWidget>(w, "boxColor");
    tableReplace = toolkit::outlet<QTableWidget>(w, "tableReplace");
    buttonAdd = toolkit::outlet<QPushButton>(w, "buttonAdd");
    buttonDel = toolkit::outlet<QPushButton>(w, "buttonDel");
    tebleScrollReplace = toolkit::outlet<QScrollArea>(w, "tebleScrollReplace");

    // move sets the top left corner, so half the window's size is taken from the screen's centre:
    // with the centre at (960, 540), a window of 400 by 300 goes to (761, 391).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    swatch::setBorderless(boxColor);
    const std::pair<QPushButton*, const char*> buttons[] = {{cancelButton, "LABEL_CANCEL"}, {okButton, "LABEL_OK"},
                                                            {buttonAdd, "LABEL_ADD"},       {buttonDel, "LABEL_DELETE"},
                                                            {selectButton, "LABEL_SELECT"}};
    for (const auto& [button, key] : buttons)
        if (button) button->setText(q(text(key)));
    w->setWindowTitle(q(text("LABEL_SPOTCOLOR_EDIT")));
    if (spotColorTitle) spotColorTitle->setText(q(text("LABEL_SPOTCOLOR_TITLE")));
    if (tableReplace) {
        table::setHeader(tableReplace, "selected_spot_color_list", text("LABEL_SPECIFIED_SPOT_COLOR"), true);
        const int column = table::columnOf(tableReplace, "selected_spot_color_list");
        if (column >= 0) tableReplace->setItemDelegateForColumn(column, new IconedCell(this, tableReplace));
        // Selections made by code arrive here as well as the user's clicks. With the table as
        // context object, the connection ends when the table is destroyed.
        QObject::connect(tableReplace->selectionModel(), &QItemSelectionModel::selectionChanged, tableReplace,
                         [this] { tableViewSelectionDidChange(); });
    }
}

// The editor owns the dialog and hands out the same one on each call, so the pointer is valid only
// as long as the editor lives.
SelectSpotColorWindowController* EditSpotColorPlateWindowController::selectSpotColorWindow() {
    if (!_selectSpotColorWindow) {
        _selectSpotColorWindow = std::make_unique<SelectSpotColorWindowController>();
        _selectSpotColorWindow->initializeWindow({}, _plugInBundle, _callbackObject, _callbackSelector);
    }
    return _selectSpotColorWindow.get();
}

int EditSpotColorPlateWindowController::runModalWithSpotNames(const std::string& value) {
    // Kept as the text to compare with: OK and the question on Cancel both depend on whether
    // spotNames differs from it.
    printOptionStringOrg = value;
    spot_replace_data.clear();
    _reloadTable();
    if (!value.empty()) {
        _appendEntries(value);
        _reloadTable();
        if (tableReplace) tableReplace->scrollToBottom();
    }
    // This has to follow the reloads: removing rows from a table that still has a selection can
    // run the selection handler, which sets both buttons itself.
    if (okButton) okButton->setEnabled(false);
    if (buttonDel) buttonDel->setEnabled(false);
    windowDidBecomeMain();
    return runWindowModally();
}

// Adds to the list without clearing it, so the caller empties it first. Order is kept.
void EditSpotColorPlateWindowController::_appendEntries(const std::string& value) {
    for (auto& part : split(value, ','))
        if (!part.empty()) spot_replace_data.push_back(std::move(part));
}

std::string EditSpotColorPlateWindowController::spotNames() const { return joined(spot_replace_data); }

void EditSpotColorPlateWindowController::selectSpotColor(QObject*) {
    SelectSpotColorWindowController* dialog = selectSpotColorWindow();
    // Any other answer leaves field, data and colour box as they were.
    if (dialog->runModal() != toolkit::ModalResponseOK) return;
    if (spotColorText) spotColorText->setText(q(dialog->selectedFile().value_or("")));
    // Field and dictionary are both set before changeSpotColor, which looks the one up in the
    // other. The chosen name enters the list only through Add.
    spot_data_dic = dialog->spotDataDictionary();
    changeSpotColor();
}

// Paints the box for the name in the field, whichever row is selected. A name missing from the
// data, or a data line without a comma, leaves the box unchanged.
void EditSpotColorPlateWindowController::changeSpotColor() {
    if (!spotColorText) return;
    const foundation::Value* line = std::as_const(spot_data_dic).find(spotColorText->text().toStdString());
    if (!line) return;
    if (auto color = colorOfDataLine(line->description())) swatch::fill(boxColor, *color);
}

void EditSpotColorPlateWindowController::tableReplaceAdd(QObject*) {
    const std::string name = spotColorText ? spotColorText->text().toStdString() : std::string();
    if (name.empty()) {
        alert("LABEL_ALERT_COLOR_ERR", "LABEL_ALERT_SELECT_SPOTCOLOR");
        return;
    }
    // A comma inside a name would turn it into two names when the joined value is split again.
    if (name.find_first_of(",=;") != std::string::npos) {
        alert("LABEL_ALERT_SELECT_SPOTCOLOR_SPTEXT");
        return;
    }
    try {
        // A name occurs once: adding it again moves it to the end.
        for (size_t i = spot_replace_data.size(); i-- > 0;)
            if (spot_replace_data[i] == name) spot_replace_data.erase(spot_replace_data.begin() + long(i));
        // With A, B, C in the list, adding A gives B, C, A. The loop above runs backwards so that
        // an erase moves only entries it has already passed.
        spot_replace_data.push_back(name);
        _reloadTable();
        table::selectRow(tableReplace, int(spot_replace_data.size()) - 1);
        replaceTableAction(nullptr);
    } catch (const std::exception& e) {
        foundation::log(std::string("### spot colour editor: ") + e.what());
    }
}

void EditSpotColorPlateWindowController::tableReplaceDel(QObject*) {
    const int row = table::selectedRow(tableReplace);
    // The row is checked against the list, not the table, because it is used as an index into the
    // list.
    if (row < 0 || row >= int(spot_replace_data.size())) return;
    if (!ask("LABEL_ASK_DELETE")) return;
    try {
        spot_replace_data.erase(spot_replace_data.begin() + row);
        if (spot_replace_data.empty() && buttonDel) buttonDel->setEnabled(false);
        _reloadTable();
        // The last row is selected, not the neighbour of the deleted one: deleting A from A, B, C
        // selects C. An empty list has no row to select.
        if (!spot_replace_data.empty()) {
            table::selectRow(tableReplace, int(spot_replace_data.size()) - 1);
            replaceTableAction(nullptr);
        }
    } catch (const std::exception& e) {
        foundation::log(std::string("### spot colour editor: ") + e.what());
    }
}

void EditSpotColorPlateWindowController::tableViewSelectionDidChange() {
    const int row = table::selectedRow(tableReplace);
    if (buttonDel) buttonDel->setEnabled(row >= 0);
    // Opened with "A,B", the list "A" enables OK; once B is added again the texts are equal and OK
    // is disabled.
    if (okButton) okButton->setEnabled(spotNames() != printOptionStringOrg);
    // The list changes before the table does, so during a reload a selected row can lie past the
    // list's end. The field is filled before replaceTableAction, since the colour is looked up by
    // its text.
    if (row >= 0 && row < int(spot_replace_data.size()) && spotColorText)
        spotColorText->setText(q(spot_replace_data[size_t(row)]));
    replaceTableAction(nullptr);
}

void EditSpotColorPlateWindowController::replaceTableAction(QObject*) {
    try {
        const int row = table::selectedRow(tableReplace);
        // The row only decides whether the box is refreshed; changeSpotColor then takes the name
        // from the field.
        if (row >= 0 && row < int(spot_replace_data.size()) && spot_data_dic.contains(spot_replace_data[size_t(row)]))
            changeSpotColor();
    } catch (const std::exception& e) {
        foundation::log(std::string("### spot colour editor: ") + e.what());
    }
}

void EditSpotColorPlateWindowController::windowDidBecomeMain() {
    replaceTableAction(nullptr);
    // Covers a name that stands in the field while no row is selected.
    changeSpotColor();
}

void EditSpotColorPlateWindowController::cancelButtonAction(QObject* sender) {
    if (spotNames() != printOptionStringOrg && !ask("LABEL_ASK_DISCARDCHANGE")) return;
    // Passing the Cancel button makes the window close as cancelled, whatever object sent the
    // action.
    stopModal(cancelButton ? static_cast<QObject*>(cancelButton) : sender);
}

void EditSpotColorPlateWindowController::stopModal(QObject* sender) { closeWithTagOf(sender); }

// iconColorWithString takes this text apart again, so the two must agree on parentheses and
// separator. With the label "Spot", Gold becomes "(Spot) = (Gold)".
std::string EditSpotColorPlateWindowController::_rowText(const std::string& name) const {
    return foundation::formatText("(%@) = (%@)", {text("LABEL_SPOTCOLOR"), name});
}

QColor EditSpotColorPlateWindowController::_colorOfName(const std::string& name) const {
    const foundation::Value* line = std::as_const(spot_data_dic).find(name);
    std::optional<QColor> color = line ? colorOfDataLine(line->description()) : std::nullopt;
    // A name without usable data still gets a valid colour, so its row shows a swatch.
    return color.value_or(swatch::deviceCmyk(0, 0, 0, 0));
}

QColor EditSpotColorPlateWindowController::iconColorWithString(const QString& qtext) const {
    const std::string text = qtext.toStdString();
    const size_t at = text.find(" = ");
    // Exactly two parts: one separator, and not a second one after it.
    if (at == std::string::npos || text.find(" = ", at + 3) != std::string::npos) return {};
    // In "(Spot) = (Gold)" the separator is at 6: first is "(Spot)", second starts at 9 and is
    // "(Gold)", and dropping its outer characters leaves Gold.
    const std::string first = text.substr(0, at);
    const std::string second = text.substr(at + 3);
    if (first != "(" + this->text("LABEL_SPOTCOLOR") + ")") return swatch::deviceCmyk(0, 0, 0, 0);
    // The name stands between the parentheses; a part too short to hold them has none.
    const std::string name = second.size() >= 2 ? second.substr(1, second.size() - 2) : std::string();
    return _colorOfName(name);
}

void EditSpotColorPlateWindowController::_reloadTable() {
    if (!tableReplace) return;
    // Sets the row count first, so that each row written below exists and surplus rows are gone.
    tableReplace->setRowCount(int(spot_replace_data.size()));
    const int index = table::columnOf(tableReplace, "index");
    const int list = table::columnOf(tableReplace, "selected_spot_color_list");
    for (int row = 0; row < int(spot_replace_data.size()); ++row) {
        table::setCellText(tableReplace, row, index, std::to_string(row + 1));
        table::setCellText(tableReplace, row, list, _rowText(spot_replace_data[size_t(row)]));
    }
    table::fitColumns(tableReplace);
    // Swatch colours are worked out from the cell text when drawn, so a repaint is requested even
    // where the text stayed the same.
    tableReplace->viewport()->update();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
