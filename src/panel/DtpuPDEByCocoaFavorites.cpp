// The favorites popup of the main pane: filling it, choosing and applying a
// favorite, comparing the settings with it, the "changed" entry, Delete.
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QFile>
#include <QFileIconProvider>
#include <QPushButton>
#include <QStyle>
#include <QApplication>
#include <utility>

#include "favorites/AppPreference.h"
#include "favorites/FavoriteFile.h"
#include "favorites/FavoriteMessages.h"
#include "dialogs/FavoriteWindowController.h"
#include "dialogs/SaveFavoriteWindowController.h"
#include "foundation/Localized.h"
#include "foundation/Preferences.h"
#include "foundation/Log.h"
#include "foundation/NumberText.h"
#include "options/PrintOptionConverter.h"
#include "options/Scramble.h"
#include "panes/PPSPMgr.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "panel/DtpuPDEByCocoa.h"
#include "panes/PanePlugInMgr.h"
#include "toolkit/Presenter.h"
#include "toolkit/PopupButton.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;

namespace {

QImage icon16(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// Which icon an item of the favorites pop-up shows, kept on the item so that
// the icon can be drawn later than the item is made: the first file icon
// makes Qt load every image plug-in (and with them libjpeg), work and memory
// that a run which never shows the pop-up (a headless ticket or summary)
// need not spend.
enum class FavoriteIcon { None = 0, Default, FileAtPath, Classic, Changed };
// An item with nothing stored under this role, such as a separator, reads back as 0, which is
// FavoriteIcon::None, so it is passed over when icons are given.
constexpr int kFavoriteIconRole = Qt::UserRole + 8;

// Records only the kind, as an int. No icon is made here; _giveFavoriteIcons turns the kind into
// an image later.
void setFavoriteIcon(QComboBox* popup, int index, FavoriteIcon icon) {
    popup->setItemData(index, int(icon), kFavoriteIconRole);
}

// The represented value matters only for FileAtPath, where it is the favorite's path and the icon
// is the one the system gives that file. The other kinds ignore it.
QIcon favoriteIcon(FavoriteIcon kind, const Value& represented) {
    switch (kind) {
    case FavoriteIcon::Default: return QFileIconProvider().icon(QFileIconProvider::File);
    case FavoriteIcon::FileAtPath: return QFileIconProvider().icon(QFileInfo(QString::fromStdString(represented.stringOr())));
    case FavoriteIcon::Classic: return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    case FavoriteIcon::Changed: return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    case FavoriteIcon::None: break;
    }
    // Reached for None, and gives a null icon.
    return {};
}

// A value as the comparison reads it: booleans as "True" or "False", texts as
// they are; none for other kinds.
std::optional<std::string> comparedText(const Value& v) {
    if (v.isBool()) return std::string(v.boolValue() ? "True" : "False");
    if (v.isString()) return *v.string();
    return std::nullopt;
}

}  // namespace

// Tells the "changed" entry by its title alone: the localized prefix followed by the favorite's
// name. With the prefix "Change Setting", the title "Change SettingDraft" matches and "Draft" does
// not. An empty prefix would match every title, so it counts as no match.
bool DtpuPDEByCocoa::_titleIsChangedEntry(const std::string& title) const {
    const std::string prefix = _localized("Change Setting");
    return !prefix.empty() && title.rfind(prefix, 0) == 0;
}

// Rebuilds the list from the disk: the defaults entry at index 0, then each folder's files behind
// a separator. Two folders with two files and one file give defaults at 0, a separator at 1, files
// at 2 and 3, a separator at 4 and the last file at 5. Any "changed" entry is dropped and the
// defaults end up selected, so a caller that wants another favorite must select it afterwards.
void DtpuPDEByCocoa::buildFavoritePopup() {
    if (!_Favorite) return;
    try {
        toolkit::removeAllItems(_Favorite);
        int first = toolkit::addItemWithTitle(_Favorite, _localized("DefaultFavorite"));
        // The defaults entry has no file, so its represented path is empty. The other methods test
        // for an empty path to tell it from a favorite that can be read, compared or deleted.
        toolkit::setItemRepresentedObject(_Favorite, first, Value(""));
        setFavoriteIcon(_Favorite, first, FavoriteIcon::Default);
        std::vector<std::string> folders = AppPreference::sharedInstance().favoriteFolderPathArray(false);
        for (size_t f = 0; f < folders.size(); ++f) {
            std::vector<std::string> files = AppPreference::_pathArrayForOneFavoriteFolder(folders[f]);
            // A folder without favorites gets no separator, so two separators do not come to stand
            // next to each other.
            if (!files.empty() && toolkit::numberOfItems(_Favorite) > 0) toolkit::addSeparatorItem(_Favorite);
            for (const auto& path : files) {
                // A file that yields no name is listed under its full path rather than left out.
                std::string name = FavoriteFile::nameWithPath(path).value_or(path);
                // Only the first folder's favorites keep their plain name; those of later folders
                // get the classic mark in the name and the classic icon, which sets apart equal
                // names from different folders.
                if (f > 0) name = FavoriteFile::nameAppendingClassic(name);
                int i = toolkit::addItemWithTitle(_Favorite, name);
                toolkit::setItemRepresentedObject(_Favorite, i, Value(path));
                setFavoriteIcon(_Favorite, i, f == 0 ? FavoriteIcon::FileAtPath : FavoriteIcon::Classic);
            }
        }
        // A pop-up already on screen gets no further Show event, so the event filter would not
        // give the new items their icons.
        if (_Favorite->isVisible()) _giveFavoriteIcons();
    } catch (const std::exception& e) {
        // A failure while reading the folders ends the filling but keeps the items added so far;
        // the selection below is made either way.
        foundation::log(std::string("### buildFavoritePopup: ") + e.what());
    }
    toolkit::selectItemAtIndex(_Favorite, 0);
}

// Draws the icons that setFavoriteIcon noted. Items that already have an image are skipped, so it
// can be called after each insertion or showing and does work only for the new ones.
void DtpuPDEByCocoa::_giveFavoriteIcons() {
    if (!_Favorite) return;
    for (int i = 0; i < toolkit::numberOfItems(_Favorite); ++i) {
        if (toolkit::itemHasImage(_Favorite, i)) continue;
        const auto kind = FavoriteIcon(_Favorite->itemData(i, kFavoriteIconRole).toInt());
        if (kind == FavoriteIcon::None) continue;
        toolkit::setItemImage(_Favorite, i, icon16(favoriteIcon(kind, toolkit::itemRepresentedObject(_Favorite, i))));
    }
}

bool DtpuPDEByCocoa::eventFilter(QObject* watched, QEvent* event) {
    // Shown: the pop-up, closed, draws its current item's icon at once.
    if (watched == _Favorite && event->type() == QEvent::Show) _giveFavoriteIcons();
    // The base filter returns false, so the Show event still reaches the pop-up. Returning true
    // would swallow it.
    return QObject::eventFilter(watched, event);
}

// Index of the real favorite behind the selection. When the "changed" entry is selected, this is
// the favorite it was made from and not the entry itself, so path, name and comparison keep
// referring to that favorite. Gives -1 when nothing is selected or no item matches.
int DtpuPDEByCocoa::_currentFavoriteIndex() const {
    if (!_Favorite) return -1;
    int selected = toolkit::indexOfSelectedItem(_Favorite);
    if (selected < 0) return -1;
    std::string title = toolkit::itemTitle(_Favorite, selected);
    if (_titleIsChangedEntry(title)) {
        // The prefix is known to be there, so cutting its length leaves the favorite's own title:
        // "Change SettingDraft" becomes "Draft", and the loop looks for an item titled exactly
        // that.
        std::string name = title.substr(_localized("Change Setting").size());
        for (int i = 0; i < toolkit::numberOfItems(_Favorite); ++i)
            if (!toolkit::isSeparatorItem(_Favorite, i) && toolkit::itemTitle(_Favorite, i) == name) return i;
        return -1;
    }
    Value represented = toolkit::itemRepresentedObject(_Favorite, selected);
    // A favorite with a file is found by its path, which stays unambiguous when two folders hold
    // favorites of the same name. The defaults entry has no path and is found by its title below.
    if (!represented.stringOr().empty()) return toolkit::indexOfItemWithRepresentedObject(_Favorite, represented);
    for (int i = 0; i < toolkit::numberOfItems(_Favorite); ++i)
        if (!toolkit::isSeparatorItem(_Favorite, i) && toolkit::itemTitle(_Favorite, i) == title) return i;
    return -1;
}

// No value means there is no usable selection, while an empty path means the defaults entry.
// Callers that need a file must therefore test for both.
std::optional<std::string> DtpuPDEByCocoa::_currentFavoritePath() const {
    int i = _currentFavoriteIndex();
    if (i < 0) return std::nullopt;
    Value v = toolkit::itemRepresentedObject(_Favorite, i);
    if (!v.isString()) return std::nullopt;
    return *v.string();
}

// The name comes without the "changed" prefix, even while the "changed" entry is the selected one,
// because the index already points at the real favorite.
std::optional<std::string> DtpuPDEByCocoa::_currentFavoriteName() const {
    int i = _currentFavoriteIndex();
    if (i < 0) return std::nullopt;
    return toolkit::itemTitle(_Favorite, i);
}

// Applies the favorite just chosen: its options go over the current ones and out to the panes,
// then collation and duplex follow, and last the line on unavailable options is renewed. Choosing
// the "changed" entry applies nothing, since the panes already show those settings.
void DtpuPDEByCocoa::selectFavorite(QObject* sender) {
    if (!_Favorite) return;
    if (toolkit::indexOfSelectedItem(_Favorite) < 0) toolkit::selectItemAtIndex(_Favorite, 0);
    _selectedFavorite = toolkit::titleOfSelectedItem(_Favorite);
    bool changedEntry = _titleIsChangedEntry(_selectedFavorite);
    auto path = _currentFavoritePath();
    // Delete needs a file to remove, so it is off for the defaults entry, and it is also off while
    // the "changed" entry is selected.
    if (_deleteFavoriteButton) _deleteFavoriteButton->setEnabled(path && !path->empty() && !changedEntry);
    // Selections made while the pane is still being built are not the user's, so they do not
    // replace the remembered name.
    if (_isIntializedUi) _backupFavoriteName = _selectedFavorite;
    if (changedEntry) return;

    // The old "changed" entry goes before the options are applied, since the settings are about to
    // match the chosen favorite.
    _removeChangingPreset();
    _reflectCurrentFavoriteToUi();
    const std::string collate = _printOption ? (*_printOption)["Collate"].description() : std::string();
    const Value& c = _printOption ? (*_printOption)["Collate"] : Value();
    // Collate can arrive as a boolean or as text. A boolean true and the texts "1" and "True"
    // switch collation on, their opposites switch it off, and anything else, including no value,
    // leaves it as it is.
    std::string text = c.isBool() ? (c.boolValue() ? "True" : "False") : collate;
    if (text == "1" || text == "True") setCollate(true);
    else if (text == "0" || text == "False") setCollate(false);
    if (_printOption) {
        if (const Value* duplex = std::as_const(*_printOption).find("DuplexMode"); duplex && duplex->isString())
            _panePlugInMgr->setStringValue(*duplex->string(), "DuplexMode");
    }
    _updateFavoriteHealth();
}

// Reads the favorite, brings its keys to the internal keywords and has them checked against the
// lists the device offers. A favorite that cannot be read gives an empty result, the same as one
// with nothing unavailable.
std::vector<FavoriteHealthCheck::Unavailable> DtpuPDEByCocoa::unavailableOfFavorite(const std::string& path,
                                                                                   FavoriteHealthCheck::DataSetSource dataSet) {
    auto options = _favoriteOptions(path);
    if (!options) return {};
    Dictionary internal = *options;
    PrintOptionConverter::convertToInternalPpdKeyword(internal);
    // Without a source of its own the check asks through sendCommand for each list. The browse
    // dialog passes a source that remembers answers, because it checks many favorites in a row.
    if (!dataSet) dataSet = [this](const std::string& name) { return sendCommand(name); };
    auto description = UIDescription::sharedForFile(_panePlugInMgr->getUIFilePath());
    return FavoriteHealthCheck(std::move(dataSet), *description).check(internal);
}

// One line under the favorites row, "Not available now: Title: value (reason); ...",
// cut to the line's width; the tool tip holds it whole.
void DtpuPDEByCocoa::_updateFavoriteHealth() {
    _favoriteUnavailable.clear();
    auto path = _currentFavoritePath();
    std::vector<FavoriteHealthCheck::Unavailable> unavailable;
    if (path && !path->empty()) unavailable = unavailableOfFavorite(*path);
    // Stored before the label is looked at, so the result is up to date even in a pane that has no
    // label for it.
    _favoriteUnavailable = FavoriteHealthCheck::toArray(unavailable);
    if (!_favoriteHealth) return;
    std::string line;
    for (const auto& u : unavailable) {
        PPSPUI* control = _panePlugInMgr->ppspMgr().firstControl(u.keyword);
        // A keyword without a control, or whose control has no title, is shown as the raw keyword;
        // a value without a control is shown as stored.
        const std::string title = control && !control->mainKeywordText().empty() ? control->mainKeywordText() : u.keyword;
        const std::string value = control ? control->shownValue(u.value) : u.value;
        // Two entries come out as "Title1: value1 (reason1); Title2: value2 (reason2)", the
        // separator being added only once the line has text.
        line += (line.empty() ? "" : "; ") + title + ": " + value + " (" + u.reason + ")";
    }
    // isHidden is true only for a widget hidden explicitly. A pop-up in a window not yet shown
    // still counts, so the line is prepared before the window opens.
    const bool show = !line.empty() && _Favorite && !_Favorite->isHidden();
    _favoriteHealth->setHidden(!show);
    if (!show) return;
    const QString whole = QString::fromStdString(_localized("Favorite unavailable options") + " " + line);
    _favoriteHealth->setToolTip(whole);
    _favoriteHealth->setText(QFontMetrics(_favoriteHealth->font()).elidedText(whole, Qt::ElideRight, _favoriteHealth->width()));
}

// Reads the file anew on each call, so a favorite changed on disk is seen. The result is in PPD
// keyword form; callers convert it to the internal keywords before merging it with _printOption or
// comparing it. No value means that the file gave no options.
std::optional<Dictionary> DtpuPDEByCocoa::_favoriteOptions(const std::string& path) const {
    FavoriteFile file(path);
    if (!file.options()) return std::nullopt;
    return PrintOptionConverter::sharedInstance().toPpdKeywordFormat(file.options());
}

// Lays the current favorite, or the defaults, over _printOption and pushes the result to the main
// pane and then to all panes. Keys the favorite does not hold keep their present values.
void DtpuPDEByCocoa::_reflectCurrentFavoriteToUi() {
    auto path = _currentFavoritePath();
    std::optional<Dictionary> favorite;
    if (path && !path->empty()) {
        favorite = _favoriteOptions(*path);
    } else {
        favorite = _panePlugInMgr->defaultSettings();
        // The defaults are brought to the canonical keywords first, so that both branches can go
        // through the same conversion to internal keywords below.
        PrintOptionConverter::convertToCanonicalPpdKeyword(*favorite, true);
    }
    // A favorite that cannot be read changes nothing; options and panes stay as they were.
    if (!favorite) return;
    Dictionary internal = *favorite;
    PrintOptionConverter::convertToInternalPpdKeyword(internal);
    if (!_printOption) _printOption = Dictionary{};
    for (const auto& [key, value] : std::as_const(internal)) _printOption->set(key, value);

    // What the favorite changes is explained as the favorite's; the defaults entry gives defaults.
    const bool hasFile = path && !path->empty();
    // As a local it lives to the end of the method and so spans the restore and the apply below.
    // Made after them, it would not cover the changes they cause.
    PPSPMgr::AppliedSource source(_panePlugInMgr->ppspMgr(), hasFile ? SourceKind::Favorite : SourceKind::Default,
                                  hasFile ? _currentFavoriteName().value_or("") : std::string());
    _restoreValuesToPane(*_printOption);
    _applyPrintOptionToAllPanes();
    std::string copies = (*_printOption)["NumCopies"].description();
    if (!copies.empty()) setCopies(copies);
    std::string slot = _printOption->stringFor("NWInputSlot");
    if (!slot.empty()) setNWInputSlot(slot);
    // The bypass tray dialog is of use only while the automatic setting is not sent to the bypass,
    // so the button's state is the opposite of the option. A value that is neither true nor false
    // leaves the button alone.
    if (_bypassPaperTraySelectionButton) {
        const Value& v = (*_printOption)["AutoTraySettingToBypass"];
        std::string t = v.isBool() ? (v.boolValue() ? "True" : "False") : v.description();
        if (t == "1" || t == "True") _bypassPaperTraySelectionButton->setEnabled(false);
        else if (t == "0" || t == "False") _bypassPaperTraySelectionButton->setEnabled(true);
    }
}

// Keeps the pop-up in step with the settings. If they differ from the current favorite, the
// "changed" entry is put in and selected and Delete goes off; if not, the entry is removed and
// Delete follows whether there is a file. With ApplyFavorite, matching settings also get the
// favorite applied again.
void DtpuPDEByCocoa::_checkDifferenceFromCurrentFavorite(bool normalize, WhenSame whenSame) {
    if (!_printOption) return;
    // Only a favorite file gives something to compare with; without one the
    // options are not completed for the comparison, which would not read them.
    const auto chosen = _currentFavoritePath();
    Dictionary options;
    if (chosen && !chosen->empty()) {
        // A copy is normalized, so completing the options for the comparison leaves _printOption
        // itself as it is.
        options = *_printOption;
        if (normalize) _normalize(options);
    }
    if (_isDifferFromCurrentFavorite(std::move(options))) {
        // No index comes back when a "changed" entry already stands in the list; the selection is
        // then left where it is.
        if (auto index = _insertChangingPreset()) toolkit::selectItemAtIndex(_Favorite, *index);
        if (_deleteFavoriteButton) _deleteFavoriteButton->setEnabled(false);
        return;
    }
    _removeChangingPreset();
    // The defaults entry is "not different" by definition (it has no file to
    // compare with); applying it here would put every option back to its
    // default after each restore and each change. It applies when chosen.
    auto path = _currentFavoritePath();
    const bool hasFile = path && !path->empty();
    if (hasFile && whenSame == WhenSame::ApplyFavorite) _reflectCurrentFavoriteToUi();
    if (_deleteFavoriteButton) _deleteFavoriteButton->setEnabled(hasFile);
}

// Compares only keys present on both sides with a boolean or text value. Options that the favorite
// does not mention, nulls and nested values do not count as differences, and the first real
// difference ends the search.
bool DtpuPDEByCocoa::_isDifferFromCurrentFavorite(Dictionary options) {
    // The defaults entry has no file: its reference would be the options
    // themselves, so they never differ from it. (Comparing them with their
    // own conversion would only report what the conversion fills in or
    // rescales, and mark the defaults entry as changed at once.)
    auto path = _currentFavoritePath();
    if (!path || path->empty()) return false;
    std::optional<Dictionary> reference = _favoriteOptions(*path);
    // A favorite that cannot be read gives no reference, so the settings count as not different.
    if (!reference) return false;
    Dictionary converted = *reference;
    PrintOptionConverter::convertToInternalPpdKeyword(converted);
    for (const auto& [key, value] : std::as_const(options)) {
        const Value* other = std::as_const(converted).find(key);
        if (value.isNull() || !other || other->isNull()) continue;
        auto mine = comparedText(value);
        auto theirs = comparedText(*other);
        if (!mine || !theirs) continue;
        // These two are held scrambled, so both sides are unscrambled with the same key and the
        // contents are compared.
        if (key == "KQFormPassword" || key == "KQSecurityPassword") {
            mine = decryptString(scrambleKey(), *mine);
            theirs = decryptString(scrambleKey(), *theirs);
        }
        if (*mine == *theirs) continue;
        // Texts that differ may still be the same number. "10" and "10.0" differ as texts but are
        // equal as numbers and do not count as a change, while "10" and "12" do.
        auto a = foundation::decimalNumber(*mine), b = foundation::decimalNumber(*theirs);
        if (a && b && *a == *b) continue;
        return true;
    }
    return false;
}

// Puts the "changed" entry directly above its favorite and returns its index for the caller to
// select. With the favorite at 3, the entry takes 3 and the favorite moves to 4. At most one entry
// is added at a time: if one exists, nothing is returned.
std::optional<int> DtpuPDEByCocoa::_insertChangingPreset() {
    if (!_Favorite) return std::nullopt;
    for (int i = 0; i < toolkit::numberOfItems(_Favorite); ++i)
        if (_titleIsChangedEntry(toolkit::itemTitle(_Favorite, i))) return std::nullopt;
    int index = _currentFavoriteIndex();
    if (index < 0) return std::nullopt;
    auto name = _currentFavoriteName();
    Value represented = toolkit::itemRepresentedObject(_Favorite, index);
    // Without a name or a path text no entry can be made. The favorite's own index is returned
    // then, so the caller selects the favorite itself.
    if (!name || name->empty() || !represented.isString()) return index;
    std::string title = _localized("Change Setting") + *name;
    _Favorite->insertItem(index, QString::fromStdString(title));
    // The entry carries the same path as its favorite, so what is read from the selected item
    // still points to the right file.
    toolkit::setItemRepresentedObject(_Favorite, index, represented);
    setFavoriteIcon(_Favorite, index, FavoriteIcon::Changed);
    if (_Favorite->isVisible()) _giveFavoriteIcons();
    _backupFavoriteName = title;
    return index;
}

// Takes the "changed" entry out and keeps the selection on the item it stood for. Does nothing
// when there is no such entry.
void DtpuPDEByCocoa::_removeChangingPreset() {
    if (!_Favorite) return;
    int changed = -1;
    for (int i = 0; i < toolkit::numberOfItems(_Favorite); ++i)
        if (_titleIsChangedEntry(toolkit::itemTitle(_Favorite, i))) {
            changed = i;
            break;
        }
    if (changed < 0) return;
    int selected = toolkit::indexOfSelectedItem(_Favorite);
    // Removing the item and moving the selection would make the pop-up signal a new choice. That
    // is kept quiet, so that the caller alone decides whether a favorite is applied.
    QSignalBlocker quiet(_Favorite);
    _Favorite->removeItem(changed);
    // Items below the removed one move up by one: with the entry at 3 and item 5 selected, item 4
    // is selected afterwards. If the entry itself was selected, its favorite has moved from 4 to
    // 3, so the same index is selected again.
    if (changed < selected) toolkit::selectItemAtIndex(_Favorite, selected - 1);
    else if (changed == selected && changed < toolkit::numberOfItems(_Favorite)) toolkit::selectItemAtIndex(_Favorite, changed);
}

void DtpuPDEByCocoa::clickedSaveFavoriteButton(QObject* sender) {
    // The dialog proposes the current favorite, or what the user typed before
    // a save that failed, so nothing typed is lost.
    std::optional<std::string> name = _currentFavoriteName(), comment;
    if (auto path = _currentFavoritePath(); path && !path->empty()) comment = FavoriteFile(*path).comment();
    if (_unsavedFavoriteInput) std::tie(name, comment) = *_unsavedFavoriteInput;
    SaveFavoriteWindowController& dialog = SaveFavoriteWindowController::sharedInstance();
    if (dialog.showAsModalDialog(name, comment) != toolkit::ModalResponseOK) {
        // Cancel gives up the kept input too, so the next dialog proposes the current favorite
        // again.
        _unsavedFavoriteInput.reset();
        return;
    }
    auto saved = saveFavorite(dialog.name(), dialog.comment());
    if (!saved) {
        _unsavedFavoriteInput = std::make_pair(dialog.name(), dialog.comment());
        toolkit::Alert alert;
        alert.messageText = foundation::formatText(_localized("Favorite could not be saved"), {dialog.name()});
        alert.informativeText = saved.error();
        alert.buttons = {_localized("OK")};
        toolkit::presenter().runAlert(alert, _View);
        return;
    }
    _unsavedFavoriteInput.reset();
}

// Gathers the panes, converts the options to the file's form, checks that they can be written,
// writes them and then selects the new favorite in a rebuilt list. Each failure returns an error
// text and puts the Delete button back as it was.
foundation::Result<std::string> DtpuPDEByCocoa::saveFavorite(const std::string& name, const std::string& comment) {
    // Brings _printOption up to date first; otherwise pane changes not yet gathered would be left
    // out of the file.
    _gatherPrintOptionFromPanes();
    Dictionary canonical = _printOption.value_or(Dictionary{});
    PrintOptionConverter::convertToCanonicalPpdKeyword(canonical, true);
    Dictionary tagged = PrintOptionConverter::sharedInstance().toInputMgrFormat(canonical);
    const bool deletable = _deleteFavoriteButton && _deleteFavoriteButton->isEnabled();
    if (_deleteFavoriteButton) _deleteFavoriteButton->setEnabled(false);
    auto restoreDelete = [&] {
        if (_deleteFavoriteButton) _deleteFavoriteButton->setEnabled(deletable);
    };
    if (tagged.empty()) {
        restoreDelete();
        return foundation::Error{_localized("Favorite has no settings")};
    }
    // Name the option the user knows rather than its key in the file.
    FavoriteFile probe;
    probe.setOptions(tagged);
    probe.setComment(comment);
    if (auto problem = probe.writeProblem(foundation::Preferences::applicationScript())) {
        restoreDelete();
        return foundation::Error{FavoriteMessages::writeProblem(*problem, tagged)};
    }
    auto saved = AppPreference::sharedInstance().saveFavoriteOnFavoriteDirectory(name, comment, &tagged);
    if (!saved) {
        restoreDelete();
        return saved;
    }
    buildFavoritePopup();
    // The rebuild has selected the defaults entry, so the new favorite is looked up by the path it
    // was saved under. If it is not in the list, the defaults stay selected.
    int index = toolkit::indexOfItemWithRepresentedObject(_Favorite, Value(*saved));
    if (index >= 0) toolkit::selectItemAtIndex(_Favorite, index);
    _selectedFavorite = toolkit::titleOfSelectedItem(_Favorite);
    if (_isIntializedUi) _backupFavoriteName = _selectedFavorite;
    if (_deleteFavoriteButton) _deleteFavoriteButton->setEnabled(true);
    _updateFavoriteHealth();
    return saved;
}

void DtpuPDEByCocoa::clickedBrowseFavoriteButton(QObject* sender) {
    // Taken before the dialog, because the rebuild afterwards loses the selection. For the
    // "changed" entry this is the path of its favorite.
    const std::string remembered = _currentFavoritePath().value_or("");
    FavoriteWindowController& dialog = FavoriteWindowController::sharedInstance();
    std::optional<FavoriteWindowController::InstanceTarget> instances;
    // Only a printer with a CUPS queue can have instances. Otherwise the target stays empty and
    // replaces one left in the shared dialog by an earlier use.
    if (auto queue = printerQueue())
        instances = {*queue, [this](const std::string& path) { return instanceOptionsWithFavorite(path); }};
    dialog.setInstanceTarget(std::move(instances));
    // The rows are checked against the server's lists as read once for this dialog.
    auto sets = std::make_shared<std::map<std::string, std::optional<Value>>>();
    FavoriteHealthCheck::DataSetSource readOnce = [this, sets](const std::string& name) {
        auto found = sets->find(name);
        // The answer is kept even when it holds no value, so a list that could not be read is
        // asked for once and not again for each row. The map is shared, because copies of the
        // callback must fill the same one.
        if (found == sets->end()) found = sets->emplace(name, sendCommand(name)).first;
        return found->second;
    };
    dialog.setUnavailableCheck([this, readOnce](const std::string& path) {
        return FavoriteHealthCheck::toArray(unavailableOfFavorite(path, readOnce));
    });
    // The current settings row shows the options as they are now: changes of
    // the panes that no main-pane key follows are not gathered as they happen.
    _gatherPrintOptionFromPanes();
    const int code = dialog.showAsModalDialog(_selectedProfilePath, &*_printOption);
    // The dialog is a shared instance and outlasts this call, while the check holds this panel and
    // the lists read for this one showing.
    dialog.setUnavailableCheck(nullptr);
    if (code != toolkit::ModalResponseOK) return;
    buildFavoritePopup();
    int index = remembered.empty() ? -1 : toolkit::indexOfItemWithRepresentedObject(_Favorite, Value(remembered));
    // A favorite that the dialog removed or moved is no longer found by its path; the defaults
    // entry is selected instead.
    toolkit::selectItemAtIndex(_Favorite, index < 0 ? 0 : index);
    _selectedFavorite = toolkit::titleOfSelectedItem(_Favorite);
    // The rebuild dropped the "changed" entry. The comparison puts it back if the settings still
    // differ from the favorite.
    _checkDifferenceFromCurrentFavorite(true);
    _updateFavoriteHealth();
}

void DtpuPDEByCocoa::clickedDeleteFavoriteButton(QObject* sender) {
    // The question names the favorite it is about.
    const std::string message = foundation::formatText(_localized("fmtDeleteSelectionFavorite"), {_currentFavoriteName().value_or("")});
    int answer = toolkit::runAlertPanel(_localized("Warning"), message, _localized("Yes"), _localized("No"), "", _View);
    if (answer != toolkit::AlertDefaultReturn) return;
    auto path = _currentFavoritePath();
    if (!path || path->empty()) return;
    // If the file cannot be removed, list and settings stay as they are, so the pop-up does not
    // lose a favorite that still exists.
    if (!QFile::remove(QString::fromStdString(*path))) {
        foundation::log("### the favorite " + *path + " could not be removed");
        return;
    }
    _Favorite->removeItem(toolkit::indexOfSelectedItem(_Favorite));
    // Deleting the last favorite from defaults, separator and favorite leaves two items, the
    // defaults and a separator with nothing below it, so the separator goes as well.
    if (toolkit::numberOfItems(_Favorite) == 2) _Favorite->removeItem(1);
    toolkit::selectItemAtIndex(_Favorite, 0);
    _restoreValuesToPane(_defaultPrintOption);
    // Follows the restore, so that _printOption takes over the defaults the panes now show.
    _gatherPrintOptionFromPanes();
    if (_deleteFavoriteButton) _deleteFavoriteButton->setEnabled(false);
    _updateFavoriteHealth();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
