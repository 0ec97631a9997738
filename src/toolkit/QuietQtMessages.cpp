/*
 * Installs one process-wide handler that sorts Qt's messages by severity.
 */
#include "toolkit/QuietQtMessages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "foundation/Log.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const std::string text = message.toStdString();
    // Qt ends the process once the handler returns from a fatal message, so the text is written
    // out here directly.
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.c_str());
    else foundation::debugLog("Qt: " + text);
}

}  // namespace

void quietQtMessages() { qInstallMessageHandler(handle); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
