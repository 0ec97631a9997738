/*
 * Runs a modal dialog that edits a list of favorite files in memory and hands the edits to
 * FavoriteChanges when it ends with OK. showAsModalDialog fills _favoriteItemArray, shows it,
 * blocks in runModal, then applies or drops the result. Meanwhile the handlers work on the row at
 * selectedRow_: _checkValid moves the text of the two fields into that row, and must pass before a
 * click on another row is accepted or OK closes the dialog. Code that sets the current cell does
 * so under quiet_, so that currentRowChanged does not take it for a click.
 */
#include "dialogs/FavoriteWindowController.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStyle>
#include <utility>

#include "favorites/AppPreference.h"
#include "favorites/FavoriteChanges.h"
#include "favorites/FavoriteFile.h"
#include "favorites/FavoriteMessages.h"
#include "foundation/Json.h"
#include "foundation/Localized.h"
#include "foundation/LocalizedString.h"
#include "foundation/PathComponent.h"
#include "foundation/Preferences.h"
#include "foundation/ScopeGuard.h"
#include "host/PrinterInstance.h"
#include "options/PrintOptionConverter.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/FormatterAttachment.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Array;
using foundation::Dictionary;

namespace {

// Rows 0 and 1 are the current settings and the defaults, which cannot be renamed, deleted or
// exported. Favorites start at index 2, so sorting has to leave those two in front.
constexpr int kFirstFavoriteRow = 2;

std::string text(const std::string& key) { return TDWindowController::localizedText(key); }

// Returns a reference to the pointer itself, so that sharedInstance, setCurrent and the destructor
// all change the same slot.
FavoriteWindowController*& sharedSlot() {
    static FavoriteWindowController* controller = nullptr;
    return controller;
}

QIcon rowIcon(const std::string& kind, bool unavailable) {
    QStyle* style = QApplication::style();
    if (unavailable) return style->standardIcon(QStyle::SP_MessageBoxWarning);
    if (kind == "classic") return style->standardIcon(QStyle::SP_FileLinkIcon);
    return QFileIconProvider().icon(QFileIconProvider::File);
}

}  // namespace

FavoriteWindowController& FavoriteWindowController::sharedInstance() {
    auto& slot = sharedSlot();
    if (!slot) slot = new FavoriteWindowController();
    return *slot;
}

void FavoriteWindowController::setCurrent(FavoriteWindowController* controller) { sharedSlot() = controller; }

FavoriteWindowController::FavoriteWindowController(std::shared_ptr<foundation::Bundle> bundle, PanePlugInMgr* manager)
    : TDWindowController("Favorite", std::move(bundle)), manager_(manager) {}

FavoriteWindowController::~FavoriteWindowController() {
    // Clearing the slot keeps sharedInstance from answering with a destroyed dialog. A dialog that
    // is not the current one leaves the slot alone, or its end would drop another panel's dialog.
    if (sharedSlot() == this) sharedSlot() = nullptr;
}

// The fallback is looked up at each call, not in the constructor, so the process's manager is not
// touched before it is needed.
PanePlugInMgr& FavoriteWindowController::manager() const {
    return manager_ ? *manager_ : PanePlugInMgr::sharedInstance();
}

// An unknown name gives null, and so does a known one before windowDidLoad has run, since the
// pointers are still empty then.
QAbstractButton* FavoriteWindowController::button(const std::string& name) const {
    if (name == "_okButton") return _okButton;
    if (name == "_cancelButton") return _cancelButton;
    if (name == "_deleteButton") return _deleteButton;
    if (name == "_exportButton") return _exportButton;
    if (name == "_importButton") return _importButton;
    if (name == "_saveInstanceButton") return _saveInstanceButton;
    return nullptr;
}

