#pragma once
// The panel the print dialog shows for this printer. It owns the job-level
// state (current and default print options, job name, selected favorite and
// profile), builds and drives the main pane, moves the options between the
// panes and the job's print settings (PPD choices and custom entries), and
// hands the other panes to the pane plug-in manager.
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"
#include "favorites/FavoriteHealthCheck.h"
#include "host/PDEPanel.h"
#include "host/PDEPanelPrintCheck.h"
#include "host/PDEPanelScripting.h"
#include "host/PDEPlugInCallback.h"
#include "host/PrintJob.h"
#include "panes/PDEObjectInterface.h"
#include "serverdata/ServerDataReader.h"
#include "toolkit/ActionTarget.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PanePlugInMgr;
class PanelContext;
class PdeAutomaticPaperTraySelection;
class PpdFileExt;
class PPSPUI;

class DtpuPDEByCocoa : public QObject,
                       public PDEPanel,
                       public PDEPanelScripting,
                       public PDEPanelPrintCheck,
                       public PDEObjectInterface,
                       public toolkit::ActionTarget {
    Q_OBJECT

public:
    // initWithCallback:bundle:
    DtpuPDEByCocoa(std::shared_ptr<PDEPlugInCallback> callback, std::shared_ptr<foundation::Bundle> bundle);
    ~DtpuPDEByCocoa() override;
    DtpuPDEByCocoa(const DtpuPDEByCocoa&) = delete;
    DtpuPDEByCocoa& operator=(const DtpuPDEByCocoa&) = delete;

    // ---- What the print dialog calls ------------------------------------------
    std::string panelName() override;
    std::string panelKind() override;
    QWidget* panelView() override;
    void willShow() override;
    bool shouldHide() override;
    foundation::Result<bool> saveValuesAndReturnError() override;
    foundation::Result<bool> saveValuesAndReturnError_Fast();
    foundation::Result<bool> restoreValuesAndReturnError() override;
    foundation::Dictionary summaryInfo() override;
    foundation::Array supportedPPDOptionKeys() override;
    void PPDOptionKeyValueDidChange(const std::string& mainKeyword, const std::string& choice) override;

    // ---- Scripted dialogs and the pane plug-in manager ------------------------
    foundation::Result<bool> setOptionAsUser(const std::string& mainKeyword, const std::string& value) override;
    foundation::Array favoriteUnavailableOptions() const override { return _favoriteUnavailable; }
    // The consistency check of the detailed settings, run on the whole panel.
    foundation::Result<bool> checkBeforePrinting() override;
    foundation::Dictionary explanation() override;
    foundation::Dictionary explanationOfChanges() override;
    std::vector<PanelOption> optionsOffered() override;
    std::optional<foundation::Value> sendCommand(const std::string& commandName) override;

    // ---- Notifications ----------------------------------------------------------
    void configuringNotification(bool observe);
    void keyChangeNotification(const foundation::Notification& notification);
    // The main-pane keywords whose changes are compared with the current favorite.
    static const std::vector<std::string>& mainPaneKeywords();

    // ---- Print-settings bridge --------------------------------------------------
    // Status codes as the print-settings functions answer them (0 success, -50 no settings).
    int _ticketGetString(const std::string& key, std::optional<std::string>& value);
    int _ticketSetString(const std::string& key, const std::optional<std::string>& value);
    int _customTicketGetString(const std::string& key, std::optional<std::string>& value);
    int _customTicketSetString(const std::string& key, const std::optional<std::string>& value);
    // False when the host did not mark the choice.
    bool _willChangePPDOptionKeyValue(const std::string& mainKeyword, const std::string& choice);
    foundation::Result<bool> _setValueToPpdDictionary(const std::string& mainKeyword, const std::string& optionKeyword);
    // Whether the PPD the host marks in offers the option (and choice): the
    // queue's own PPD where the host has one, else the bundle's copy.
    bool _isExistsInHostPpd(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword);
    // Choices the bundle's PPD offers but the queue's lacks, met by the save
    // under way ("Option=Choice"); they are reported in one warning line.
    std::vector<std::string> _choicesTheQueueLacks;
    // _printOption into canonical form; fails, leaving it as it was, when a
    // password cannot be encoded.
    foundation::Result<bool> _convertPrintOptionToCanonical();
    foundation::Result<bool> _gatherPrintOptionFromUi();
    foundation::Result<bool> _gatherPrintOptionFromUi_Fast();
    void _restorePrintOptionToUi();
    // The bytes of a data set in the host's PPD; `size` is set to their number.
    ServerDataReader::DataBuffer ppdxReadData(const std::string& name, size_t& size);

    // The host's own controls.
    void setCopies(const std::string& copies);
    std::optional<std::string> getCopies();
    void setCollate(bool on);
    std::optional<std::string> getCollate();
    void setDuplex(const std::string& duplexMode);
    std::optional<std::string> getDuplex();
    void setNWInputSlot(const std::string& slot);
    // getCocoaPDEsControl:forKey: the host control for "NumCopies", "Collate" or "Duplex".
    QWidget* getCocoaPDEsControl(const std::string& key);

    // ---- Main pane -----------------------------------------------------------------
    void _buildUi();
    void _gatherValuesFromPane(foundation::Dictionary& options);
    void _restoreValuesToPane(const foundation::Dictionary& options);
    void _updatePaneFromModel();
    void _updateJobNameUI();
    void checkDevice();
    void updateOutputTrayList();
    void updateInputSlotList();
    Q_INVOKABLE void clickedSelectPaperTraySelectionButton(QObject* sender);
    Q_INVOKABLE void clickedShowDetailedSettingsButton(QObject* sender);
    Q_INVOKABLE void clickedRevertToDefaultSettings(QObject* sender);
    Q_INVOKABLE void clickedJobNameButton(QObject* sender);

    // ---- Favorites popup -------------------------------------------------------------
    Q_INVOKABLE void selectFavorite(QObject* sender);
    Q_INVOKABLE void clickedSaveFavoriteButton(QObject* sender);
    Q_INVOKABLE void clickedDeleteFavoriteButton(QObject* sender);
    Q_INVOKABLE void clickedBrowseFavoriteButton(QObject* sender);
    // Fills the favorites pop-up; the items get their icons when it shows
    // (at once when it is shown already).
    void buildFavoritePopup();
    // Saves the current settings as a favorite (replacing one of the same
    // name), refills the popup and selects it; the path, or the reason
    // nothing was saved.
    foundation::Result<std::string> saveFavorite(const std::string& name, const std::string& comment);
    void _reflectCurrentFavoriteToUi();
    // How a check that finds no difference ends: by applying the favorite
    // again, or (inside a change, where that would restore every option and
    // run every rule again within the rules still running) by leaving them.
    enum class WhenSame { ApplyFavorite, KeepOptions };
    void _checkDifferenceFromCurrentFavorite(bool normalize, WhenSame whenSame = WhenSame::ApplyFavorite);
    bool _isDifferFromCurrentFavorite(foundation::Dictionary options);
    std::optional<int> _insertChangingPreset();
    void _removeChangingPreset();
    int _currentFavoriteIndex() const;
    std::optional<std::string> _currentFavoritePath() const;
    std::optional<std::string> _currentFavoriteName() const;
    // The options a job would carry with the favorite at `path` chosen: the
    // current settings with the favorite's laid over them, written as a save
    // writes them, into the host's scratch copy (this job stays as it is).
    foundation::Result<PrintJob::Options> jobOptionsWithFavorite(const std::string& path);
    // The options a job carries that has no settings of its own: the PPD's
    // defaults, the panel's default options and the default page setup.
    // The fixed entries (job name, favorite, profile) are not among them,
    // so an instance always keeps those.
    foundation::Result<PrintJob::Options> defaultJobOptions();
    // What the printer instance of the favorite keeps: the options of its job
    // that differ from the default job, so that the lpoptions line stays short.
    foundation::Result<PrintJob::Options> instanceOptionsWithFavorite(const std::string& path);
    // The CUPS queue of the current printer; none for a printer given by its PPD file.
    std::optional<std::string> printerQueue() const;
    // What the favorite file asks for that the press or its server does not
    // offer now; `dataSet` reads the server data sets (the panel's own
    // reading when none is given).
    std::vector<FavoriteHealthCheck::Unavailable> unavailableOfFavorite(
        const std::string& path, FavoriteHealthCheck::DataSetSource dataSet = nullptr);
    // Shows under the favorites row what the current favorite cannot have now.
    void _updateFavoriteHealth();

    // ---- Named actions of the interface file ---------------------------------------------
    // Runs the invokable member the action names, as the current panel; an
    // exception it throws is logged, and the dialog goes on.
    bool performAction(const std::string& action, QObject* sender) override;

    // ---- State, for the dialog, tools and tests ----------------------------------------------
    const std::optional<foundation::Dictionary>& printOption() const { return _printOption; }
    const foundation::Dictionary& defaultPrintOption() const { return _defaultPrintOption; }
    bool isInitializedUi() const { return _isIntializedUi; }
    bool isMyPluginPDE() const { return _isMyPluginPDE; }
    bool useConstraintHandling() const { return _useConstraintHandling; }
    const std::string& hostName() const { return _hostName; }
    QComboBox* favoritePopup() const { return _Favorite; }
    QLabel* favoriteHealthLine() const { return _favoriteHealth; }
    QPushButton* deleteFavoriteButton() const { return _deleteFavoriteButton; }
    QPushButton* bypassPaperTraySelectionButton() const { return _bypassPaperTraySelectionButton; }
    PdeAutomaticPaperTraySelection* automaticPaperTraySelection() const { return _AutomaticPaperTraySelection.get(); }
    PdeAutomaticPaperTraySelection* bypassPaperTraySelection() const { return _BypassPaperTraySelection.get(); }
    PanePlugInMgr& panePlugInMgr() const { return *_panePlugInMgr; }
    // What this panel owns: its manager and its windows.
    PanelContext& context() const { return *_context; }

    // The print server's host from a device URI's host part: a leading "v1."
    // is dropped and the first "+" of the rest becomes "%".
    static std::string serverHostName(const std::string& uriHost);

private:
    // Makes this panel the current one for the code that reaches it through
    // shared instances: its context, and its bundle for texts, preferences
    // and the convert table. Every operation the dialog calls begins so,
    // since a dialog may hold several panels.
    void _makeCurrent();
    void _setDefaults();
    void _takeServerHostName();
    bool _loadView();
    void _setTitles();
    static void _shrinkToBelow(QWidget* view, QWidget* widget);
    void _hideFavoritesRow();
    void _bindOptionView(PPSPUI* view, const foundation::Dictionary& uiDescription, const std::string& name);
    void _gatherPrintOptionFromPanes();
    void _applyPrintOptionToAllPanes();
    void _normalize(foundation::Dictionary& options);
    PpdFileExt* _hostPpd();
    // The favorite is the one the job names as chosen (none: no entry).
    foundation::Result<bool> _writeFixedEntries(const std::optional<std::string>& favoritePath);
    // Takes a copy: marking a choice may bring the host's changes back into _printOption.
    foundation::Result<bool> _writeEachCanonicalOption(const foundation::Dictionary& canonical,
                                                       const foundation::Dictionary* onlyChangedFrom);
    foundation::Result<bool> _writeCanonicalOptions(const foundation::Dictionary canonical,
                                                    const foundation::Dictionary* onlyChangedFrom);
    std::string _localized(const std::string& key) const;
    // The explanation of every option, or of those whose value is not the default only.
    foundation::Dictionary _explained(bool changesOnly);
    bool _titleIsChangedEntry(const std::string& title) const;
    // Gives each item of the favorites pop-up that has none the icon its kind names.
    void _giveFavoriteIcons();
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::optional<foundation::Dictionary> _favoriteOptions(const std::string& path) const;

    std::shared_ptr<PDEPlugInCallback> _pdePluginCallbackObject;
    std::shared_ptr<foundation::Bundle> _plugInBundle;
    std::unique_ptr<PpdFileExt> _ppdFile;
    // The data sets read from the host's PPD, by name, and the PPD they came from.
    std::map<std::string, foundation::Value, std::less<>> _readDataSets;
    const void* _dataSetsPpd = nullptr;
    foundation::Dictionary _defaultPrintOption;
    std::optional<foundation::Dictionary> _printOption;
    std::optional<foundation::Dictionary> _printOption_old;
    std::string _hostName;
    std::string _selectedProfilePath;
    std::string _specificJobNameValue = "Auto";
    std::string _escapedJobNameValue;
    std::string _jobNameValue;
    bool _isIntializedUi = false;
    bool _isMyPluginPDE = false;
    bool _useConstraintHandling = false;
    bool _isHiddenNumCopies = false;
    bool _isHiddenDuplex = false;
    bool _isHiddenCollate = false;
    std::string _selectedFavorite;
    std::string _backupFavoriteName;
    std::optional<foundation::Dictionary> _theBackupFavoriteDictionary;
    // Name and comment of a save that failed, proposed again by the next Save.
    std::optional<std::pair<std::string, std::string>> _unsavedFavoriteInput;
    std::unique_ptr<PanelContext> _context;
    PanePlugInMgr* _panePlugInMgr = nullptr;
    // What the favorite applied last asks for that cannot be had now (JSON form).
    foundation::Array _favoriteUnavailable;
    // The finished changes of the main pane's keywords in this panel's store.
    std::vector<foundation::Subscription> _keyObservations;

    // The main pane (owned by the view tree of _View).
    QPointer<QWidget> _View;
    QLabel* _titleFavorite = nullptr;
    QComboBox* _Favorite = nullptr;
    QPushButton* _saveFavoriteButton = nullptr;
    QPushButton* _deleteFavoriteButton = nullptr;
    QPushButton* _browseFavoriteButton = nullptr;
    QWidget* _saveFavoriteView = nullptr;
    QLabel* _favoriteHealth = nullptr;
    QLabel* _jobName = nullptr;
    QPushButton* _jobNameButton = nullptr;
    QPushButton* _showDetailedSettingsButton = nullptr;
    QPushButton* _revertToDefaultSettingsButton = nullptr;
    QPushButton* _automaticPaperTraySelectionButton = nullptr;
    QPushButton* _bypassPaperTraySelectionButton = nullptr;
    PPSPUI* _ppsp_AutoTraySettingToBypass = nullptr;
    PPSPUI* _ppsp_DuplexMode = nullptr;
    PPSPUI* _ppsp_PagePrintOnCenter = nullptr;
    PPSPUI* _ppsp_ColorMode = nullptr;
    PPSPUI* _ppsp_StapleMode = nullptr;
    PPSPUI* _ppsp_Punch_PunchHoles = nullptr;
    PPSPUI* _ppsp_Fold = nullptr;
    PPSPUI* _ppsp_OutputTray = nullptr;
    PPSPUI* _ppsp_OffsetMode = nullptr;
    PPSPUI* _ppsp_NWInputSlot = nullptr;
    std::unique_ptr<PdeAutomaticPaperTraySelection> _AutomaticPaperTraySelection;
    std::unique_ptr<PdeAutomaticPaperTraySelection> _BypassPaperTraySelection;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
