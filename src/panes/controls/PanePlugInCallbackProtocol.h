#pragma once
// What the pane plug-in manager offers the pane plug-ins it loads: option
// values, binding and registering of option views, PPD membership and the
// server data sets. A pane plug-in reaches the panel only through this.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "panes/controls/CheckAnswer.h"
#include "panes/controls/PanePlugInInterface.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPSPUI;

class PPDE_EXPORT PanePlugInCallbackProtocol {
public:
    virtual ~PanePlugInCallbackProtocol();

    // Path of the UI description the panes use; empty when there is none
    // (a pane then uses its own bundle's "UI" plist).
    virtual std::string getUIFilePath() = 0;

    // Every option view in the view tree, depth first in child order, the
    // pages of tab widgets included.
    virtual std::vector<PPSPUI*> getPPSPUIControls(QWidget* view) = 0;
    // Binds each view to the description its tool tip names and enters it
    // into `outputDictionary` under that name; false when an argument is missing.
    virtual bool setupPPSPUIControls(const std::vector<PPSPUI*>& controls,
                                     const foundation::Dictionary* controlDictionary,
                                     PPSPUIList* outputDictionary,
                                     std::shared_ptr<foundation::Bundle> bundle) = 0;
    // Registers the pane's option controls with the option value store and
    // announces their keywords, so that every rule is evaluated once.
    virtual void buildPaneUi(PanePlugInInterface* controller, std::shared_ptr<foundation::Bundle> bundle) = 0;

    // The value of the option's first control; none when it has no control.
    virtual std::optional<std::string> getStringValueFromKey(const std::string& key) = 0;
    // Gives every control of the option the value (no rules run).
    virtual void setStringValue(const std::string& value, const std::string& key) = 0;
    // Asks the user whether `valueIf` may be set for `key`: kCheckPassed or kCheckRefused.
    virtual int validateBeforeChange(const std::string& key, const std::string& valueIf,
                                     const std::optional<std::string>& name) = 0;
    // Sets the value and silently applies the restorations its conflict
    // rules ask for; the names of the options restored, none when no rule matched.
    virtual std::optional<std::vector<std::string>> setStringValueWithRestoreConfliction(const std::string& value,
                                                                                        const std::string& key) = 0;
    virtual void updateOldValue(const std::string& key) = 0;

    // Whether the queue's PPD has the option (and, when given, that choice).
    virtual bool isExistsInPpd(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword) = 0;

    // Server data sets, read anew at every call; none when the set is missing.
    virtual std::optional<foundation::Value> getFeederInfoList() = 0;
    virtual std::optional<foundation::Value> getStackerInfoList() = 0;
    virtual std::optional<foundation::Value> getDeviceList() = 0;
    virtual std::optional<foundation::Value> getPrePostDeviceList() = 0;
    virtual std::optional<foundation::Value> getCmsSpotGetAllListData() = 0;
    virtual std::optional<foundation::Value> getSpecialTonerFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getSpecialTonerFileList() = 0;
    virtual std::optional<foundation::Value> getCalibFileList() = 0;
    virtual std::optional<foundation::Value> getJobFolderList() = 0;
    virtual std::optional<foundation::Value> getColorSubstList() = 0;
    virtual std::optional<foundation::Value> getColorPatchFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getColorPatchFileList() = 0;
    virtual std::optional<foundation::Value> getNoteFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getNoteFileList() = 0;
    virtual std::optional<foundation::Value> getCustomNoteFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getCustomNoteFileList() = 0;
    virtual std::optional<foundation::Value> getPagenationFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getPagenationFileList() = 0;
    virtual std::optional<foundation::Value> getFormFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getFormFileList() = 0;
    virtual std::optional<foundation::Value> getWaterMarkFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getWaterMarkFileList() = 0;
    virtual std::optional<foundation::Value> getTrappingFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getTrappingFileList() = 0;
    virtual std::optional<foundation::Value> getNormalizerFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getNormalizerFileList() = 0;
    virtual std::optional<foundation::Value> getImpositionFileListWithResourceSet() = 0;
    virtual std::optional<foundation::Value> getImpositionFileList() = 0;
    virtual std::optional<foundation::Value> getFontList() = 0;
    // 0: the measurement set, 1: the ICC set; any other type gives none.
    virtual std::optional<foundation::Value> getOutputProfileFileList(int type) = 0;
    virtual std::optional<foundation::Value> getCMYKInputProfileFileList(int type) = 0;
    virtual std::optional<foundation::Value> getDensityAdjustProfileList() = 0;
    virtual std::optional<foundation::Value> getUserTrcProfileList() = 0;
    virtual std::optional<foundation::Value> getRGBInputProfileFileList() = 0;
    virtual std::optional<foundation::Value> getDeviceLinkFileList() = 0;
    virtual std::optional<foundation::Value> getJobResourceSetList() = 0;
    virtual std::optional<foundation::Value> getJobResourceSetListNew() = 0;

    // Dialogs are handed the name of a list getter without arguments
    // ("getCalibFileList", ...) and invoke it by that name; an unknown name
    // gives none.
    virtual std::optional<foundation::Value> performListOperation(const std::string& operationName) = 0;

    // The sender of the option store's notifications ("ValueChangFinished_"
    // and the keywords its rules changed), so that a pane can hear only its
    // own panel's store when several panels share the process; none by default.
    virtual const void* notificationSender() const;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
