// ppde-print: our print dialog. It loads the plug-in bundle, shows its panel
// beside its own copies, collate and two-sided controls, and submits the job
// to CUPS. With --headless it runs the same steps without a window.
#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <unistd.h>

#include "AnsweringPresenter.h"
#include "CommandLine.h"
#include "DetailedScript.h"
#include "FavoriteSteps.h"
#include "HostTexts.h"
#include "InstanceJob.h"
#include "JobTicketView.h"
#include "PrintDialog.h"
#include "foundation/Json.h"
#include "foundation/SecretText.h"
#include "host/LocalTimeZone.h"
#include "host/PlugInBundlePath.h"
#include "host/Printer.h"
#include "host/PrinterInstance.h"
#include "foundation/Localized.h"
#include "foundation/SafeWrite.h"
#include "foundation/Preferences.h"
#include "toolkit/LayoutCheck.h"
#include "toolkit/Presenter.h"
#include "toolkit/QuietQtMessages.h"
#include "toolkit/ScriptedPresenter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

int fail(const std::string& message, int code = 1) {
    std::cerr << "ppde-print: " << message << "\n";
    return code;
}

// The status of a run that ended at a question without an answer.
constexpr int kUnansweredQuestion = 3;

// The dialog of the run, once made.
ppdeprint::PrintDialog* runningDialog = nullptr;

// Ends the process at once, without taking the dialog, the panel and every
// pane apart widget by widget: for a headless run that went through (a tenth
// of its work is that teardown) and for one stopped at a question nobody
// answered. The one thing the destructors would leave behind is the copy of
// a queue's PPD, a temporary file, so it is removed first.
[[noreturn]] void endWithoutTeardown(int status) {
    std::cout.flush();
    std::cerr.flush();
    if (runningDialog) runningDialog->host().closePpd();
    std::fflush(nullptr);
    _exit(status);
}

bool hasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Headless runs answer the panel's questions from --answer, in order; a
// question with no answer left ends the run with status 3 after its text.
// (The favorites steps print their alerts as JSON lines and stop themselves.)
std::shared_ptr<ppdeprint::AnsweringPresenter> scriptedAnswers(const std::vector<std::string>& answers) {
    auto presenter = std::make_shared<ppdeprint::AnsweringPresenter>();
    for (const auto& a : answers) presenter->queue(a);
    presenter->setUnansweredHandler([](const ppde::toolkit::ScriptedPresenter::Record& r) {
        std::string text = ppde::toolkit::withLineBreaks(r.alert.messageText);
        if (!r.alert.informativeText.empty()) text += "\n" + ppde::toolkit::withLineBreaks(r.alert.informativeText);
        std::string buttons;
        for (const auto& b : r.alert.buttons) buttons += (buttons.empty() ? "" : ", ") + b;
        if (buttons.empty()) buttons = "OK";
        std::cout << "unanswered alert: " << text << "\nbuttons: " << buttons << std::endl;
        std::cerr << "ppde-print: an alert found no --answer" << std::endl;
        endWithoutTeardown(kUnansweredQuestion);
    });
    return presenter;
}

// Names once, on stderr, what the printer instance carried that the panel
// could not take: unknown options (sent on with the job) and refused ones.
void reportLeftovers(const std::string& destination, const ppde::PrintDialogHost::TakenOptions& left) {
    auto list = [](const auto& items, auto text) {
        std::string joined;
        for (const auto& item : items) joined += (joined.empty() ? "" : ", ") + text(item);
        return joined;
    };
    if (!left.unknown.empty())
        std::cerr << "ppde-print: " << destination << ": options the panel does not know, sent on as they are: "
                  << list(left.unknown, [](const auto& o) { return o.first + "=" + o.second; }) << "\n";
    if (!left.refused.empty())
        std::cerr << "ppde-print: " << destination << ": options the queue does not offer, left out: "
                  << list(left.refused, [](const std::string& o) { return o; }) << "\n";
}

