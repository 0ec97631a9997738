#pragma once
// The one object of the process that owns the panes of the panel: it reads
// the panel's configuration from the plug-in bundle, loads the pane plug-ins
// of the bundle's plug-in folder, binds and registers their option views with
// the option value store, and is the callback object through which the pane
// plug-ins reach option values, PPD information and server data.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "host/PlugInRecord.h"
#include "panes/PDEObjectInterface.h"
#include "panes/ExplanationToolTip.h"
#include "panes/PPSPMgr.h"
#include "panes/controls/PanePlugInCallbackProtocol.h"
#include "panes/controls/PanePlugInInterface.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PpdFileExt;
class ServerDataLists;
class PPSPUI;

class PanePlugInMgr : public PanePlugInCallbackProtocol {
public:
    // One loaded pane plug-in: its table name ("Name" or "Name+role"), its
    // controller and the bundle it came from.
    struct PlugIn {
        std::string name;
        PanePlugInInterface* paneConroller = nullptr;
        std::shared_ptr<foundation::Bundle> bundle;
        std::unique_ptr<foundation::PrincipalObject> object;  // owns the controller
    };

    // The current panel's manager (each panel owns one); without a panel, one
    // made on first use for the bundle registered for the texts
    // (SetNSBundleForLocalizedString) and kept for the process.
    static PanePlugInMgr& sharedInstance();
    // The manager sharedInstance answers from now on; none: the next use makes one.
    static void setCurrent(PanePlugInMgr* manager);
    // A manager for the given plug-in bundle (the shared one, tools and tests).
    explicit PanePlugInMgr(std::shared_ptr<foundation::Bundle> plugInBundle);
    ~PanePlugInMgr() override;
    PanePlugInMgr(const PanePlugInMgr&) = delete;
    PanePlugInMgr& operator=(const PanePlugInMgr&) = delete;

    PPSPMgr& ppspMgr() { return _ppspMgr; }
    const std::shared_ptr<foundation::Bundle>& plugInBundle() const { return _plugInBundle; }

    // ---- Configuration --------------------------------------------------------
    std::string getUIFilePath() override { return _uiFilePath; }
    // Whether the bundle names its UI description ("NWPOD") and the file exists.
    bool isPOD() const { return !_uiFilePath.empty(); }
    const std::string& uiPOD() const { return _uiPOD; }
    bool getTabTreeView() const { return _uiTabTreeView; }
    bool isHiddenNumCopies() const { return _isHiddenNumCopies; }
    bool isHiddenDuplex() const { return _isHiddenDuplex; }
    bool isHiddenCollate() const { return _isHiddenCollate; }
    // The panes tree, read on first use; empty (and logged) when it cannot be read.
    const foundation::Dictionary& panesTreeDictionary();

    void setPDEObject(PDEObjectInterface* pde) { _PDEObject = pde; }
    PDEObjectInterface* pdeObject() const { return _PDEObject; }
    void setHostName(const std::string& name) { _hostName = name; }
    const std::string& getHostName() const { return _hostName; }
    // Told of value changes while the detailed settings normalise a dictionary; usually none.
    void setDelegate(PDEObjectInterface* delegate) { _delegate = delegate; }
    PDEObjectInterface* delegate() const { return _delegate; }
    void setCurrentProfilePath(const std::string& path) { _currentProfilePath = path; }
    const std::string& currentProfilePath() const { return _currentProfilePath; }

    // ---- Pane plug-ins ------------------------------------------------------------
    // Loads every pane plug-in of the plug-in folder (once per role the panes
    // tree gives it); true when at least one is loaded.
    bool loadPlugIns();
    // The role names the panes tree gives each plug-in name.
    static std::map<std::string, std::vector<std::string>> rolesOfPanesTree(const foundation::Dictionary& tree);
    const std::vector<PlugIn>& plugIns() const { return _plugInTable; }
    // Every plug-in loading was tried for, in the order tried (one per table
    // name): its state and, when it failed, the reason.
    const std::vector<PlugInRecord>& plugInRecords() const { return _records; }
    // The reasons of the failed ones.
    std::vector<std::string> skippedPlugIns() const;
    std::string panelNameOfBundleName(const std::string& name);
    QWidget* panelViewOfBundleName(const std::string& name);
    PanePlugInInterface* paneControllerOfBundleName(const std::string& name) const;
    void willShowAllBundle();
    bool isInitializedNetworkData() const { return _initializedNetworkData; }
    void setInitializedNetworkData(bool on) { _initializedNetworkData = on; }

    // ---- Option views ----------------------------------------------------------------
    std::vector<PPSPUI*> getPPSPUIControls(QWidget* view) override;
    bool setupPPSPUIControls(const std::vector<PPSPUI*>& controls, const foundation::Dictionary* controlDictionary,
                             PPSPUIList* outputDictionary, std::shared_ptr<foundation::Bundle> bundle) override;
    void buildPaneUi(PanePlugInInterface* controller, std::shared_ptr<foundation::Bundle> bundle) override;
    // Registers the control with the store and announces its keyword and its children's.
    void setPpspUiToPpspMgr(PPSPUI* control);