void FavoriteWindowController::windowDidLoad() {
    QWidget* w = window();
    _cancelButton = toolkit::outlet<QAbstractButton>(w, "_cancelButton");
    _okButton = toolkit::outlet<QAbstractButton>(w, "_okButton");
    _deleteButton = toolkit::outlet<QAbstractButton>(w, "_deleteButton");
    _exportButton = toolkit::outlet<QAbstractButton>(w, "_exportButton");
    _importButton = toolkit::outlet<QAbstractButton>(w, "_importButton");
    _saveInstanceButton = toolkit::outlet<QAbstractButton>(w, "_saveInstanceButton");
    _commentEditField = toolkit::outlet<QLineEdit>(w, "_commentEditField");
    _nameEditField = toolkit::outlet<QLineEdit>(w, "_nameEditField");
    _commentTitle = toolkit::outlet<QLabel>(w, "_commentTitle");
    _nameTitle = toolkit::outlet<QLabel>(w, "_nameTitle");
    _titleFavoriteList = toolkit::outlet<QLabel>(w, "_titleFavoriteList");
    _titleSettingList = toolkit::outlet<QLabel>(w, "_titleSettingList");
    _favoriteListView = toolkit::outlet<QTableWidget>(w, "_favoriteListView");
    _treeView = toolkit::outlet<QTreeView>(w, "_treeView");
    setTitles();
    const std::string placeholder = text("Placeholder Max chars");
    // The limits count bytes, not characters: a character that takes two bytes in the encoding
    // uses up two of them.
    attachMaxBytesFormatter(_nameEditField, FavoriteItem::maxNameLength(), placeholder);
    attachMaxBytesFormatter(_commentEditField, FavoriteItem::maxCommentLength(), placeholder);
    // Return only sets a flag here. okButton reads and clears it, which is how it tells Return in
    // the name field from a press of OK.
    if (_nameEditField)
        QObject::connect(_nameEditField, &QLineEdit::returnPressed, w,
                         [this] { _isOccurEnterOrReturnKeyEventOnNameEditField = true; });
    // The cells are read-only; names and comments are edited in the two fields, whose text reaches
    // the rows through _checkValid.
    if (_favoriteListView) {
        _favoriteListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        _favoriteListView->verticalHeader()->setVisible(false);
        _favoriteListView->setWordWrap(false);
        _favoriteListView->setTextElideMode(Qt::ElideMiddle);
        _favoriteListView->horizontalHeader()->setStretchLastSection(true);
        QObject::connect(_favoriteListView, &QTableWidget::currentCellChanged, w,
                         [this](int current, int, int, int) { currentRowChanged(current); });
    }
    // Made here and not in the constructor because it needs the loaded tree view. Until then the
    // pointer is null, which is why its users test it.
    _dataSource = std::make_unique<PrintOptionTreeDataSource>(&manager());
    _dataSource->setOutlineView(_treeView, false);
}

void FavoriteWindowController::setTitles() {
    window()->setWindowTitle(QString::fromStdString(text("Favorite window title")));
    // The titles are held as plain QWidget pointers, so they are cast first. A null outlet casts
    // to null and is skipped.
    auto label = [](QWidget* w, const char* key) {
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(QString::fromStdString(text(key)));
    };
    label(_titleFavoriteList, "Favorite list");
    label(_titleSettingList, "Setting list");
    label(_nameTitle, "Name");
    label(_commentTitle, "Comment");
    auto title = [](QAbstractButton* b, const char* key) {
        if (b) b->setText(QString::fromStdString(text(key)));
    };
    title(_deleteButton, "Delete");
    title(_importButton, "Import");
    title(_exportButton, "Export");
    title(_saveInstanceButton, "Save as Printer Instance");
    title(_cancelButton, "Cancel");
    title(_okButton, "OK");
    // setHorizontalHeaderLabels only names columns the table already has, so the loaded window
    // must supply the two that showRow fills.
    if (_favoriteListView)
        _favoriteListView->setHorizontalHeaderLabels(
            {QString::fromStdString(text("Name")), QString::fromStdString(text("Comment"))});
}

