#include "toolkit/UiLoader.h"

#include <QFile>
#include <QUiLoader>
#include <map>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

std::map<std::string, ViewFactory>& registry() {
    static std::map<std::string, ViewFactory> r;
    return r;
}

// QUiLoader that creates the system's own classes by name.
class SystemUiLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        auto it = registry().find(className.toStdString());
        if (it == registry().end()) return QUiLoader::createWidget(className, parent, name);
        QWidget* w = it->second(parent);
        if (w) w->setObjectName(name);
        return w;
    }
};

}  // namespace

void UiLoader::registerViewClass(const std::string& className, ViewFactory factory) {
    registry()[className] = std::move(factory);
}

bool UiLoader::isRegistered(const std::string& className) { return registry().count(className) != 0; }

foundation::Result<QWidget*> UiLoader::load(const std::string& path, QWidget* parent, ActionTarget* owner) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return foundation::Error{path + ": " + file.errorString().toStdString()};
    SystemUiLoader loader;
    QWidget* root = loader.load(&file, parent);
    if (!root) return foundation::Error{path + ": " + loader.errorString().toStdString()};
    if (owner) connectActions(root, owner);
    return root;
}

int UiLoader::connectActions(QWidget* root, ActionTarget* owner) {
    if (!root) return 0;
    int n = 0;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        QVariant action = w->property("action");
        if (!action.isValid() || action.toString().isEmpty()) continue;
        setTargetAction(w, owner, action.toString().toStdString());
        ++n;
    }
    return n;
}

ViewClassRegistration::ViewClassRegistration(const char* className, ViewFactory factory) {
    UiLoader::registerViewClass(className, std::move(factory));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
