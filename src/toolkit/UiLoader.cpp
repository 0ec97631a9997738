#include "toolkit/UiLoader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QXmlStreamReader>
#include <QUiLoader>
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "toolkit/XmlOutlineReader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

std::map<std::string, ViewFactory>& registry() {
    static std::map<std::string, ViewFactory> r;
    return r;
}

// QUiLoader that creates the system's own classes by name.
class SystemUiLoader : public QUiLoader {
public:
    explicit SystemUiLoader(QObject* parent = nullptr) : QUiLoader(parent) {}
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        auto it = registry().find(className.toStdString());
        if (it == registry().end()) return QUiLoader::createWidget(className, parent, name);
        QWidget* w = it->second(parent);
        if (w) w->setObjectName(name);
        return w;
    }
};

// While it lives, the application's plug-in folders are empty. A QUiLoader
// loads every designer plug-in of those folders when it is made; the one Qt
// installs (QQuickWidget) pulls in Qt Quick, QML, networking and OpenGL, which
// cost more than all interface files of the panel. Every class our interface
// files name is built into the loader or registered with it, so it needs none
// of them. Folders Qt has already searched stay known to it, so putting them
// back searches nothing again.
class NoPlugInFolders {
public:
    NoPlugInFolders() : saved_(QCoreApplication::libraryPaths()) { QCoreApplication::setLibraryPaths({}); }
    ~NoPlugInFolders() { QCoreApplication::setLibraryPaths(saved_); }
    NoPlugInFolders(const NoPlugInFolders&) = delete;
    NoPlugInFolders& operator=(const NoPlugInFolders&) = delete;

private:
    QStringList saved_;
};

std::unique_ptr<SystemUiLoader> makeLoader(QObject* parent) {
    NoPlugInFolders noDesignerPlugIns;
    return std::make_unique<SystemUiLoader>(parent);
}

// One loader for the process: making a QUiLoader looks for designer plug-ins
// every time, which costs more than loading a small file. It belongs to the
// application, so it goes with it.
SystemUiLoader& sharedLoader() {
    static QPointer<SystemUiLoader> loader;
    if (!loader) loader = makeLoader(QCoreApplication::instance()).release();  // the application owns it
    return *loader;
}

// A view class whose constructor loads a file of its own would enter the
// shared loader while it is busy; such nested loads get a loader of their own.
int& loadDepth() {
    static int depth = 0;
    return depth;
}

// Up to `limit` bytes of the file. QIODevice::read(limit) would reserve the
// whole limit for a file of a few kilobytes; a block that large is mapped on
// its own, and freeing it makes the allocator keep far more memory
// afterwards.
QByteArray readAtMost(QFile& file, qint64 limit) {
    QByteArray bytes;
    while (bytes.size() < limit) {
        QByteArray chunk = file.read(std::min<qint64>(64 * 1024, limit - bytes.size()));
        if (chunk.isEmpty()) break;
        bytes += chunk;
    }
    // Each read reserves a whole step; the checked contents keep these bytes
    // for the rest of the process, at the size of the file.
    bytes.squeeze();
    return bytes;
}

// Contents that passed the check. A panel is opened again and again in one
// process (printers switched, the detailed window), and checking a file costs
// half as much as loading it; the check depends on the bytes alone. Kept to a
// few megabytes, so that a process fed many different files does not grow.
class CheckedContents {
public:
    bool contains(const QByteArray& bytes) const { return contents_.contains(bytes); }
    void add(const QByteArray& bytes) {
        if (kept_ + bytes.size() > kMaxKeptBytes) {
            contents_.clear();
            kept_ = 0;
        }
        contents_.insert(bytes);
        kept_ += bytes.size();
    }

private:
    static constexpr qint64 kMaxKeptBytes = 4 * 1024 * 1024;
    QSet<QByteArray> contents_;
    qint64 kept_ = 0;
};

CheckedContents& checkedContents() {
    static CheckedContents checked;
    return checked;
}

}  // namespace

void UiLoader::registerViewClass(const std::string& className, ViewFactory factory) {
    registry()[className] = std::move(factory);
}

bool UiLoader::isRegistered(const std::string& className) { return registry().count(className) != 0; }

foundation::Result<QWidget*> UiLoader::load(const std::string& path, QWidget* parent, ActionTarget* owner) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return foundation::Error{path + ": " + file.errorString().toStdString()};
    if (file.size() > kMaxFileBytes)
        return foundation::Error{path + ": interface file larger than " + std::to_string(kMaxFileBytes) + " bytes"};
    QByteArray bytes = readAtMost(file, kMaxFileBytes + 1);
    if (!checkedContents().contains(bytes)) {
        if (auto checked = checkFile(path, bytes); !checked) return foundation::Error{checked.error()};
        checkedContents().add(bytes);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<SystemUiLoader> nested;
    if (loadDepth() > 0) nested = makeLoader(nullptr);
    SystemUiLoader& loader = nested ? *nested : sharedLoader();
    ++loadDepth();
    QWidget* root = loader.load(&buffer, parent);
    --loadDepth();
    if (!root) return foundation::Error{path + ": " + loader.errorString().toStdString()};
    if (owner) connectActions(root, owner);
    return root;
}

foundation::Result<bool> UiLoader::checkFile(const std::string& path, const QByteArray& bytes) {
    auto fail = [&](const std::string& why) { return foundation::Error{path + ": " + why}; };
    if (bytes.size() > kMaxFileBytes)
        return fail("interface file larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // expat reads well-formed files within the limits at a fraction of the
    // cost of Qt's reader. Any other file (past a limit, malformed, or in a
    // form the quick reading leaves alone) goes through Qt's reader, whose
    // verdict and message are the ones given.
    if (XmlOutlineReader::outline(std::string_view(bytes.constData(), size_t(bytes.size())), kMaxNesting, kMaxElements))
        return true;
    QXmlStreamReader xml(bytes);
    int depth = 0, elements = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (++depth > kMaxNesting)
                    return fail("interface elements nested deeper than " + std::to_string(kMaxNesting) + " levels");
                if (++elements > kMaxElements)
                    return fail("interface file holds more than " + std::to_string(kMaxElements) + " elements");
                break;
            case QXmlStreamReader::EndElement: --depth; break;
            default: break;
        }
    }
    if (xml.hasError())
        return fail("malformed interface file (line " + std::to_string(xml.lineNumber()) + ": " +
                    xml.errorString().toStdString() + ")");
    return true;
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