// The first preferred folder is where the Import and Export panels start and what applyResult
// passes on; without any folder the result is empty.
std::string FavoriteWindowController::favoriteFolder() const {
    auto folders = AppPreference::sharedInstance().favoriteFolderPathArray(true);
    return folders.empty() ? std::string() : folders.front();
}

// A row without a path counts as a document; with one, being inside the home folder decides.
std::string FavoriteWindowController::iconKindOfRow(const FavoriteItem& row) {
    if (!row.path()) return "document";
    return FavoriteChanges::isInside(*row.path(), QDir::homePath().toStdString()) ? "document" : "classic";
}

const Array& FavoriteWindowController::unavailableOfRow(size_t row) const {
    // The result is a reference, so the empty array has to outlive the call. It answers for an
    // index past the end, a row without a file and a file with nothing recorded.
    static const Array none;
    if (row >= _favoriteItemArray.size() || !_favoriteItemArray[row].path()) return none;
    auto found = unavailableByPath_.find(*_favoriteItemArray[row].path());
    return found == unavailableByPath_.end() ? none : found->second;
}

// None when the file yields no options. The caller lays the result over defaultSettings, so the
// keys must end up as internal keywords; the second conversion does this in place.
std::optional<Dictionary> FavoriteWindowController::favoriteOptions(const std::string& path) const {
    FavoriteFile file(path);
    if (!file.options()) return std::nullopt;
    Dictionary options = PrintOptionConverter::sharedInstance().toPpdKeywordFormat(file.options());
    PrintOptionConverter::convertToInternalPpdKeyword(options);
    return options;
}

// Starts from nothing, so edits and removals of an earlier run cannot leak into this one. The two
// fixed rows must be added first, in this order, because other methods know them by index.
void FavoriteWindowController::buildRows(const Dictionary* printOption) {
    _favoriteItemArray.clear();
    _removedItemArray.clear();
    unavailableByPath_.clear();
    _favoriteItemArray.push_back(FavoriteItem::favoriteItemWithName(
        foundation::formatText("<%@>", {text("CurrentSetting")}), FavoriteItem::Kind::CurrentSetting));
    _favoriteItemArray.push_back(
        FavoriteItem::favoriteItemWithName(text("DefaultFavorite"), FavoriteItem::Kind::DefaultFavorite));
    for (const std::string& path : AppPreference::sharedInstance().arrayForFavoritePath()) {
        // When no name can be derived from the path, the whole path stands in as the name, so the
        // row is never blank for that reason.
        FavoriteItem row = FavoriteItem::favoriteItemWithName(FavoriteFile::nameWithPath(path).value_or(path));
        row.setComment(FavoriteFile(path).comment());
        row.setPath(path);
        _favoriteItemArray.push_back(std::move(row));
        // The check runs once per file and its answer is kept by path, not by row index, because
        // deleting and sorting move the rows.
        if (unavailableCheck_) unavailableByPath_[path] = unavailableCheck_(path);
    }
    // Given options win key by key: defaults A=1, B=2 with a given B=3 become A=1, B=3. Without
    // given options the panes are asked for their values, after their enabled states have been
    // refreshed.
    if (printOption) {
        _currentPrintOption = manager().defaultSettings();
        for (const auto& [key, value] : *printOption) _currentPrintOption.set(key, value);
    } else {
        manager().updateEnabledStates("", false, false, false);
        _currentPrintOption = manager().gatherPrintOptionValues(nullptr, "", false, false, false).value_or(Dictionary{});
    }
}

