/*
 * Shows a job in two read-only panes, its options on the left and its lp line on the right. Each
 * showJob call replaces both and keeps the plain line in line_, the source for the Copy button.
 */
#include "JobTicketView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "HostTexts.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

JobTicketView::JobTicketView(QWidget* parent) : QGroupBox(hostQText("Job ticket"), parent) {
    setObjectName("JobTicket");
    // Options on the left, the lp line with its Copy button on the right,
    // so the view keeps to the summary's height.
    auto* row = new QHBoxLayout(this);
    options_ = new QPlainTextEdit;
    options_->setObjectName("JobOptions");
    options_->setReadOnly(true);
    // Without wrapping, each option stays on one row however long its value is.
    options_->setLineWrapMode(QPlainTextEdit::NoWrap);
    row->addWidget(options_, 1);
    auto* column = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(hostQText("lp command:")));
    heading->addStretch();
    copy_ = new QPushButton(hostQText("Copy"));
    copy_->setObjectName("CopyLpCommand");
    heading->addWidget(copy_);
    column->addLayout(heading);
    command_ = new QPlainTextEdit;
    command_->setObjectName("LpCommand");
    command_->setReadOnly(true);
    command_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    column->addWidget(command_, 1);
    row->addLayout(column, 1);
    connect(copy_, &QPushButton::clicked, this, &JobTicketView::copyLine);
    // There is nothing to copy until showJob brings a line.
    copy_->setEnabled(false);
}

void JobTicketView::showJob(const ppde::PrintJob::Options& options, const foundation::Result<std::string>& lpLine) {
    QString text;
    for (const auto& [name, value] : options) text += QString::fromStdString(name + "=" + value + "\n");
    options_->setPlainText(text);
    // Emptied when there is no line, so copyLine cannot put the reason, or the line of an earlier
    // job, on the clipboard.
    line_ = lpLine ? *lpLine : std::string();
    // The reason goes through the text tables as a key; one they lack appears unchanged.
    command_->setPlainText(lpLine ? QString::fromStdString(*lpLine) : hostQText(lpLine.error()));
    copy_->setEnabled(lpLine.ok());
}

// Takes the text from line_ rather than from the pane, which may be showing a reason.
void JobTicketView::copyLine() {
    if (!line_.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(line_));
}

}  // namespace ppdeprint
