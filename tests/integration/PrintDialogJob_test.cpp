// ppde-print on the sample product against a real scheduler: the job that
// reaches the backend carries the panel's PPD choices and custom entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <cups/cups.h>

#include "PrivateCupsd.h"
#include "host/PrintSettings.h"
#include "panel/TicketValueEscaping.h"

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

struct Ran {
    int status = -1;
    std::string out;
};

Ran run(const std::string& command) {
    Ran r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class PrintDialogJobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cupsd_ = new ppdetest::PrivateCupsd;
        if (!cupsd_->running()) return;
        queueError_ = cupsd_->addQueue("press", PPDE_BUNDLE_DIR "/Contents/Resources/ProductionPress.ppd");
        // A queue whose PPD lacks most of the product's options.
        if (!queueError_) queueError_ = cupsd_->addQueue("other", PPDE_TEST_DATA "/host/Small.ppd");
    }
    static void TearDownTestSuite() {
        delete cupsd_;
        cupsd_ = nullptr;
    }
    void SetUp() override {
        if (!cupsd_->running()) GTEST_SKIP() << "no private cupsd: " << cupsd_->failure();
        ASSERT_FALSE(queueError_) << *queueError_;
    }
    std::string print(const std::string& args, const std::string& queue = "press") const {
        return "XDG_CONFIG_HOME='" + config_.path() + "' QT_QPA_PLATFORM=offscreen " PPDE_BINARY_DIR
               "/bin/ppde-print --bundle " PPDE_BUNDLE_DIR " -P " + queue + " --headless " + args;
    }
    static int jobOf(const std::string& out) {
        std::smatch m;
        return std::regex_search(out, m, std::regex("job ([0-9]+)")) ? std::stoi(m[1]) : 0;
    }

    static ppdetest::PrivateCupsd* cupsd_;
    static std::optional<std::string> queueError_;
    ppdetest::TempDir config_;
};

ppdetest::PrivateCupsd* PrintDialogJobTest::cupsd_ = nullptr;
std::optional<std::string> PrintDialogJobTest::queueError_;

TEST_F(PrintDialogJobTest, JobCarriesTheChoicesTheConflictQuestionAndTheCustomEntries) {
    // A job name with a comma and an apostrophe, as a previous dialog saved it.
    ppde::PrintSettings previous;
    previous.setValue("jp.co.halvern.print.PrintSettingsTicket.KQSpecificJobName", "Input");
    previous.setValue("jp.co.halvern.print.PrintSettingsTicket.JobName", ppde::TicketValueEscaping::escape("Q4, 'final'"));
    std::string settings = config_.path() + "/previous.plist";
    ASSERT_TRUE(previous.writeFile(settings));
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");

    Ran r = run(print("--settings '" + settings + "' --set ColorMode=Gray --set OutputTray=Stackertray "
                      "--set StapleMode=TopLeftCorner --answer Yes --ticket --print '" + doc + "'"));
    ASSERT_EQ(r.status, 0) << r.out;
    int job = jobOf(r.out);
    ASSERT_GT(job, 0) << r.out;

    auto options = cupsd_->capturedOptions(job);
    ASSERT_TRUE(options) << "the backend never ran:\n" << cupsd_->errorLog();
    for (const char* expected : {"ColorMode=Gray", "StapleMode=TopLeftCorner",
                                 "OutputTray=D3finishertray",  // the answer to the conflict question
                                 "jp.co.halvern.print.PrintSettingsTicket.KQSpecificJobName=Input",
                                 // the backend's option line quotes the blank itself
                                 "jp.co.halvern.print.PrintSettingsTicket.JobName=Q4%x2C\\ %x27final%x27"})
        EXPECT_NE(options->find(expected), std::string::npos) << expected << " not in\n" << *options;
    EXPECT_TRUE(cupsd_->capturedDocument(job));
}

TEST_F(PrintDialogJobTest, UnansweredQuestionSendsNoJob) {
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\nshowpage\n");
    Ran r = run(print("--set OutputTray=Stackertray --set StapleMode=TopLeftCorner --print '" + doc + "'"));
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find("unanswered alert"), std::string::npos) << r.out;
    EXPECT_EQ(jobOf(r.out), 0);
}

// A queue set up with another PPD than the bundle's still prints: a choice the
// queue's PPD lacks travels as a custom entry, and one warning line names it.
TEST_F(PrintDialogJobTest, AQueueWithAnotherPpdStillPrints) {
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\nshowpage\n");
    Ran r = run(print("--set ColorMode=Gray --print '" + doc + "'", "other"));
    ASSERT_EQ(r.status, 0) << r.out;
    int job = jobOf(r.out);
    ASSERT_GT(job, 0) << r.out;
    size_t warning = r.out.find("### the queue's PPD lacks ");
    ASSERT_NE(warning, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("### the queue's PPD lacks ", warning + 1), std::string::npos) << "one line only:\n" << r.out;
    auto options = cupsd_->capturedOptions(job);
    ASSERT_TRUE(options) << "the backend never ran:\n" << cupsd_->errorLog();
    EXPECT_NE(options->find("ColorMode=Gray"), std::string::npos) << *options;
}