int FavoriteWindowController::showAsModalDialog(const std::string& profilePath, const Dictionary* printOption) {
    QWidget* w = window();
    // No window means nothing was shown, and the caller gets the same 0 as for Cancel.
    if (!w) return 0;
    lastFailures_.clear();
    selectedRow_ = 0;
    buildRows(printOption);
    _profilePath = profilePath;
    if (_dataSource) _dataSource->updateProfilePath(_profilePath, false);
    // reloadData sets the current cell under quiet_, so no selection change gets through. The
    // fields and the tree are therefore filled by the explicit call that follows.
    reloadData();
    tableViewSelectionDidChange();
    const bool ok = toolkit::presenter().runModal(w) == toolkit::ModalResponseOK;
    // Any response other than OK is turned into Cancel, so callers and applyResult meet only two
    // codes.
    const int code = ok ? toolkit::ModalResponseOK : toolkit::ModalResponseCancel;
    // Hidden before applyResult, which may take a while over files and shows its failure alert
    // without a parent window.
    w->hide();
    applyResult(code);
    return code;
}

void FavoriteWindowController::reloadData() {
    if (!_favoriteListView) return;
    // Changing the row count and the current cell emits currentCellChanged; unguarded, that would
    // validate the fields against a list that is being rebuilt.
    auto quiet = foundation::ScopeGuard::change(quiet_, true);
    _favoriteListView->setRowCount(int(_favoriteItemArray.size()));
    for (int r = 0; r < int(_favoriteItemArray.size()); ++r) showRow(r);
    _favoriteListView->setCurrentCell(selectedRow_, 0);
    // The names take the room they need (up to two thirds of the list); the comments the rest.
    _favoriteListView->resizeColumnToContents(0);
    const int room = _favoriteListView->viewport()->width();
    // With a viewport of 300 the name column gets between 100 and 200: a content width of 150
    // gives 158, one of 250 is cut from 258 to 200.
    _favoriteListView->setColumnWidth(0, std::clamp(_favoriteListView->columnWidth(0) + 8, room / 3, room * 2 / 3));
}

// Makes both cells anew from the row. The table takes ownership of the items and deletes those
// they replace, so no pointer to an old cell may be kept.
void FavoriteWindowController::showRow(int r) {
    const FavoriteItem& row = _favoriteItemArray[size_t(r)];
    auto* name = new QTableWidgetItem(QString::fromStdString(row.name().value_or("")));
    auto* comment = new QTableWidgetItem(QString::fromStdString(row.comment().value_or("")));
    // What the row stands for, for tools that read the list as a person sees it.
    if (row.path()) name->setData(kPathRole, QString::fromStdString(*row.path()));
    // The two fixed rows get no icon, icon kind or unavailable data.
    if (r >= kFirstFavoriteRow) {
        const Array& unavailable = unavailableOfRow(size_t(r));
        name->setIcon(rowIcon(iconKindOfRow(row), !unavailable.empty()));
        name->setData(kIconKindRole, QString::fromStdString(unavailable.empty() ? iconKindOfRow(row) : "warning"));
        name->setData(kUnavailableRole, QString::fromStdString(foundation::toJsonText(foundation::Value(unavailable))));
        if (!unavailable.empty()) {
            std::string tip = text("Favorite unavailable options");
            for (const auto& v : unavailable) {
                const Dictionary& d = v.dictionaryOr();
                // Adds one line per option: keyword Duplex, value On and reason "not installed"
                // give "Duplex = On: not installed".
                tip += "\n" + d.stringFor("keyword") + " = " + d.stringFor("value") + ": " + d.stringFor("reason");
            }
            name->setToolTip(QString::fromStdString(tip));
        }
    }
    _favoriteListView->setItem(r, 0, name);
    _favoriteListView->setItem(r, 1, comment);
}

void FavoriteWindowController::selectRowQuietly(int row) {
    // std::clamp needs its upper bound not to be below the lower one, so the inner max holds it at
    // 0 for an empty list. With 3 rows, 7 becomes 2.
    selectedRow_ = std::clamp(row, 0, std::max(0, int(_favoriteItemArray.size()) - 1));
    if (!_favoriteListView) return;
    auto quiet = foundation::ScopeGuard::change(quiet_, true);
    _favoriteListView->setCurrentCell(selectedRow_, 0);
}

