/*
 * Shows alerts, sheets, modal windows and file panels with Qt widgets and turns what the user does
 * into integer codes or paths. Both alert calls build their box through one helper, which pairs
 * buttons with answer codes, and look up the clicked button in those pairs once the box is
 * finished. Modal runs form a stack shared by runModal and stopModal, so a stop reaches the
 * innermost run. Sheets wait in a list from beginSheet until endSheet finds them by widget pointer
 * and calls their completion.
 */
#include "toolkit/QtPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

QMessageBox::Icon iconOf(AlertStyle s) {
    switch (s) {
        case AlertStyle::Critical: return QMessageBox::Critical;
        case AlertStyle::Informational: return QMessageBox::Information;
        default: return QMessageBox::Warning;
    }
}

QString shownText(const std::string& text) { return QString::fromStdString(withLineBreaks(text)); }

// Builds the message box and remembers which answer each button gives.
QMessageBox* makeBox(const Alert& alert, QWidget* parent, std::vector<std::pair<QAbstractButton*, int>>& answers) {
    auto* box = new QMessageBox(parent);
    box->setIcon(iconOf(alert.style));
    box->setText(shownText(alert.messageText));
    if (!alert.informativeText.empty()) box->setInformativeText(shownText(alert.informativeText));
    if (!alert.windowTitle.empty()) box->setWindowTitle(QString::fromStdString(alert.windowTitle));
    auto shown = alert.shownButtons();
    // Qt may arrange buttons by role, so a code is tied to the button pointer and not to a
    // position on screen. The code comes from the index in shownButtons(), whatever the role.
    for (size_t i = 0; i < shown.size(); ++i) {
        auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        QPushButton* b = box->addButton(QString::fromStdString(shown[i]), role);
        if (i == 0) box->setDefaultButton(b);
        answers.push_back({b, alert.answerOfButton(i)});
    }
    return box;
}

int answerOf(QMessageBox* box, const std::vector<std::pair<QAbstractButton*, int>>& answers, int fallback) {
    // Without a match the fallback is returned; both callers pass the code of the last button.
    for (auto& [b, code] : answers)
        if (box->clickedButton() == b) return code;
    return fallback;
}

QString filterOf(const std::vector<std::string>& extensions) {
    if (extensions.empty()) return {};
    QString f = "(";
    // {"pdf", "txt"} becomes "(*.pdf *.txt)"; an empty list has already returned an empty filter.
    for (size_t i = 0; i < extensions.size(); ++i) f += (i ? " *." : "*.") + QString::fromStdString(extensions[i]);
    return f + ")";
}

}  // namespace

int QtPresenter::runAlert(const Alert& alert, QWidget* parent) {
    std::vector<std::pair<QAbstractButton*, int>> answers;
    QMessageBox* box = makeBox(alert, parent, answers);
    box->exec();
    // The clicked button is read from the box, so the box is deleted only after this.
    int code = answerOf(box, answers, answers.back().second);
    delete box;
    return code;
}

void QtPresenter::beginAlertSheet(const Alert& alert, QWidget* window, std::function<void(int)> completion) {
    // This function returns while the sheet is still open, so the pairs are shared with the
    // handler below instead of living on the stack.
    auto answers = std::make_shared<std::vector<std::pair<QAbstractButton*, int>>>();
    QMessageBox* box = makeBox(alert, window ? window->window() : nullptr, *answers);
    box->setWindowModality(Qt::WindowModal);
    QObject::connect(box, &QMessageBox::finished, box, [box, answers, completion](int) {
        int code = answerOf(box, *answers, answers->back().second);
        // The handler runs inside the box's own signal, so deletion waits for the event loop.
        box->deleteLater();
        if (completion) completion(code);
    });
    box->open();
}

int QtPresenter::runModal(QWidget* window) {
    if (!window) return ModalResponseAbort;
    QEventLoop loop;
    // The run lives in this stack frame and runs_ only points to it, so it must be popped before
    // returning. Starting at ModalResponseAbort makes a loop that ends without stopModal report an
    // abort.
    Run run{&loop, ModalResponseAbort};
    runs_.push_back(&run);
    Qt::WindowModality old = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    // Blocks until the loop exits while events are still handled, so a nested runModal can push
    // its own run on top.
    loop.exec(QEventLoop::DialogExec);
    window->hide();
    window->setWindowModality(old);
    runs_.pop_back();
    return run.code;
}

void QtPresenter::stopModal(int code) {
    if (runs_.empty()) return;
    Run* run = runs_.back();
    // The code travels in the run; the loop's exit value of 0 is ignored. A second stop before the
    // loop returns replaces the first code.
    run->code = code;
    run->loop->exit(0);
}

void QtPresenter::beginSheet(QWidget* sheet, QWidget* parent, std::function<void(int)> completion) {
    if (!sheet) return;
    // setParent hides the widget, so it must come before show().
    if (parent && sheet->parentWidget() != parent->window()) sheet->setParent(parent->window(), Qt::Sheet);
    sheet->setWindowModality(Qt::WindowModal);
    sheets_.push_back({sheet, std::move(completion)});
    sheet->show();
}

void QtPresenter::endSheet(QWidget* sheet, int code) {
    for (auto it = sheets_.begin(); it != sheets_.end(); ++it) {
        if (it->sheet != sheet) continue;
        // The completion is moved out and the entry erased before the call, so the completion may
        // begin or end other sheets. The iterator is not used after that.
        auto completion = std::move(it->completion);
        sheets_.erase(it);
        sheet->hide();
        if (completion) completion(code);
        return;
    }
}

std::optional<std::vector<std::string>> QtPresenter::runOpenPanel(const OpenPanelRequest& r, QWidget* parent) {
    QFileDialog dialog(parent, QString::fromStdString(r.title), QString::fromStdString(r.directory),
                       filterOf(r.allowedExtensions));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Directory mode applies only when files are excluded; a request that allows both gets a file
    // mode.
    if (r.canChooseDirectories && !r.canChooseFiles)
        dialog.setFileMode(QFileDialog::Directory);
    else
        dialog.setFileMode(r.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::vector<std::string> paths;
    for (const QString& f : dialog.selectedFiles()) paths.push_back(f.toStdString());
    return paths;
}

std::optional<std::string> QtPresenter::runSavePanel(const SavePanelRequest& r, QWidget* parent) {
    QFileDialog dialog(parent, QString::fromStdString(r.title), QString::fromStdString(r.directory),
                       filterOf(r.allowedExtensions));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!r.nameFieldValue.empty()) dialog.selectFile(QString::fromStdString(r.nameFieldValue));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void QtPresenter::beep() { QApplication::beep(); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
