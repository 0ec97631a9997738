// Qt Designer files of a bundle: within the loader's limits, well formed,
// and every option view bound to a control of the description.
#include <QFile>
#include <QXmlStreamReader>
#include <filesystem>
#include <vector>

#include "LintChecks.h"
#include "toolkit/UiLoader.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace fs = std::filesystem;
using foundation::Bundle;

namespace ppdetool::lint {

void checkInterfaceFiles(LintContext& lint, const Bundle& bundle, const ppde::UIDescription& ui) {
    std::error_code ec;
    for (auto& f : fs::directory_iterator(bundle.resourcesPath(), ec)) {
        if (f.path().extension() != ".ui") continue;
        QFile file(QString::fromStdString(f.path().string()));
        if (!file.open(QIODevice::ReadOnly)) {
            lint.error(f.path().string(), "", "cannot be read");
            continue;
        }
        // The panel refuses a file past the loader's limits before Qt sees it.
        const QByteArray bytes = file.read(ppde::toolkit::UiLoader::kMaxFileBytes + 1);
        if (auto checked = ppde::toolkit::UiLoader::checkFile(f.path().string(), bytes); !checked) {
            lint.error(f.path().string(), "", checked.error().substr(f.path().string().size() + 2));
            continue;
        }
        QXmlStreamReader xml(bytes);
        struct Widget {
            std::string name;
            bool optionView = false;
            bool named = false;  // has a tool tip naming its description
        };
        std::vector<Widget> widgets;
        // The panel's own files bind their views by object name; a pane's views
        // are bound only through their tool tips.
        const bool byToolTip = bundle.path() != lint.main.path();
        std::string property;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"widget") {
                widgets.push_back({xml.attributes().value("name").toString().toStdString(),
                                   xml.attributes().value("class") == u"PPSPUI"});
            } else if (xml.isEndElement() && xml.name() == u"widget") {
                if (widgets.empty()) continue;
                if (byToolTip && widgets.back().optionView && !widgets.back().named)
                    lint.warning(f.path().string(), widgets.back().name,
                                 "option view without a tool tip is never bound");
                widgets.pop_back();
            } else if (xml.isStartElement() && xml.name() == u"property") {
                property = xml.attributes().value("name").toString().toStdString();
            } else if (xml.isStartElement() && xml.name() == u"string" && property == "toolTip" && !widgets.empty() &&
                       widgets.back().optionView) {
                std::string control = xml.readElementText().toStdString();
                widgets.back().named = !control.empty();
                if (!control.empty() && !ui.contains(control))
                    lint.error(f.path().string(), widgets.back().name, "names the unknown control \"" + control + "\"");
            }
        }
        if (xml.hasError()) lint.error(f.path().string(), "", xml.errorString().toStdString());
    }
}

}  // namespace ppdetool::lint
