/*
 * Declares a presenter that tracks what is open in two lists: a modal run is listed while its
 * runModal call blocks, a sheet from beginSheet until endSheet.
 */
#pragma once
// The presenter for people: QMessageBox alerts, window-modal sheets, nested
// event loops for modal windows and QFileDialog panels.
#include <vector>

#include "toolkit/Presenter.h"

class QEventLoop;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT QtPresenter : public Presenter {
public:
    int runAlert(const Alert& alert, QWidget* parent) override;
    void beginAlertSheet(const Alert& alert, QWidget* window, std::function<void(int)> completion) override;
    int runModal(QWidget* window) override;
    void stopModal(int code) override;
    bool isRunningModal() const override { return !runs_.empty(); }
    void beginSheet(QWidget* sheet, QWidget* parent, std::function<void(int)> completion) override;
    void endSheet(QWidget* sheet, int code) override;
    std::optional<std::vector<std::string>> runOpenPanel(const OpenPanelRequest& request, QWidget* parent) override;
    std::optional<std::string> runSavePanel(const SavePanelRequest& request, QWidget* parent) override;
    void beep() override;

private:
    struct Run {
        QEventLoop* loop;
        int code;
    };
    // Innermost run last. The pointers are not owned: they point to locals of runModal calls still
    // in progress, which push and pop them.
    std::vector<Run*> runs_;
    struct Sheet {
        QWidget* sheet;
        std::function<void(int)> completion;
    };
    // Sheets not yet ended; the widget pointer is the key endSheet searches by.
    std::vector<Sheet> sheets_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