// Everything the dialog saved for the job reaches the backend unchanged:
// every PPD choice and every custom entry, for options of several panes,
// texts holding the characters the entries escape among them.
TEST_F(PrintDialogJobTest, BackendReceivesEverySavedChoiceAndEntry) {
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\nshowpage\n");
    const std::string saved = config_.path() + "/saved.plist";
    Ran r = run(print("--set ColorMode=Gray --set DocumentOrientation=Landscape --set Magnification=150 "
                      "--set JobPriority=High --set ImpositionMode_ImpositionCustomMode=Nup "
                      "--set ImpositionNup_NumOfPages=8up --set \"UserName=50%, it's here\" "
                      "--save '" + saved + "' --print '" + doc + "'"));
    ASSERT_EQ(r.status, 0) << r.out;
    int job = jobOf(r.out);
    ASSERT_GT(job, 0) << r.out;
    auto settings = ppde::PrintSettings::readFile(saved);
    ASSERT_TRUE(settings) << settings.error();
    auto line = cupsd_->capturedOptions(job);
    ASSERT_TRUE(line) << "the backend never ran:\n" << cupsd_->errorLog();

    cups_option_t* received = nullptr;
    int count = cupsParseOptions(line->c_str(), 0, &received);
    // CUPS sends "True" and "False" as IPP booleans, which the backend reads
    // back in lower case: the same truth value, so they compare without case.
    auto expectReceived = [&](const std::string& name, const std::string& value) {
        const char* got = cupsGetOption(name.c_str(), count, received);
        if (!got) ADD_FAILURE() << name << " did not reach the backend";
        else if (value == "True" || value == "False") EXPECT_STRCASEEQ(got, value.c_str()) << name;
        else EXPECT_EQ(got, value) << name;
    };
    const std::string prefix = "jp.co.halvern.print.PrintSettingsTicket.";
    int entries = 0;
    for (const auto& [key, value] : settings->entries())
        if (key.rfind(prefix, 0) == 0) {
            expectReceived(key, value.description());
            ++entries;
        }
    for (const auto& [key, choice] : settings->ppdChoices()) expectReceived(key, choice.stringOr());
    cupsFreeOptions(count, received);
    EXPECT_GT(entries, 100);  // the panes' options, not only the fixed entries
    EXPECT_EQ(settings->entries().stringFor(prefix + "UserName"), "50%x25%x2C it%x27s here");
}

// PostScript PPDs of real printers, as Debian's openprinting-ppds package
// holds them, extracted with the package's own driver program: a dozen spread
// over the list. A PPD naming a filter the machine lacks is passed over.
bool filtersInstalled(const std::string& ppd) {
    std::istringstream lines(ppd);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("*cupsFilter", 0) != 0) continue;
        size_t close = line.rfind('"');
        size_t space = line.rfind(' ', close);
        if (close == std::string::npos || space == std::string::npos) return false;
        const std::string program = line.substr(space + 1, close - space - 1);
        if (program != "-" && !std::filesystem::exists("/usr/lib/cups/filter/" + program)) return false;
    }
    return true;
}

std::vector<std::string> realPpds(const std::string& folder, size_t wanted) {
    const std::string driver = "/usr/lib/cups/driver/openprinting-ppds";
    std::vector<std::string> uris;
    std::istringstream list(run(driver + " list 2>/dev/null").out);
    const std::regex postscript("postscript|br-script", std::regex::icase);
    for (std::string line; std::getline(list, line);)
        if (line.size() > 2 && line[0] == '"' && std::regex_search(line, postscript))
            uris.push_back(line.substr(1, line.find('"', 1) - 1));
    std::vector<std::string> paths;
    const size_t step = std::max<size_t>(1, uris.size() / wanted);
    for (size_t start = 0; start < step && paths.size() < wanted; start += 7)
        for (size_t i = start; i < uris.size() && paths.size() < wanted; i += step) {
            Ran ppd = run(driver + " cat '" + uris[i] + "' 2>/dev/null");
            if (ppd.status != 0 || ppd.out.find("*PPD-Adobe") == std::string::npos || !filtersInstalled(ppd.out)) continue;
            std::string path = folder + "/real" + std::to_string(paths.size()) + ".ppd";
            std::ofstream(path) << ppd.out;
            paths.push_back(path);
        }
    return paths;
}

TEST_F(PrintDialogJobTest, RealPrintersPpdsOpenSaveAndPrint) {
    if (!std::filesystem::exists("/usr/lib/cups/driver/openprinting-ppds"))
        GTEST_SKIP() << "openprinting-ppds is not installed (scripts/install-deps.sh installs it)";
    auto ppds = realPpds(config_.path(), 12);
    ASSERT_EQ(ppds.size(), 12u);
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");
    for (size_t i = 0; i < ppds.size(); ++i) {
        const std::string queue = "real" + std::to_string(i);
        auto added = cupsd_->addQueue(queue, ppds[i]);
        ASSERT_FALSE(added) << ppds[i] << ": " << *added;
        Ran r = run(print("--set ColorMode=Gray --ticket --print '" + doc + "'", queue));
        EXPECT_EQ(r.status, 0) << ppds[i] << "\n" << r.out;
        int job = jobOf(r.out);
        ASSERT_GT(job, 0) << ppds[i] << "\n" << r.out;
        EXPECT_TRUE(cupsd_->capturedDocument(job)) << ppds[i] << ": the job never reached the backend\n"
                                                  << cupsd_->errorLog().substr(0, 2000);
    }
}

}  // namespace
