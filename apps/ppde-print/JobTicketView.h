#pragma once
// The "Job ticket" view beside the summary: the options Print will send, one
// NAME=VALUE a line, and the lp command line that sends the same job from a
// shell, with a Copy button that puts the line on the clipboard.
#include <QGroupBox>
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "host/PrintJob.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ppdeprint {

class JobTicketView : public QGroupBox {
    Q_OBJECT
public:
    explicit JobTicketView(QWidget* parent = nullptr);

    // Shows the options and the line, or the reason there is no line (the
    // Copy button is then disabled).
    void showJob(const ppde::PrintJob::Options& options, const ppde::foundation::Result<std::string>& lpLine);
    const std::string& lpLine() const { return line_; }

private:
    void copyLine();

    QPlainTextEdit* options_ = nullptr;
    QPlainTextEdit* command_ = nullptr;
    QPushButton* copy_ = nullptr;
    std::string line_;
};

}  // namespace ppdeprint
