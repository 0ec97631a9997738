#pragma once
// A panel without title bar or border. It may become the key and the main
// window, redraws its views whenever the application becomes or stops being
// active, and floats at the main-menu level while the application is active
// (the normal level otherwise).
#include <QWidget>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class TitlelessPanel : public QWidget {
    Q_OBJECT
public:
    explicit TitlelessPanel(QWidget* parent = nullptr);
    ~TitlelessPanel() override;

    // Whether the panel currently takes the main-menu level.
    bool isAtMainMenuLevel() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applicationStateChanged(Qt::ApplicationState state);
    void takeWindowLevel(bool active);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
