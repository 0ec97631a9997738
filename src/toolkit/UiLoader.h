#pragma once
// Loads Qt Designer interface files with the system's own view classes
// registered. Outlets are widgets found by object name; a control's action is
// its string property "action", naming an operation of the file's owner.
#include <functional>
#include <string>

#include <QWidget>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "toolkit/ActionTarget.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

using ViewFactory = std::function<QWidget*(QWidget* parent)>;

class PPDE_EXPORT UiLoader {
public:
    // Registers a class name of interface files (PPSPUI, PPSPTextField, ...).
    static void registerViewClass(const std::string& className, ViewFactory factory);
    static bool isRegistered(const std::string& className);

    // Loads the file; the top widget is parented to `parent`. Every control
    // with an "action" property gets `owner` as its target.
    static foundation::Result<QWidget*> load(const std::string& path, QWidget* parent = nullptr,
                                             ActionTarget* owner = nullptr);
    // Gives every control below `root` that has an "action" property the owner as target.
    static int connectActions(QWidget* root, ActionTarget* owner);
};

// The outlet of that object name below `root`, of the wanted class; nullptr when missing.
template <class T>
T* outlet(QWidget* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->objectName() == QString::fromStdString(name)) return qobject_cast<T*>(root);
    return root->findChild<T*>(QString::fromStdString(name));
}

// Registers a view class with the loader when the library loads.
struct PPDE_EXPORT ViewClassRegistration {
    ViewClassRegistration(const char* className, ViewFactory factory);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