    // ---- Values ----------------------------------------------------------------------
    std::optional<std::string> getStringValueFromKey(const std::string& key) override;
    void setStringValue(const std::string& value, const std::string& key) override;
    int validateBeforeChange(const std::string& key, const std::string& valueIf,
                             const std::optional<std::string>& name) override;
    std::optional<std::vector<std::string>> setStringValueWithRestoreConfliction(const std::string& value,
                                                                                const std::string& key) override;
    void updateOldValue(const std::string& key) override;
    // The store's dictionary as it was at the first call, taken once every
    // pane's view (and so every option of the panes) exists. Options whose
    // controls register later (the main pane's and its tray windows') join
    // it with the value they were built with.
    foundation::Dictionary defaultSettings();
    // The store's dictionary, or none when `unifiedFileType` is set.
    std::optional<foundation::Dictionary> gatherPrintOptionValues(const foundation::Dictionary* printOption,
                                                                  const std::string& fileType, bool useServerSetting,
                                                                  bool sameSettingForNext, bool unifiedFileType);
    // Applies the dictionary to every pane and refreshes the panes that depend on a whole set.
    bool restorePrintOptionValues(const foundation::Dictionary* settings);
    // Kept for the callers of the detailed settings; it changes nothing.
    void updateEnabledStates(const std::string& bundleName, bool unifiedFileType, bool useServerSetting,
                             bool sameSettingForNext) {}
    // Whether every option that another one requires is filled; shows what is missing.
    bool isPrintOptionConsistencyCheck(const foundation::Dictionary& printOption);
    // The alert keys the consistency check would show, in order (empty: consistent).
    std::vector<std::string> consistencyAlertKeys(const foundation::Dictionary& printOption) const;
    // Checks one special-toner page range: 0 fine, 1 not a list of pages and ranges, 2 beyond the document.
    int checkPageRangeForSpecialToner(const std::string& range) const;
    // No duplex and media type conflict is ever reported: an empty record.
    foundation::Dictionary resloveConflictAlertDuplex(const std::string& duplex, const std::string& mediaType,
                                                      int order) const {
        return {};
    }

    // ---- PPD --------------------------------------------------------------------------
    bool isExistsInPpd(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword) override;
    // The PPD named by the product information, opened on first use; null when it cannot be.
    PpdFileExt* ppdInformation();
    // The PPD's translations: option name -> choice name, for every option with a value.
    foundation::Dictionary summaryInfoFromPrintOption(const foundation::Dictionary& printOption);
    foundation::Dictionary resolveItem(const foundation::Dictionary& item, bool expandDependency) const { return item; }
    foundation::Dictionary resolveItem(const foundation::Dictionary& item) const { return item; }
    // The selected profile file as key-value pairs; none when there is none.
    std::optional<foundation::Dictionary> dictionaryOfCurrentProfile() const;

    // ---- The main pane's own controls ---------------------------------------------------
    static foundation::Value _getValueFromControl(QWidget* control);
    static void _setValueToControl(QWidget* control, const foundation::Value& value);