// A click on another row first validates the edits of the selected one; the
// selection stays while they are not valid.
void FavoriteWindowController::currentRowChanged(int current) {
    // Passes over changes made by the code itself, the -1 sent when no cell is current, and a move
    // to the other column of the same row.
    if (quiet_ || current < 0 || current == selectedRow_) return;
    if (!_checkValid()) {
        selectRowQuietly(selectedRow_);
        return;
    }
    // _checkValid and showRow both work on the row being left, so selectedRow_ may change only
    // after them. showRow brings the name and comment just taken over into the list.
    showRow(selectedRow_);
    selectedRow_ = current;
    tableViewSelectionDidChange();
}

// Brings the fields, the buttons and the tree in line with selectedRow_. It overwrites the text in
// the fields, so edits worth keeping must have gone through _checkValid before.
void FavoriteWindowController::tableViewSelectionDidChange() {
    const bool favorite = selectedRow_ >= kFirstFavoriteRow && selectedRow_ < int(_favoriteItemArray.size());
    for (QWidget* w : {static_cast<QWidget*>(_nameEditField.data()), static_cast<QWidget*>(_commentEditField.data()),
                       _nameTitle.data(), _commentTitle.data(), static_cast<QWidget*>(_deleteButton.data()),
                       static_cast<QWidget*>(_exportButton.data())})
        if (w) w->setEnabled(favorite);
    const FavoriteItem* row = selectedRow_ < int(_favoriteItemArray.size()) ? &_favoriteItemArray[size_t(selectedRow_)] : nullptr;
    // A target alone is not enough: the instance's options are read from the favorite's file, so
    // the row needs a path too.
    if (_saveInstanceButton) _saveInstanceButton->setEnabled(favorite && instanceTarget_ && row && row->path());
    if (_nameEditField) _nameEditField->setText(QString::fromStdString(row ? row->name().value_or("") : ""));
    if (_commentEditField) _commentEditField->setText(QString::fromStdString(row ? row->comment().value_or("") : ""));
    if (!_dataSource) return;
    std::optional<Dictionary> shown;
    auto origin = PrintOptionTreeDataSource::Origin::Panel;
    // A file's options are laid over the defaults, so the tree is complete even when the file
    // names few of them; an unreadable file shows the defaults alone. The default row shows plain
    // defaults, and what remains shows the settings gathered by buildRows.
    if (row && row->path()) {
        shown = manager().defaultSettings();
        if (auto options = favoriteOptions(*row->path()))
            for (const auto& [key, value] : std::as_const(*options)) shown->set(key, value);
        origin = PrintOptionTreeDataSource::Origin::SavedFavorite;
    } else if (row && row->kind() == FavoriteItem::Kind::DefaultFavorite) {
        shown = manager().defaultSettings();
    } else {
        shown = _currentPrintOption;
    }
    _dataSource->updatePrintOption(shown, false, origin);
    _dataSource->updateProfilePath(_profilePath, true);
}

// Tells whether another row stands in the way of the name. except is the selected row's index and
// must be valid; selectedHasPath may be true only if that row has a path, which is dereferenced
// below.
bool FavoriteWindowController::clashes(const std::string& name, bool selectedHasPath, int except) const {
    const FavoriteItem& selected = _favoriteItemArray[size_t(except)];
    for (int r = 0; r < int(_favoriteItemArray.size()); ++r) {
        const FavoriteItem& other = _favoriteItemArray[size_t(r)];
        if (r == except || other.name() != name) continue;
        if (!selectedHasPath) return true;
        // With a path, only another file at the very path this name would give clashes.
        if (!other.path()) continue;
        // A renamed file stays in its folder: renaming /a/X to Y clashes with a listed file Y in
        // /a, but not with a Y in /b. The extension is added by pathWithName.
        auto wouldBe = FavoriteFile::pathWithName(name, std::filesystem::path(*selected.path()).parent_path().string());
        std::error_code ec;
        if (wouldBe && *wouldBe == *other.path() && std::filesystem::exists(*wouldBe, ec)) return true;
    }
    return false;
}

