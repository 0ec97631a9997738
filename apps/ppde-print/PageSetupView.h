#pragma once
// The page setup rows of ppde-print's dialog: the paper size (the PPD's
// sizes, and width and length in millimetres where the PPD takes a custom
// size), the orientation and the pages to print. A change a person makes is
// handed to the dialog as a job option ("PageSize", "orientation-requested",
// "page-ranges"); a refused change puts the controls back.
#include <QWidget>
#include <functional>
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "host/PageSetup.h"

class QComboBox;
class QLineEdit;

namespace ppdeprint {

class PageSetupView : public QWidget {
    Q_OBJECT
public:
    using ChangeHandler = std::function<ppde::foundation::Result<bool>(const std::string& option, const std::string& value)>;

    explicit PageSetupView(QWidget* parent = nullptr);

    void setChangeHandler(ChangeHandler handler) { changed_ = std::move(handler); }
    // Lists what the printer offers.
    void showPrinter(const ComHALVERNV3ORDAK5ProductionPress_Plugin::PageSetup& offer);
    // Shows the job's values: a paper keyword or "Custom.WIDTHxLENGTH[unit]",
    // an orientation from 3 to 6, page ranges ("" for every page).
    void showValues(const std::string& pageSize, int orientation, const std::string& pageRanges);

    // Whether the option is one of the rows' ("PageSize", "orientation-requested", "page-ranges").
    static bool handles(const std::string& option);
    // Changes the row as a person would: chooses the pop-up item, types into
    // the fields and leaves them. The reason when no item or text gives the
    // value or the dialog refused it.
    ppde::foundation::Result<bool> setAsUser(const std::string& option, const std::string& value);

private:
    void paperChosen(int index);
    void customSizeEdited();
    void orientationChosen(int index);
    void pagesEdited();
    // Hands the change on; a refusal is kept for setAsUser and, unless told
    // otherwise, the rows show the job's values again.
    void commit(const std::string& option, const std::string& value, bool showJobOnRefusal = true);
    void showCustomRow(bool shown);

    ChangeHandler changed_;
    ComHALVERNV3ORDAK5ProductionPress_Plugin::PageSetup offer_;
    std::string pageSize_;
    int orientation_ = 3;
    std::string pageRanges_;
    std::string lastRefusal_;

    QComboBox* paper_ = nullptr;
    QWidget* customRow_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* length_ = nullptr;
    QComboBox* orientationPopup_ = nullptr;
    QLineEdit* pages_ = nullptr;
};

}  // namespace ppdeprint
