#pragma once
// The favorites dialog: the list of favorites with their comments, the name
// and comment of the selected one, Delete, Import, Export, and the settings
// tree of the selected row. Edits stay in the rows until OK; only then do
// files change, and what could not be done is told in one alert. Cancel
// discards every edit.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTreeView>

#include "dialogs/PrintOptionTreeDataSource.h"
#include "dialogs/TDWindowController.h"
#include "favorites/FavoriteFile.h"
#include "favorites/FavoriteItem.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"
#include "host/PrintJob.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PanePlugInMgr;

class FavoriteWindowController : public TDWindowController {
    Q_OBJECT

public:
    // What a favorite asks for that cannot be had now: one dictionary per
    // option ("keyword", "value", "reason"); empty when all can be honoured.
    using UnavailableCheck = std::function<foundation::Array(const std::string& path)>;
    // Where "Save as Printer Instance" keeps a favorite: the CUPS queue of
    // the current printer, and the options its instance keeps for the job
    // a favorite gives (those that differ from the queue's and panel's defaults).
    struct InstanceTarget {
        std::string queue;
        std::function<foundation::Result<PrintJob::Options>(const std::string& favoritePath)> instanceOptions;
    };

    // Data of a row's name cell: its file's path, its icon ("document",
    // "classic", or "warning" for a favorite asking for what is gone) and,
    // as JSON, what it asks for that cannot be had now.
    static constexpr int kPathRole = Qt::UserRole;
    static constexpr int kIconKindRole = Qt::UserRole + 1;
    static constexpr int kUnavailableRole = Qt::UserRole + 2;

    // The current panel's dialog (each panel owns one); without a panel, one
    // made on first use and kept for the process.
    static FavoriteWindowController& sharedInstance();
    // The dialog sharedInstance answers from now on, owned by the caller (none: the next use makes one).
    static void setCurrent(FavoriteWindowController* controller);
    // `manager` gives the defaults, the current values and the panes (none: the process's manager).
    explicit FavoriteWindowController(std::shared_ptr<foundation::Bundle> bundle = nullptr, PanePlugInMgr* manager = nullptr);
    ~FavoriteWindowController() override;

    // Runs the dialog over the favorite files: 1 when it ended with OK (the
    // edits are then carried out), 0 with Cancel. `printOption` (internal
    // keywords, may be none) is laid over the defaults as the current settings.
    int showAsModalDialog(const std::string& profilePath, const foundation::Dictionary* printOption);
    void setUnavailableCheck(UnavailableCheck check) { unavailableCheck_ = std::move(check); }
    // None (a printer given by its PPD file) leaves the button disabled.
    void setInstanceTarget(std::optional<InstanceTarget> target) { instanceTarget_ = std::move(target); }

    Q_INVOKABLE void okButton(QObject* sender);
    Q_INVOKABLE void cancelButton(QObject* sender);
    Q_INVOKABLE void clickedDeleteButton(QObject* sender);
    Q_INVOKABLE void clickedImportButton(QObject* sender);
    Q_INVOKABLE void clickedExportButton(QObject* sender);
    // Keeps the selected favorite as the printer instance of its name.
    Q_INVOKABLE void clickedSaveInstanceButton(QObject* sender);

    // Validates the selected row's edits (rows 0 and 1 always pass); shows
    // the first failure in a sheet and gives its field the focus.
    bool _checkValid();

    const std::vector<FavoriteItem>& rows() const { return _favoriteItemArray; }
    const std::vector<FavoriteItem>& removedRows() const { return _removedItemArray; }
    int selectedRow() const { return selectedRow_; }
    // What the last OK could not do, one line each, in the user's language.
    const std::vector<std::string>& lastFailures() const { return lastFailures_; }
    // "document" or "classic" (files outside the home folder).
    static std::string iconKindOfRow(const FavoriteItem& row);
    const foundation::Array& unavailableOfRow(size_t row) const;

    QTableWidget* listView() const { return _favoriteListView; }
    QLineEdit* nameField() const { return _nameEditField; }
    QLineEdit* commentField() const { return _commentEditField; }
    QTreeView* treeView() const { return _treeView; }
    QAbstractButton* button(const std::string& outletName) const;
    PrintOptionTreeDataSource* dataSource() const { return _dataSource.get(); }

protected:
    void windowDidLoad() override;

private:
    void setTitles();
    void buildRows(const foundation::Dictionary* printOption);
    void reloadData();
    void showRow(int row);
    void currentRowChanged(int current);
    void tableViewSelectionDidChange();
    void selectRowQuietly(int row);
    void sortRows();
    bool clashes(const std::string& name, bool selectedHasPath, int except) const;
    // What keeps the row's file from taking the comment; none when it can
    // (or nothing would be written).
    static std::optional<FavoriteFile::WriteProblem> commentProblem(const FavoriteItem& row, const std::string& comment);
    void applyResult(int code);
    std::string favoriteFolder() const;
    std::optional<foundation::Dictionary> favoriteOptions(const std::string& path) const;
    PanePlugInMgr& manager() const;

    PanePlugInMgr* manager_;
    QPointer<QAbstractButton> _cancelButton, _okButton, _deleteButton, _exportButton, _importButton, _saveInstanceButton;
    QPointer<QLineEdit> _commentEditField, _nameEditField;
    QPointer<QWidget> _commentTitle, _nameTitle, _titleFavoriteList, _titleSettingList;
    QPointer<QTableWidget> _favoriteListView;
    QPointer<QTreeView> _treeView;

    std::vector<FavoriteItem> _favoriteItemArray;
    std::vector<FavoriteItem> _removedItemArray;
    std::map<std::string, foundation::Array> unavailableByPath_;  // filled when the rows are built
    std::string _profilePath;
    std::unique_ptr<PrintOptionTreeDataSource> _dataSource;
    foundation::Dictionary _currentPrintOption;
    bool _isOccurEnterOrReturnKeyEventOnNameEditField = false;
    int selectedRow_ = 0;
    bool quiet_ = false;
    std::vector<std::string> lastFailures_;
    UnavailableCheck unavailableCheck_;
    std::optional<InstanceTarget> instanceTarget_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
