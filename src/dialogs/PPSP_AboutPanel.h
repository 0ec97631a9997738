#pragma once
// The about panel's window: the first mouse-button or key press anywhere in
// it ends its modal run with the stop response; closing it by other means
// ends the run with the abort response. Every other event is left alone.
#include "dialogs/TitlelessPanel.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPSP_AboutPanel : public TitlelessPanel {
    Q_OBJECT
public:
    explicit PPSP_AboutPanel(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Whether the event ends the panel (a press), after ending the run.
    bool endsPanel(QEvent* event);
    void watch(QObject* object);
    bool stopping_ = false;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