    // ---- Server data --------------------------------------------------------------------
    std::optional<foundation::Value> getFeederInfoList() override { return _readServerData("FeederInfoList"); }
    std::optional<foundation::Value> getStackerInfoList() override { return _readServerData("StackerInfoList"); }
    std::optional<foundation::Value> getDeviceList() override { return _readServerData("DeviceList"); }
    std::optional<foundation::Value> getPrePostDeviceList() override { return _readServerData("PrePostDevice"); }
    std::optional<foundation::Value> getCmsSpotGetAllListData() override { return _readServerData("CmsSpotGetAll"); }
    std::optional<foundation::Value> getSpecialTonerFileListWithResourceSet() override {
        return _readServerData("JobResource-SPECIAL_TONER");
    }
    std::optional<foundation::Value> getSpecialTonerFileList() override {
        return _readServerData("JobResource-SPECIAL_TONER");
    }
    std::optional<foundation::Value> getCalibFileList() override { return _readServerData("CalibFile"); }
    std::optional<foundation::Value> getJobFolderList() override { return _readServerData("JobFolder"); }
    std::optional<foundation::Value> getColorSubstList() override { return _readServerData("ColorSubst"); }
    std::optional<foundation::Value> getColorPatchFileListWithResourceSet() override {
        return _readServerData("JobResource-COLOR_PATCH");
    }
    std::optional<foundation::Value> getColorPatchFileList() override { return _readServerData("JobResource-COLOR_PATCH"); }
    std::optional<foundation::Value> getNoteFileListWithResourceSet() override { return _readServerData("JobResource-NOTE"); }
    std::optional<foundation::Value> getNoteFileList() override { return _readServerData("JobResource-NOTE"); }
    std::optional<foundation::Value> getCustomNoteFileListWithResourceSet() override {
        return _readServerData("JobResource-CUSTOM_NOTE");
    }
    std::optional<foundation::Value> getCustomNoteFileList() override { return _readServerData("JobResource-CUSTOM_NOTE"); }
    std::optional<foundation::Value> getPagenationFileListWithResourceSet() override {
        return _readServerData("JobResource-PAGENATION");
    }
    std::optional<foundation::Value> getPagenationFileList() override { return _readServerData("JobResource-PAGENATION"); }
    std::optional<foundation::Value> getFormFileListWithResourceSet() override { return _readServerData("JobResource-FORM"); }
    std::optional<foundation::Value> getFormFileList() override { return _readServerData("JobResource-FORM"); }
    std::optional<foundation::Value> getWaterMarkFileListWithResourceSet() override {
        return _readServerData("JobResource-WATERMARK");
    }
    std::optional<foundation::Value> getWaterMarkFileList() override { return _readServerData("JobResource-WATERMARK"); }
    std::optional<foundation::Value> getTrappingFileListWithResourceSet() override {
        return _readServerData("JobResource-TRAPPING");
    }
    std::optional<foundation::Value> getTrappingFileList() override { return _readServerData("JobResource-TRAPPING"); }
    std::optional<foundation::Value> getNormalizerFileListWithResourceSet() override {
        return _readServerData("JobResource-NORMALIZER");
    }
    std::optional<foundation::Value> getNormalizerFileList() override { return _readServerData("JobResource-NORMALIZER"); }
    std::optional<foundation::Value> getImpositionFileListWithResourceSet() override {
        return _readServerData("JobResource-IMPOSITION");
    }
    std::optional<foundation::Value> getImpositionFileList() override { return _readServerData("JobResource-IMPOSITION"); }
    std::optional<foundation::Value> getFontList() override { return _readServerData("Font"); }
    std::optional<foundation::Value> getOutputProfileFileList(int type) override;
    std::optional<foundation::Value> getCMYKInputProfileFileList(int type) override;
    std::optional<foundation::Value> getDensityAdjustProfileList() override { return _readServerData("DensityAdjustProfile"); }
    std::optional<foundation::Value> getUserTrcProfileList() override { return _readServerData("UserTrcProfile"); }
    std::optional<foundation::Value> getRGBInputProfileFileList() override { return _readServerData("RGBInputProfileFile"); }
    std::optional<foundation::Value> getDeviceLinkFileList() override { return _readServerData("DeviceLinkFile"); }
    std::optional<foundation::Value> getJobResourceSetList() override { return _readServerData("JobResourceSet"); }
    std::optional<foundation::Value> getJobResourceSetListNew() override { return _readServerData("JobResourceSetLinkage"); }
    std::optional<foundation::Value> performListOperation(const std::string& operationName) override;
    const void* notificationSender() const override { return &_ppspMgr; }
    // Reads every data set once and discards it, so the printing system refreshes them.
    void getAllList();

private:
    void _readConfiguration();
    void _loadEncoder();
    void _loadPlugIn(const std::string& path, const std::string& name, const std::optional<std::string>& role);
    void _announce(PPSPUI* control);
    // Adds the options of a control registered after the defaults were
    // taken, and of its children, to the defaults.
    void _addToDefaults(PPSPUI* control);
    void _addProfileItem(const std::string& name, PPSPUI* control, int lastNo, const std::string& option,
                         const std::shared_ptr<foundation::Bundle>& bundle);
    std::optional<foundation::Value> _readServerData(const std::string& commandName);
    ServerDataLists _serverDataLists();
    const PlugIn* _plugInNamed(const std::string& name) const;

    PPSPMgr _ppspMgr;
    // Explains the registered controls in their tool tips.
    ExplanationToolTip _toolTips{_ppspMgr};
    std::shared_ptr<foundation::Bundle> _plugInBundle;
    std::optional<foundation::Dictionary> _panesTreeDictionary;
    bool _panesTreeTried = false;
    std::vector<PlugIn> _plugInTable;
    std::vector<PlugInRecord> _records;
    std::shared_ptr<PpdFileExt> _ppdFile;
    bool _ppdTried = false;
    std::optional<foundation::Dictionary> _defaultDictionary;
    std::string _currentProfilePath;
    std::string _hostName;
    std::string _uiFilePath;
    std::string _uiPOD;
    bool _uiTabTreeView = false;
    bool _isHiddenNumCopies = false;
    bool _isHiddenDuplex = false;
    bool _isHiddenCollate = false;
    PDEObjectInterface* _PDEObject = nullptr;
    PDEObjectInterface* _delegate = nullptr;
    bool _initializedNetworkData = false;
    bool _loadedEncDec = false;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
