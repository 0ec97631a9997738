// The least a Qt print dialog process does on a PPD: an offscreen
// QApplication, one widget with a label, the PPD opened with its defaults
// marked. The floor of the whole-process benchmarks.
// Usage: ppde_floor_qt PPD
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <cups/ppd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    ppd_file_t* ppd = ppdOpenFile(argv[1]);
    if (!ppd) return 1;
    ppdMarkDefaults(ppd);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QString::fromUtf8(ppd->nickname ? ppd->nickname : "")));
    window.adjustSize();
    std::printf("%d options\n", ppd->num_groups);
    ppdClose(ppd);
    return 0;
}