bool FavoriteWindowController::_checkValid() {
    if (selectedRow_ < kFirstFavoriteRow || selectedRow_ >= int(_favoriteItemArray.size())) return true;
    FavoriteItem& row = _favoriteItemArray[size_t(selectedRow_)];
    // Without a field the row's stored text is checked instead, so the method also works when an
    // outlet is absent.
    const std::string name = _nameEditField ? _nameEditField->text().toStdString() : row.name().value_or("");
    if (auto message = FavoriteItem::checkName(name)) {
        showRefusal(*message, _nameEditField);
        return false;
    }
    if (clashes(name, row.path().has_value(), selectedRow_)) {
        showRefusal(foundation::formatText(text("There is same favorite name"), {name}), _nameEditField);
        return false;
    }
    row.setName(name);
    const std::string comment = _commentEditField ? _commentEditField->text().toStdString() : row.comment().value_or("");
    if (auto message = FavoriteItem::checkComment(comment)) {
        showRefusal(*message, _commentEditField);
        return false;
    }
    // The field counts bytes in the system's encoding; the file may need
    // more (a Japanese comment on a Western system is written in a Japanese
    // code page), and a comment the file cannot hold would spoil it.
    if (auto problem = commentProblem(row, comment)) {
        showRefusal(FavoriteMessages::writeProblem(*problem, std::string()), _commentEditField);
        return false;
    }
    // Stored only now, because commentProblem compares the new comment with the stored one to see
    // whether it changed.
    row.setComment(comment);
    return true;
}

std::optional<FavoriteFile::WriteProblem> FavoriteWindowController::commentProblem(const FavoriteItem& row,
                                                                                 const std::string& comment) {
    // An unchanged comment passes without the file being read, so a comment already there never
    // blocks the user from leaving the row.
    if (!row.path() || comment == row.comment().value_or("")) return std::nullopt;
    FavoriteFile file(*row.path());
    if (!file.options()) return std::nullopt;  // nothing will be written; the change is told on OK
    // The comment is set on the file object only; writeProblem then tells what would go wrong, and
    // nothing is written to disk here.
    file.setComment(comment);
    auto problem = file.writeProblem(foundation::Preferences::applicationScript());
    using Kind = FavoriteFile::WriteProblem::Kind;
    // Only problems that the user can cure in the comment field are reported; the others would
    // wrongly put the blame on that field.
    if (problem && (problem->kind == Kind::CommentTooLong || problem->kind == Kind::CommentSeparator ||
                    problem->kind == Kind::CommentUnencodable))
        return problem;
    return std::nullopt;
}

// Being stable, the sort keeps rows that compare equal in their present order. It moves rows, so
// an index such as selectedRow_ has to be set again afterwards.
void FavoriteWindowController::sortRows() {
    std::stable_sort(_favoriteItemArray.begin(), _favoriteItemArray.end());
}

void FavoriteWindowController::okButton(QObject*) {
    if (_isOccurEnterOrReturnKeyEventOnNameEditField) {
        // Return in the name field takes the name; the dialog stays open.
        _isOccurEnterOrReturnKeyEventOnNameEditField = false;
        // The result is not needed: the dialog stays open either way, and a refusal has already
        // been shown. The reload shows an accepted name in the list.
        _checkValid();
        reloadData();
        return;
    }
    if (!_checkValid()) return;
    // This only ends the modal loop. The files change later, when runModal has returned and
    // showAsModalDialog calls applyResult.
    toolkit::presenter().stopModal(toolkit::ModalResponseOK);
}

void FavoriteWindowController::cancelButton(QObject*) { toolkit::presenter().stopModal(toolkit::ModalResponseCancel); }

