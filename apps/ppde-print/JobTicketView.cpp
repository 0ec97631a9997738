#include "JobTicketView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "foundation/Preferences.h"

namespace ppdeprint {

QString jobTicketText(const char* english) {
    static const std::map<std::string, std::map<std::string, const char*>> texts = {
        {"Job ticket", {{"de", "Auftragsticket"}, {"fr", "Ticket de travail"}, {"ja", "ジョブチケット"}}},
        {"lp command:", {{"de", "lp-Befehl:"}, {"fr", "Commande lp :"}, {"ja", "lp コマンド:"}}},
        {"Copy", {{"de", "Kopieren"}, {"fr", "Copier"}, {"ja", "コピー"}}},
        // Saving the job as a printer instance that exists already.
        {"The printer instance \"%1\" exists already. Replace it?",
         {{"de", "Die Druckerinstanz „%1“ gibt es bereits. Ersetzen?"},
          {"fr", "L’instance d’imprimante « %1 » existe déjà. La remplacer ?"},
          {"ja", "プリンタインスタンス「%1」はすでにあります。置き換えますか?"}}},
        {"Its options are replaced by the current settings.",
         {{"de", "Ihre Optionen werden durch die aktuellen Einstellungen ersetzt."},
          {"fr", "Ses options sont remplacées par les réglages actuels."},
          {"ja", "そのオプションは現在の設定で置き換えられます。"}}},
        {"Replace", {{"de", "Ersetzen"}, {"fr", "Remplacer"}, {"ja", "置き換える"}}},
        {"Cancel", {{"de", "Abbrechen"}, {"fr", "Annuler"}, {"ja", "キャンセル"}}},
        {"Paper Size:", {{"de", "Papierformat:"}, {"fr", "Format du papier :"}, {"ja", "用紙サイズ:"}}},
        {"Custom", {{"de", "Eigenes Format"}, {"fr", "Personnalisé"}, {"ja", "カスタム"}}},
        {"mm", {{"de", "mm"}, {"fr", "mm"}, {"ja", "mm"}}},
        {"Orientation:", {{"de", "Ausrichtung:"}, {"fr", "Orientation :"}, {"ja", "方向:"}}},
        {"Portrait", {{"de", "Hochformat"}, {"fr", "Portrait"}, {"ja", "縦"}}},
        {"Landscape", {{"de", "Querformat"}, {"fr", "Paysage"}, {"ja", "横"}}},
        {"Reverse Landscape", {{"de", "Querformat, gedreht"}, {"fr", "Paysage inversé"}, {"ja", "横 (逆向き)"}}},
        {"Reverse Portrait", {{"de", "Hochformat, gedreht"}, {"fr", "Portrait inversé"}, {"ja", "縦 (逆向き)"}}},
        {"Pages:", {{"de", "Seiten:"}, {"fr", "Pages :"}, {"ja", "ページ:"}}},
        {"All pages", {{"de", "Alle Seiten"}, {"fr", "Toutes les pages"}, {"ja", "すべてのページ"}}},
    };
    auto found = texts.find(english);
    if (found == texts.end()) return QString::fromUtf8(english);
    for (const auto& language : foundation::Preferences::preferredLanguages()) {
        if (language.rfind("en", 0) == 0) break;
        for (const auto& [code, text] : found->second)
            if (language.rfind(code, 0) == 0) return QString::fromUtf8(text);
    }
    return QString::fromUtf8(english);
}

JobTicketView::JobTicketView(QWidget* parent) : QGroupBox(jobTicketText("Job ticket"), parent) {
    setObjectName("JobTicket");
    // Options on the left, the lp line with its Copy button on the right,
    // so the view keeps to the summary's height.
    auto* row = new QHBoxLayout(this);
    options_ = new QPlainTextEdit;
    options_->setObjectName("JobOptions");
    options_->setReadOnly(true);
    options_->setLineWrapMode(QPlainTextEdit::NoWrap);
    row->addWidget(options_, 1);
    auto* column = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(jobTicketText("lp command:")));
    heading->addStretch();
    copy_ = new QPushButton(jobTicketText("Copy"));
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
    copy_->setEnabled(false);
}

void JobTicketView::showJob(const ppde::PrintJob::Options& options, const foundation::Result<std::string>& lpLine) {
    QString text;
    for (const auto& [name, value] : options) text += QString::fromStdString(name + "=" + value + "\n");
    options_->setPlainText(text);
    line_ = lpLine ? *lpLine : std::string();
    command_->setPlainText(QString::fromStdString(lpLine ? *lpLine : lpLine.error()));
    copy_->setEnabled(lpLine.ok());
}

void JobTicketView::copyLine() {
    if (!line_.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(line_));
}

}  // namespace ppdeprint