// Keeps the job's options as the printer instance QUEUE/NAME (those that
// differ from an instance without options), asking before it replaces one
// of that name. 0 when saved, 1 when refused or not replaced.
int saveInstance(const ppdeprint::PrintDialog& dialog, const std::string& bundle, const std::string& queue,
                 const std::string& name) {
    namespace tk = ppde::toolkit;
    if (auto checked = ppde::PrinterInstance::checkName(name); !checked) return fail(checked.error());
    auto options = ppdeprint::instanceOptionsFor(dialog, bundle, queue);
    if (!options) return fail("the printer instance " + queue + "/" + name + " was not saved: " + options.error());
    auto text = [](const char* key) { return ppdeprint::hostText(key); };
    auto saved = ppde::PrinterInstance::saveAsking(queue, name, *options, [&] {
        const std::string question =
            foundation::formatText(text("The printer instance \"%@\" exists already. Replace it?"), {queue + "/" + name});
        return tk::runAlert(question, {text("Replace"), text("Cancel")},
                            text("Its options are replaced by the current settings.")) == tk::AlertFirstButtonReturn;
    });
    if (!saved) return fail(saved.error());
    if (!*saved) return fail("the printer instance " + queue + "/" + name + " was kept as it was");
    std::cout << "printer instance " << queue << "/" << name << " saved\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ppde::readLocalTimeZoneOnce();
    ppde::toolkit::quietQtMessages();
    auto parsed = ppdeprint::parseCommandLine(argc, argv);
    if (!parsed) {
        std::cerr << "ppde-print: " << parsed.error() << "\n" << ppdeprint::usage();
        return 2;
    }
    ppdeprint::CommandLine cl = std::move(*parsed);
    if (cl.help) {
        std::cout << ppdeprint::usage();
        return 0;
    }
    if (!hasDisplay()) cl.headless = true;
    if (cl.headless && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!cl.headless && (cl.saveFavorite || cl.jobName || !cl.favorites.empty() || cl.checkLayout)) {
        std::cerr << "ppde-print: --save-favorite, --job-name, --favorites and --check-layout run headless only (--headless)\n";
        return 2;
    }
    QApplication app(argc, argv);
    // QApplication took the C library's locale from the environment; the
    // tools' messages are English, so the system's reasons in them are too,
    // as ppde's are.
    setlocale(LC_MESSAGES, "C");
    ppdeprint::useHostBundle();
    std::shared_ptr<ppdeprint::AnsweringPresenter> answers;
    if (cl.headless) ppde::toolkit::setPresenter(answers = scriptedAnswers(cl.answers));

    const std::string bundle = cl.bundle.empty() ? ppde::defaultPlugInBundlePath() : cl.bundle;
    ppdeprint::PrintDialog dialog(bundle);
    runningDialog = &dialog;
    if (!cl.settings.empty()) {
        // A file that cannot be opened is a mistake on the command line; one
        // that opens but does not read as settings falls back to the defaults.
        if (access(cl.settings.c_str(), R_OK) != 0) return fail(cl.settings + ": " + foundation::fileErrorReason(errno));
        auto loaded = dialog.loadSettings(cl.settings);
        if (!loaded) std::cerr << "ppde-print: " << loaded.error() << "; starting from the default settings\n";
    }
    // -P QUEUE/NAME starts from the printer instance's options.
    const auto destination = ppde::PrinterInstance::split(cl.queue);
    if (!destination.instance.empty()) {
        auto options = ppde::PrinterInstance::options(destination.queue, destination.instance);
        if (!options) return fail(options.error());
        dialog.setInstanceOptions(std::move(*options));
    }
    auto printer = cl.queue.empty() ? ppde::Printer::ppdFile(cl.ppd) : ppde::Printer::cupsDestination(destination.queue);
    // The pop-up lists the scheduler's queues in the window, and headless when a step chooses one of them.
    const bool choosesPrinter = std::any_of(cl.steps.begin(), cl.steps.end(), [](const ppdeprint::Step& s) {
        return s.kind == ppdeprint::Step::Kind::ChoosePrinter;
    });
    if ((!cl.headless || choosesPrinter) && printer->isCupsDestination()) dialog.listCupsDestinations(destination.queue);
    auto opened = dialog.openPrinter(printer);
    if (!opened) return fail(opened.error());
    reportLeftovers(cl.queue, dialog.instanceLeftovers());
    // A step's result: go on (0), or end the run with its status; nothing is saved or sent then.
    auto ended = [](const foundation::Result<int>& step) -> std::optional<int> {
        if (!step) return fail(step.error());
        if (*step != 0) return *step;
        return std::nullopt;
    };
    if (!cl.favorite.empty()) {
        if (!dialog.panel()) return fail("--favorite: the panel could not be loaded");
        if (answers) {
            if (auto status = ended(ppdeprint::chooseFavorite(*dialog.panel(), *answers, cl.favorite, std::cout))) return *status;
        } else {
            // With a window the favorite is chosen before the dialog shows; questions are a person's.
            auto presenter = std::make_shared<ppdeprint::AnsweringPresenter>();
            if (auto status = ended(ppdeprint::chooseFavorite(*dialog.panel(), *presenter, cl.favorite, std::cout))) return *status;
        }
    }
    for (const auto& step : cl.steps) {
        if (step.kind == ppdeprint::Step::Kind::ChoosePrinter) {
            // The next printer starts from its own defaults; a printer that
            // cannot be opened ends the run, so that no job goes to the last one instead.
            auto chosen = dialog.choosePrinter(step.value);
            if (!chosen) return fail("--choose-printer " + step.value + ": " + chosen.error());
            continue;
        }
        const std::string& keyword = step.keyword;
        const std::string& value = step.value;
        auto set = dialog.setOption(keyword, value);
        // A password is named by its length only, here as everywhere the tools print.
        const std::string given = keyword + "=" + (foundation::isPasswordKeyword(keyword) ? "(" + foundation::secretInWords(value) + ")" : value);
        if (!set) return fail("--set " + given + ": " + set.error());
        if (!*set) std::cerr << "ppde-print: --set " << given << " was not taken; the rules kept another value\n";
    }
    if (!cl.print.empty()) dialog.setDocument(cl.print);
    if (cl.headless && !cl.detailed.empty()) {
        if (!dialog.panel()) return fail("--detailed: the panel could not be loaded");
        auto ran = ppdeprint::runDetailedScript(*dialog.panel(), cl.detailed, std::cout);
        if (!ran) return fail("--detailed: " + ran.error());
        // A question of the detailed settings left without an answer: the
        // user never decided, so nothing is saved and no job is sent.
        if (*ran == kUnansweredQuestion) return fail("--detailed: a question found no answer; nothing is sent", *ran);
    }
    if (cl.headless && dialog.panel()) {
        ppde::PDEPanel& panel = *dialog.panel();
        if (!cl.favorites.empty())
            if (auto status = ended(ppdeprint::runFavoritesScript(panel, *answers, cl.favorites, std::cout))) return *status;
        if (cl.jobName)
            if (auto status = ended(ppdeprint::setJobName(panel, *answers, *cl.jobName))) return *status;
        if (cl.saveFavorite)
            if (auto status = ended(ppdeprint::saveFavorite(panel, *answers, *cl.saveFavorite, cl.comment, std::cout))) return *status;
    } else if (cl.headless && (cl.saveFavorite || cl.jobName || !cl.favorites.empty())) {
        return fail("the favorites steps: the panel could not be loaded");
    }

    if (!cl.headless) {
        dialog.followPanelChanges();
        dialog.resize(dialog.windowSize());
        if (dialog.exec() != QDialog::Accepted) return 0;
        if (!cl.save.empty()) {
            auto written = dialog.writeSettings(cl.save);
            if (!written) return fail(written.error());
        }
        if (!cl.saveInstance.empty()) return saveInstance(dialog, bundle, dialog.queue(), cl.saveInstance);
        return 0;
    }

    // Printing (or the line that prints) needs options the panel finds
    // complete, as its detailed settings window does.
    if (!cl.print.empty() || !cl.lp.empty()) {
        auto ready = dialog.checkBeforePrinting();
        if (!ready) return fail("the options are not complete for printing: " + ready.error());
    }
    auto saved = dialog.save();
    if (!saved) return fail("the options could not be saved: " + saved.error());
    if (!cl.save.empty()) {
        auto written = dialog.writeSettings(cl.save);
        if (!written) return fail(written.error());
    }
    if (cl.listOptions) std::cout << dialog.optionsList();
    if (cl.summary) std::cout << dialog.summaryText();
    if (cl.explain) {
        // The record for scripts: value, source and reasons (the texts for people stay in the window).
        foundation::Dictionary explained = dialog.explanation();
        for (auto& [keyword, entry] : explained) {
            if (!entry.isDictionary()) continue;
            foundation::Dictionary shown = *entry.dictionary();
            shown.erase("name");
            shown.erase("text");
            entry = foundation::Value(std::move(shown));
        }
        std::cout << foundation::toJsonText(foundation::Value(foundation::Dictionary{{"explain", foundation::Value(explained)}}))
                  << "\n";
    }
    if (cl.ticket) std::cout << foundation::toJsonText(dialog.ticket(), 2) << "\n";
    if (!cl.screenshot.empty()) {
        dialog.resize(dialog.windowSize());
        dialog.show();
        auto shot = dialog.writeScreenshot(cl.screenshot);
        if (!shot) return fail(shot.error());
    }
    if (cl.checkLayout) {
        // Checked as the window opens; each problem on a line, as ppde lint --render names them.
        ppde::toolkit::LayoutLimits limits;
        limits.language = foundation::Preferences::preferredLanguages().front();
        dialog.resize(dialog.windowSize());
        const auto problems = ppde::toolkit::checkWindowLayout(&dialog, limits);
        for (const auto& p : problems) std::cout << limits.language << ": " << p.widget << ": " << p.message << "\n";
        if (!problems.empty()) return fail("the window's layout has " + std::to_string(problems.size()) + " problem(s)");
    }
    if (!cl.saveInstance.empty()) {
        if (int status = saveInstance(dialog, bundle, dialog.queue(), cl.saveInstance)) return status;
    }
    if (!cl.lp.empty()) {
        auto line = dialog.lpCommand(cl.lp);
        if (!line) return fail(line.error());
        std::cout << *line << "\n";
    }
    if (!cl.print.empty()) {
        auto job = dialog.submit(cl.print);
        if (!job) return fail(job.error());
        std::cout << "job " << *job << "\n";
    }
    // Everything is printed and written, and nothing is left to show.
    endWithoutTeardown(0);
}