void FavoriteWindowController::clickedDeleteButton(QObject*) {
    if (selectedRow_ < kFirstFavoriteRow || selectedRow_ >= int(_favoriteItemArray.size())) return;
    FavoriteItem& row = _favoriteItemArray[size_t(selectedRow_)];
    toolkit::Alert alert;
    alert.messageText = foundation::formatText(text("fmtConfirmationOfDeleteFavorite"), {row.name().value_or("")});
    alert.buttons = {text("OK"), text("Cancel")};
    if (toolkit::presenter().runAlert(alert, window()) != toolkit::AlertFirstButtonReturn) return;
    // The row must be copied before erase, which leaves the reference row invalid. The file itself
    // stays until applyResult hands the removed rows to FavoriteChanges.
    _removedItemArray.push_back(row);
    _favoriteItemArray.erase(_favoriteItemArray.begin() + selectedRow_);
    sortRows();
    // The deleted index may now be another favorite or past the end, so the selection goes back to
    // the current settings, and the fields are refilled from there.
    selectedRow_ = 0;
    reloadData();
    tableViewSelectionDidChange();
}

void FavoriteWindowController::clickedImportButton(QObject*) {
    toolkit::OpenPanelRequest request;
    request.directory = favoriteFolder();
    request.allowedExtensions = {FavoriteFile::kExtension};
    auto chosen = toolkit::presenter().runOpenPanel(request, window());
    if (!chosen || chosen->empty()) return;
    const std::string path = chosen->front();
    FavoriteFile file(path);
    // A version of -1 is taken as a file that could not be loaded; the list is left as it was.
    if (file.version() == -1) return showRefusal(text("Fail to loading favorite file"), nullptr);
    const std::string name = FavoriteFile::nameWithPath(path).value_or("");
    // The new name is compared with all rows, the two fixed ones included, and with names edited
    // but not yet written to disk.
    for (const FavoriteItem& row : _favoriteItemArray)
        if (row.name() == name) return showRefusal(foundation::formatText(text("There is same favorite name"), {name}), nullptr);
    FavoriteItem row = FavoriteItem::favoriteItemWithName(name);
    row.setComment(file.comment());
    row.setPath(path);
    if (unavailableCheck_) unavailableByPath_[path] = unavailableCheck_(path);
    _favoriteItemArray.push_back(std::move(row));
    // The selected row keeps its place in the sorted list.
    const FavoriteItem selected = _favoriteItemArray[size_t(selectedRow_)];
    // The selected row was copied by value because sorting moves the elements; it is found again
    // by comparison. The fields are not refilled, so text typed but not yet validated stays.
    sortRows();
    for (int r = 0; r < int(_favoriteItemArray.size()); ++r)
        if (_favoriteItemArray[size_t(r)].compare(selected) == 0) selectedRow_ = r;
    reloadData();
}

void FavoriteWindowController::clickedExportButton(QObject*) {
    if (selectedRow_ < kFirstFavoriteRow || selectedRow_ >= int(_favoriteItemArray.size())) return;
    // The exported file carries the comment as the user sees it.
    if (!_checkValid()) return;
    // Taken after _checkValid, so the row already holds the name and comment from the fields.
    const FavoriteItem& row = _favoriteItemArray[size_t(selectedRow_)];
    toolkit::SavePanelRequest request;
    request.directory = favoriteFolder();
    const std::string name = row.name().value_or("");
    // The proposal is a plain file name, never a way out of the folder.
    if (foundation::isPathComponent(name)) request.nameFieldValue = FavoriteFile::stringByAppendingExtension(name);
    request.allowedExtensions = {FavoriteFile::kExtension};
    auto chosen = toolkit::presenter().runSavePanel(request, window());
    if (!chosen || chosen->empty()) return;
    // The settings are read from the row's own file, and only the comment is replaced by the
    // edited one. The row and the list do not change.
    FavoriteFile file(row.path().value_or(""));
    if (!file.options()) return showRefusal(text("Fail to loading favorite file"), nullptr);
    file.setComment(row.comment().value_or(""));
    // Asked before writing, so that a file that cannot hold its content is refused with a precise
    // message and writeToFile is not called.
    const auto problem = file.writeProblem(foundation::Preferences::applicationScript());
    auto written = problem ? foundation::Result<bool>(foundation::Error{FavoriteMessages::writeProblem(*problem, *file.options())})
                           : file.writeToFile(*chosen);
    if (!written) {
        toolkit::Alert alert;
        alert.messageText = foundation::formatText(text("Favorite could not be saved"), {name});
        alert.informativeText = written.error();
        alert.buttons = {text("OK")};
        toolkit::presenter().beginAlertSheet(alert, window(), nullptr);
    }
}

