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
    // Qt's loader recurses once per element level and holds every widget it
    // builds, so a file is checked against these before Qt sees it. The
    // panel's own files are a few kilobytes, 10 levels and 600 elements deep.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxNesting = 128;
    static constexpr int kMaxElements = 10000;

    // Registers a class name of interface files (PPSPUI, PPSPTextField, ...).
    static void registerViewClass(const std::string& className, ViewFactory factory);
    static bool isRegistered(const std::string& className);

    // Loads the file; the top widget is parented to `parent`. Every control
    // with an "action" property gets `owner` as its target.
    static foundation::Result<QWidget*> load(const std::string& path, QWidget* parent = nullptr,
                                             ActionTarget* owner = nullptr);
    // Checks the interface file's bytes against the limits above and its XML
    // well-formedness; the error names the file and the reason.
    static foundation::Result<bool> checkFile(const std::string& path, const QByteArray& bytes);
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