// Acts at once instead of waiting for OK: applyResult has no part in it, so a later Cancel does
// not take it back.
void FavoriteWindowController::clickedSaveInstanceButton(QObject*) {
    if (!instanceTarget_ || selectedRow_ < kFirstFavoriteRow || selectedRow_ >= int(_favoriteItemArray.size())) return;
    // The instance takes the name as the user sees it in the field.
    if (!_checkValid()) return;
    const FavoriteItem& row = _favoriteItemArray[size_t(selectedRow_)];
    if (!row.path()) return;
    const std::string name = row.name().value_or("");
    // Used in the messages only: queue "office" and name "Draft" read as "office/Draft".
    const std::string destination = instanceTarget_->queue + "/" + name;
    // The name is tested before any options are worked out, so a refusal points the user straight
    // to the name field.
    if (!PrinterInstance::checkName(name))
        return showRefusal(foundation::formatText(text("Printer instance name refused"), {name}), _nameEditField);
    auto failed = [&](const std::string& reason) {
        toolkit::Alert alert;
        alert.messageText = foundation::formatText(text("Printer instance could not be saved"), {destination});
        alert.informativeText = reason;
        alert.buttons = {text("OK")};
        toolkit::presenter().beginAlertSheet(alert, window(), nullptr);
    };
    // The options come from the file on disk, while the name comes from the row as just validated.
    auto options = instanceTarget_->instanceOptions(*row.path());
    if (!options) return failed(options.error());
    // The callback asks for consent to replace an instance and answers true only for the first
    // button, Replace.
    auto saved = PrinterInstance::saveAsking(instanceTarget_->queue, name, *options, [&] {
        toolkit::Alert alert;
        alert.messageText = foundation::formatText(text("Printer instance exists"), {destination});
        alert.informativeText = text("Printer instance is replaced");
        alert.buttons = {text("Replace"), text("Cancel")};
        return toolkit::presenter().runAlert(alert, window()) == toolkit::AlertFirstButtonReturn;
    });
    if (!saved) failed(saved.error());
}

// Ends a run for either code. Only OK passes the rows and the removed rows to FavoriteChanges; the
// failures stay in lastFailures_ until the next run.
void FavoriteWindowController::applyResult(int code) {
    if (code == toolkit::ModalResponseOK) {
        lastFailures_.clear();
        for (const auto& failure : FavoriteChanges::apply(_favoriteItemArray, _removedItemArray, favoriteFolder()))
            lastFailures_.push_back(FavoriteMessages::changeFailure(failure));
        if (!lastFailures_.empty()) {
            toolkit::Alert alert;
            alert.messageText = text("Favorite changes failed");
            // The line break goes before each line but the first, so the text neither starts nor
            // ends with an empty line.
            for (const std::string& line : lastFailures_)
                alert.informativeText += (alert.informativeText.empty() ? "" : "\n") + line;
            alert.buttons = {text("OK")};
            toolkit::presenter().runAlert(alert, nullptr);
        }
    }
    // Dropping the rows is what discards the edits on Cancel. After OK they are spent too, and the
    // next run reads the files again.
    _favoriteItemArray.clear();
    _removedItemArray.clear();
    _currentPrintOption = Dictionary{};
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
