// ppde-print on the sample product against a real scheduler: the job that
// reaches the backend carries the panel's PPD choices and custom entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <set>
#include <utility>

#include <cups/cups.h>

#include "PrivateCupsd.h"
#include "host/PageSetup.h"
#include "host/PrinterInstance.h"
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
    // The client's own files (lpoptions, client.conf) come from the test's folders.
    std::string clientEnv() const { return "HOME='" + config_.path() + "' CUPS_SERVERROOT='" + config_.path() + "' "; }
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

// The page setup of the dialog reaches the backend, and the job is named after its document.
TEST_F(PrintDialogJobTest, JobCarriesThePageSetupAndIsNamedAfterItsDocument) {
    std::string doc = config_.write("Quarterly report.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");
    struct Case {
        const char* sets;
        std::vector<const char*> expected;
    } cases[] = {
        {"--set PageSize=A3 --set orientation-requested=landscape --set page-ranges=1-2,4",
         {"PageSize=A3", "orientation-requested=4", "page-ranges=1-2,4"}},
        {"--set PageSize=Custom.200x280mm --set DuplexMode=DuplexNoTumble",
         {"PageSize=Custom.200x280mm", "DuplexMode=DuplexNoTumble", "sides=two-sided-long-edge"}},
    };
    for (const auto& c : cases) {
        Ran r = run(print(std::string(c.sets) + " --print '" + doc + "'"));
        ASSERT_EQ(r.status, 0) << c.sets << "\n" << r.out;
        const int job = jobOf(r.out);
        auto options = cupsd_->capturedOptions(job);
        ASSERT_TRUE(options) << "the backend never ran:\n" << cupsd_->errorLog();
        for (const char* expected : c.expected)
            EXPECT_NE(options->find(expected), std::string::npos) << expected << " not in\n" << *options;
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "press", 0, CUPS_WHICHJOBS_ALL);
        std::string title;
        for (int i = 0; i < count; ++i)
            if (jobs[i].id == job) title = jobs[i].title;
        cupsFreeJobs(count, jobs);
        EXPECT_EQ(title, "Quarterly report.ps");
    }
}

TEST_F(PrintDialogJobTest, UnansweredQuestionSendsNoJob) {
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\nshowpage\n");
    Ran r = run(print("--set OutputTray=Stackertray --set StapleMode=TopLeftCorner --print '" + doc + "'"));
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find("unanswered alert"), std::string::npos) << r.out;
    EXPECT_EQ(jobOf(r.out), 0);
}

// A run leaves no copy of the queue's PPD behind, whether it went through or
// stopped at a question nobody answered.
TEST_F(PrintDialogJobTest, NoCopyOfTheQueuesPpdIsLeftBehind) {
    const struct {
        const char* args;
        int status;
    } cases[] = {
        {"--ticket", 0},
        {"--set OutputTray=Stackertray --set StapleMode=TopLeftCorner --ticket", 3},
    };
    for (const auto& c : cases) {
        ppdetest::TempDir tmp;
        Ran r = run("TMPDIR='" + tmp.path() + "' " + print(c.args));
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
            if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
        EXPECT_TRUE(left.empty()) << c.args << ": " << testing::PrintToString(left);
    }
}

// Entries of a settings file that are not the panel's stay in the file and
// never go out: a "job-hold-until" among them would hold the job at the
// scheduler, and the job instead reaches the backend without it.
TEST_F(PrintDialogJobTest, ForeignEntriesOfASettingsFileStayInTheFile) {
    const std::string prefix(ppde::kCustomEntryPrefix);
    ppde::PrintSettings previous;
    previous.setValue("job-hold-until", "indefinite");
    previous.setValue("com.example.Other", "kept");
    previous.setValue(prefix + "KQSpecificJobName", "Input");
    const std::string settings = config_.path() + "/foreign.plist", saved = config_.path() + "/saved.plist";
    ASSERT_TRUE(previous.writeFile(settings));
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\nshowpage\n");

    Ran r = run(print("--settings '" + settings + "' --set ColorMode=Gray --save '" + saved + "' --print '" + doc + "'"));
    ASSERT_EQ(r.status, 0) << r.out;
    auto options = cupsd_->capturedOptions(jobOf(r.out));
    ASSERT_TRUE(options) << "the job never reached the backend (held?):\n" << cupsd_->errorLog();
    for (const char* foreign : {"job-hold-until", "indefinite", "com.example.Other"})
        EXPECT_EQ(options->find(foreign), std::string::npos) << foreign << " went out:\n" << *options;
    EXPECT_NE(options->find(prefix + "KQSpecificJobName=Input"), std::string::npos) << *options;
    auto back = ppde::PrintSettings::readFile(saved);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->entries().stringFor("job-hold-until"), "indefinite");
    EXPECT_EQ(back->entries().stringFor("com.example.Other"), "kept");
}

// A job the panel's options do not allow never goes out: a secure job without
// its password (the panel's check runs from the main pane too, and the
// detailed settings' one when a script leaves its question open), and one
// whose password the encoder cannot take.
TEST_F(PrintDialogJobTest, IncompleteOrUnencodablePrintsSendNothing) {
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\nshowpage\n");
    std::string script = config_.write("open.txt", "set SecPrint True\nok\ncancel\n");
    struct Case {
        std::string env, args;
        int status;
        const char* says;
    } cases[] = {
        {"", "--set SecPrint=True", 3, "unanswered alert: Enter the secure print password."},
        {"", "--set SecPrint=True --answer OK", 1, "not complete for printing: Enter the secure print password."},
        {"", "--detailed '" + script + "'", 3, "no answer"},
        {"MORWEN_KEY= MORWEN_KEY_FILE=/nonexistent ", "--set SecPrint=True --set SecPrintPassword=1234", 1,
         "cannot be encoded"},
    };
    auto jobs = [] {
        cups_job_t* list = nullptr;
        int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, "press", 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, list);
        return n;
    };
    const int before = jobs();
    for (const auto& c : cases) {
        Ran r = run(c.env + print(c.args + " --print '" + doc + "'"));
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(jobOf(r.out), 0) << c.args << "\n" << r.out;
    }
    EXPECT_EQ(jobs(), before);
    Ran complete = run(print("--set SecPrint=True --set SecPrintPassword=1234 --print '" + doc + "'"));
    EXPECT_EQ(complete.status, 0) << complete.out;
    EXPECT_GT(jobOf(complete.out), 0) << complete.out;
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

// A password set in the dialog reaches the backend encoded, and neither the
// dialog's output nor any file of the scheduler (configuration, spool, logs
// at debug level, what the backend received) nor of the user holds it.
TEST_F(PrintDialogJobTest, PrintedPasswordStaysEncodedEverywhere) {
    const std::string canary = "Canary-7731-xyz";
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\nshowpage\n");
    Ran r = run(print("--set SecPrint=True --answer OK --set SecPrintPassword=" + canary + " --print '" + doc + "'"));
    ASSERT_EQ(r.status, 0) << r.out;
    int job = jobOf(r.out);
    ASSERT_GT(job, 0) << r.out;
    EXPECT_EQ(r.out.find(canary), std::string::npos) << r.out;
    auto line = cupsd_->capturedOptions(job);
    ASSERT_TRUE(line) << "the backend never ran:\n" << cupsd_->errorLog();

    cups_option_t* received = nullptr;
    int count = cupsParseOptions(line->c_str(), 0, &received);
    const char* sent = cupsGetOption("jp.co.halvern.print.PrintSettingsTicket.SecPrintPassword", count, received);
    const std::string encoded = sent ? sent : "";
    cupsFreeOptions(count, received);
    ASSERT_FALSE(encoded.empty()) << *line;
    Ran decoded = run(PPDE_BINARY_DIR "/bin/ppde secret decode --library " PPDE_BUNDLE_DIR "/Contents/Resources '" +
                      encoded + "'");
    EXPECT_EQ(decoded.out, "\"" + canary + "\"\n");

    // The backend's copy of the options holds the encoded value: the walk reads what the job left.
    // The scheduler's programs (copies of the system's) are passed over.
    int holdingEncoded = 0;
    for (const std::string& folder : {cupsd_->root(), config_.path()})
        for (auto it = std::filesystem::recursive_directory_iterator(folder);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            if (it->is_directory() && it->path() == cupsd_->root() + "/bin") it.disable_recursion_pending();
            if (!it->is_regular_file()) continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream contents;
            contents << in.rdbuf();
            EXPECT_EQ(contents.str().find(canary), std::string::npos) << it->path();
            if (contents.str().find(encoded) != std::string::npos) ++holdingEncoded;
        }
    EXPECT_GT(holdingEncoded, 0);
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

namespace {

// Settings whose texts need every kind of quoting: blanks, both quotes, a
// comma, "%" and non-ASCII text, in a custom entry and in the job name.
const char* const kQuotedSets =
    "--set MemoComment=True --set 'MemoCommentContent=He said \"hi\", it'\\''s 100% 日本語' "
    "--set ColorMode=Gray --set JobPriority=High";

// The options of the first captured line that the second lacks (the
// backend's line separates options by unescaped blanks), less those in
// `alike`. The scheduler's own stamps differ from job to job, and so does
// the delayed-print time, which the panel sets from the clock.
std::string optionsOnlyIn(const std::string& a, const std::string& b, const std::set<std::string>& alike = {}) {
    auto split = [](const std::string& line) {
        std::set<std::string> options;
        std::string current;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) current += line.substr(i++, 2);
            else if (line[i] == ' ') options.insert(std::exchange(current, {}));
            else current += line[i];
        }
        options.insert(current);
        return options;
    };
    auto inB = split(b);
    std::string only;
    for (const auto& o : split(a))
        if (!inB.count(o) && !alike.count(o) && o.rfind("job-uuid=", 0) && o.rfind("time-at-", 0) &&
            o.rfind("date-time-at-", 0) && o.find(".DelayedPrintTime=") == std::string::npos)
            only += o + "\n";
    return only;
}

class LpLineTest : public PrintDialogJobTest {
protected:
    // What lp adds from the queue's destination ("finishings=3",
    // "number-up=1", ...): the values the queue prints with anyway.
    static std::set<std::string> queueDefaults() {
        std::set<std::string> defaults;
        if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, "press", nullptr)) {
            for (int i = 0; i < dest->num_options; ++i)
                defaults.insert(std::string(dest->options[i].name) + "=" + dest->options[i].value);
            cupsFreeDests(1, dest);
        }
        return defaults;
    }
    std::string settingsFile() {
        ppde::PrintSettings previous;
        previous.setValue("jp.co.halvern.print.PrintSettingsTicket.KQSpecificJobName", "Input");
        previous.setValue("jp.co.halvern.print.PrintSettingsTicket.JobName",
                          ppde::TicketValueEscaping::escape("Q4, \"final\" 100% 'ok' 日本"));
        previous.setCopies(3);
        previous.setCollate(false);
        previous.setDuplex(ppde::kPMDuplexTumble);
        previous.setOrientation(ppde::kOrientationLandscape);
        previous.setPageRanges("1");
        previous.setPpdChoice("PageSize", "Custom.200x280mm");
        std::string path = config_.path() + "/previous.plist";
        EXPECT_TRUE(previous.writeFile(path));
        return path;
    }
};

TEST_F(LpLineTest, PrintedLineRunInAShellSendsTheSameJobAsPrint) {
    std::string doc = config_.write("my page's.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");
    const std::string quotedDoc = "'" + config_.path() + "/my page'\\''s.ps'";
    std::string args = "--settings '" + settingsFile() + "' " + kQuotedSets;
    Ran lp = run("(" + clientEnv() + print(args + " --lp " + quotedDoc) + " 2>/dev/null)");
    ASSERT_EQ(lp.status, 0) << lp.out;
    std::string line = lp.out.substr(0, lp.out.find('\n'));
    ASSERT_EQ(line.rfind("lp -d 'press' ", 0), 0u) << lp.out;

    Ran sent = run("cd / && " + clientEnv() + line);
    ASSERT_EQ(sent.status, 0) << line << "\n" << sent.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(sent.out, m, std::regex("press-([0-9]+)"))) << sent.out;
    Ran printed = run(clientEnv() + print(args + " --print " + quotedDoc));
    ASSERT_EQ(printed.status, 0) << printed.out;

    auto fromLp = cupsd_->capturedOptions(std::stoi(m[1]));
    auto fromPrint = cupsd_->capturedOptions(jobOf(printed.out));
    ASSERT_TRUE(fromLp && fromPrint) << cupsd_->errorLog();
    EXPECT_EQ(optionsOnlyIn(*fromLp, *fromPrint, queueDefaults()), "");
    EXPECT_EQ(optionsOnlyIn(*fromPrint, *fromLp), "");
    for (const char* expected : {"sides=two-sided-short-edge", "ColorMode=Gray", "orientation-requested=4",
                                 "page-ranges=1", "PageSize=Custom.200x280mm",
                                 "MemoCommentContent=He\\ said\\ \\\"hi\\\"%x2C\\ it%x27s\\ 100%x25\\ 日本語"})
        EXPECT_NE(fromLp->find(expected), std::string::npos) << expected << " not in\n" << *fromLp;
    EXPECT_EQ(cupsd_->capturedDocument(std::stoi(m[1])), cupsd_->capturedDocument(jobOf(printed.out)));
}

TEST_F(LpLineTest, NoLineWithoutAQueueOrWithAQuestionLeftOpen) {
    Ran noQueue = run(PPDE_BINARY_DIR "/bin/ppde-print --headless --ppd x.ppd --lp doc.ps");
    EXPECT_EQ(noQueue.status, 2) << noQueue.out;
    Ran unanswered = run(print("--set OutputTray=Stackertray --set StapleMode=TopLeftCorner --lp doc.ps"));
    EXPECT_EQ(unanswered.status, 3) << unanswered.out;
    EXPECT_EQ(unanswered.out.find("lp -d"), std::string::npos) << unanswered.out;
}

}  // namespace

namespace {

using PrinterInstanceTest = LpLineTest;

TEST_F(PrinterInstanceTest, SavedInstancePrintsWithLpAndRestoresIntoThePanel) {
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");
    ASSERT_EQ(run(clientEnv() + print("--set ColorMode=Color --save-instance other")).status, 0);
    Ran saved = run(clientEnv() + print(std::string(kQuotedSets) + " --save-instance proof"));
    ASSERT_EQ(saved.status, 0) << saved.out;
    EXPECT_NE(saved.out.find("printer instance press/proof saved"), std::string::npos) << saved.out;

    Ran sent = run(clientEnv() + "lp -d press/proof '" + doc + "'");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(sent.out, m, std::regex("press-([0-9]+)"))) << sent.out;
    auto options = cupsd_->capturedOptions(std::stoi(m[1]));
    ASSERT_TRUE(options) << cupsd_->errorLog();
    for (const char* expected : {"ColorMode=Gray", "MemoCommentContent=He\\ said\\ \\\"hi\\\"%x2C\\ it%x27s\\ 100%x25\\ 日本語"})
        EXPECT_NE(options->find(expected), std::string::npos) << expected << " not in\n" << *options;

    Ran restored = run(clientEnv() + print("--ticket", "press/proof"));
    ASSERT_EQ(restored.status, 0) << restored.out;
    EXPECT_NE(restored.out.find("\"ColorMode\": \"Gray\""), std::string::npos) << restored.out;
    EXPECT_NE(restored.out.find("\"MemoCommentContent\": \"He said \\\"hi\\\"%x2C it%x27s 100%x25 日本語\""),
              std::string::npos) << restored.out;
    // The other instance is still there with its own options.
    Ran other = run(clientEnv() + print("--ticket", "press/other"));
    EXPECT_NE(other.out.find("\"ColorMode\": \"Color\""), std::string::npos) << other.out;
}

TEST_F(PrinterInstanceTest, ExistingInstanceIsReplacedOnlyAfterTheQuestion) {
    ASSERT_EQ(run(clientEnv() + print("--set ColorMode=Gray --save-instance proof")).status, 0);
    // The user's default stays the default when it is replaced.
    ASSERT_EQ(run(clientEnv() + "lpoptions -d press/proof").status, 0);
    struct Case {
        const char* answer;
        int status;
        const char* colorAfter;
    } cases[] = {{"", 3, "Gray"}, {"--answer Cancel", 1, "Gray"}, {"--answer Replace", 0, "Color"}};
    for (const auto& c : cases) {
        Ran again = run(clientEnv() + print(std::string("--set ColorMode=Color --save-instance proof ") + c.answer));
        EXPECT_EQ(again.status, c.status) << c.answer << "\n" << again.out;
        Ran restored = run(clientEnv() + print("--ticket", "press/proof"));
        EXPECT_NE(restored.out.find(std::string("\"ColorMode\": \"") + c.colorAfter + "\""), std::string::npos)
            << c.answer << "\n" << restored.out;
    }
    std::ifstream file(config_.path() + "/.cups/lpoptions");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("Default press/proof"), std::string::npos) << text.str();
    // The question speaks the user's language, and so do its buttons.
    Ran ja = run("PPDE_LANGUAGES=ja " + clientEnv() + print("--set ColorMode=Gray --save-instance proof"));
    EXPECT_EQ(ja.status, 3) << ja.out;
    EXPECT_NE(ja.out.find("プリンタインスタンス「press/proof」はすでにあります。置き換えますか?"), std::string::npos) << ja.out;
    EXPECT_NE(ja.out.find("置き換える, キャンセル"), std::string::npos) << ja.out;
}

TEST_F(PrinterInstanceTest, NamesCupsCannotKeepAndMissingInstancesAreRefused) {
    for (const char* name : {"'two words'", "a/b", "a@b", "\"$(printf 'a\\tb')\""}) {
        Ran r = run(clientEnv() + print(std::string("--save-instance ") + name));
        EXPECT_EQ(r.status, 1) << name << "\n" << r.out;
        EXPECT_NE(r.out.find("instance"), std::string::npos) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(config_.path() + "/lpoptions"));
    Ran missing = run(clientEnv() + print("--ticket", "press/none"));
    EXPECT_EQ(missing.status, 1) << missing.out;
    EXPECT_NE(missing.out.find("has no instance \"none\""), std::string::npos) << missing.out;
}

}  // namespace

namespace {

using InstanceInputTest = LpLineTest;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A user's lpoptions as years of use leave it: an instance holding options
// the panel does not know and a choice the queue lacks, an instance of a
// queue that is gone (the user's default), a line no reader knows, a quote left open.
const char* const kUsersOptions =
    "Dest press/kept ColorMode=Color x-site-code=keep-me\n"
    "Dest gone/old ColorMode=Gray\n"
    "garbage that is no entry\n"
    "Dest press/odd ColorMode=NoSuchChoice x-extra=1 x-open=\"unbalanced\n"
    "Default gone/old\n";

TEST_F(InstanceInputTest, OddOptionsAreNamedOnceAndUnknownOnesTravelWithTheJob) {
    config_.write(".cups/lpoptions", kUsersOptions);
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");
    Ran r = run("(" + clientEnv() + print("--print '" + doc + "'", "press/odd") + " 2>" + config_.path() + "/err)");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string err = readFile(config_.path() + "/err");
    for (const char* named : {"options the panel does not know, sent on as they are: x-extra=1",
                              "options the queue does not offer, left out: ColorMode=NoSuchChoice"}) {
        const size_t at = err.find(named);
        EXPECT_NE(at, std::string::npos) << named << " not in\n" << err;
        EXPECT_EQ(err.find(named, at + 1), std::string::npos) << "named twice:\n" << err;
    }
    auto options = cupsd_->capturedOptions(jobOf(r.out));
    ASSERT_TRUE(options) << cupsd_->errorLog();
    EXPECT_NE(options->find("x-extra=1"), std::string::npos) << *options;
    EXPECT_EQ(options->find("NoSuchChoice"), std::string::npos) << *options;
}

TEST_F(InstanceInputTest, MissingQueuesUnreadableFilesAndASilentSchedulerLoseNoInstance) {
    // The user's own file, which libcups rewrites whole.
    const std::string file = config_.write(".cups/lpoptions", kUsersOptions);
    Ran gone = run(clientEnv() + print("--ticket", "gone/old"));
    EXPECT_EQ(gone.status, 1) << gone.out;
    EXPECT_NE(gone.out.find("there is no queue \"gone\""), std::string::npos) << gone.out;

    // No scheduler to ask: a clear message, and the file is not touched.
    const std::string silent = "CUPS_SERVER='" + config_.path() + "/no.sock' ";
    for (const char* args : {"--ticket", "--save-instance fresh"}) {
        Ran r = run(silent + clientEnv() + print(args, "press/kept"));
        EXPECT_EQ(r.status, 1) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("the scheduler at " + config_.path() + "/no.sock did not answer"), std::string::npos)
            << args << "\n" << r.out;
    }
    EXPECT_EQ(readFile(file), kUsersOptions);

    // A queue that takes no jobs: the scheduler's reason, and no job number.
    ASSERT_FALSE(cupsd_->addQueue("closed", PPDE_BUNDLE_DIR "/Contents/Resources/ProductionPress.ppd"));
    ASSERT_EQ(std::system("cupsreject closed"), 0);
    ASSERT_EQ(run(clientEnv() + print("--set ColorMode=Gray --save-instance proof", "closed")).status, 0);
    std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\nshowpage\n");
    // The scheduler words its reason in the client's language: ask in English.
    Ran refused = run("LC_ALL=C.UTF-8 " + clientEnv() + print("--print '" + doc + "'", "closed/proof"));
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("\"closed\" is not accepting jobs"), std::string::npos) << refused.out;
    EXPECT_EQ(jobOf(refused.out), 0) << refused.out;

    // Saving one instance keeps every other, the gone queue's and the default among them.
    ASSERT_EQ(run(clientEnv() + print("--set ColorMode=Gray --save-instance fresh")).status, 0);
    const std::string after = readFile(file);
    for (const char* kept : {"gone/old ColorMode=Gray", "Default gone/old", "press/kept", "x-site-code=keep-me", "closed/proof"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept << " lost:\n" << after;
    Ran kept = run(clientEnv() + print("--ticket", "press/kept"));
    EXPECT_NE(kept.out.find("\"ColorMode\": \"Color\""), std::string::npos) << kept.out;

    // A file libcups cannot write: the reason, and nothing saved.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    Ran blocked = run(clientEnv() + print("--save-instance other"));
    EXPECT_EQ(blocked.status, 1) << blocked.out;
    EXPECT_NE(blocked.out.find("could not be written to " + file), std::string::npos) << blocked.out;
}

}  // namespace

namespace {

using InstanceSizeTest = LpLineTest;

// The job of a dialog's command line, as the backend captured it; empty
// when no job reached it (the output is then in the failure message).
std::string capturedJob(ppdetest::PrivateCupsd& cupsd, const std::string& command) {
    Ran r = run(command);
    std::smatch m;
    if (r.status != 0 || !std::regex_search(r.out, m, std::regex("(job |press-)([0-9]+)"))) {
        ADD_FAILURE() << command << "\n" << r.out;
        return {};
    }
    return cupsd.capturedOptions(std::stoi(m[2])).value_or("");
}

// An instance made of a whole job with its page setup: only what differs from
// a job without settings is kept, so the line is one libcups reads back, and
// both -P and lp give back the job.
TEST_F(InstanceSizeTest, InstanceOfAFullJobGivesBackTheJobThroughPAndLp) {
    const std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");
    const std::string args = "--settings '" + settingsFile() + "' " + kQuotedSets +
                             " --set OutputTray=Stackertray --set StapleMode=TopLeftCorner --answer Yes";
    Ran saved = run(clientEnv() + print(args + " --save-instance full"));
    ASSERT_EQ(saved.status, 0) << saved.out;
    std::istringstream file(readFile(config_.path() + "/.cups/lpoptions"));
    std::string line;
    while (std::getline(file, line) && line.rfind("Dest press/full ", 0) != 0) {}
    EXPECT_LE(line.size(), ppde::PrinterInstance::kLongestLine) << line.substr(0, 200);
    EXPECT_NE(line.find("orientation-requested=4"), std::string::npos) << line;

    const std::string fromPrint = capturedJob(*cupsd_, clientEnv() + print(args + " --print '" + doc + "'"));
    const std::string fromInstance = capturedJob(*cupsd_, clientEnv() + print("--print '" + doc + "'", "press/full"));
    const std::string fromLp = capturedJob(*cupsd_, clientEnv() + "lp -d press/full '" + doc + "'");
    const std::string byDefault = capturedJob(*cupsd_, clientEnv() + print("--print '" + doc + "'"));
    ASSERT_FALSE(fromPrint.empty() || fromInstance.empty() || fromLp.empty() || byDefault.empty()) << cupsd_->errorLog();
    EXPECT_EQ(optionsOnlyIn(fromInstance, fromPrint), "");
    EXPECT_EQ(optionsOnlyIn(fromPrint, fromInstance), "");
    // lp sends what the instance keeps and the queue's own values; whatever
    // Print sends beyond that is what a job without settings carries anyway.
    EXPECT_EQ(optionsOnlyIn(fromLp, fromPrint, queueDefaults()), "");
    std::string onlyPrinted = optionsOnlyIn(fromPrint, fromLp);
    std::replace(onlyPrinted.begin(), onlyPrinted.end(), '\n', ' ');
    if (!onlyPrinted.empty()) onlyPrinted.pop_back();
    EXPECT_EQ(optionsOnlyIn(onlyPrinted, byDefault), "");
    for (const char* expected : {"sides=two-sided-short-edge", "orientation-requested=4", "page-ranges=1",
                                 "PageSize=Custom.200x280mm", "multiple-document-handling=separate-documents-uncollated-copies",
                                 "ColorMode=Gray", "StapleMode=TopLeftCorner", "OutputTray=D3finishertray",
                                 "MemoCommentContent=He\\ said\\ \\\"hi\\\"%x2C\\ it%x27s\\ 100%x25\\ 日本語"})
        EXPECT_NE(fromLp.find(expected), std::string::npos) << expected << " not in\n" << fromLp;
    EXPECT_EQ(fromLp.find("=true"), std::string::npos) << fromLp;

    // -P restores the page setup into the dialog, copies included.
    Ran restored = run(clientEnv() + print("--ticket", "press/full"));
    for (const char* expected : {"\"copies\": \"3\"", "\"orientation-requested\": \"4\"", "\"page-ranges\": \"1\"",
                                 "\"PageSize\": \"Custom.200x280mm\"", "\"StapleMode\": \"TopLeftCorner\""})
        EXPECT_NE(restored.out.find(expected), std::string::npos) << expected << " not in\n" << restored.out;
}

// An instance libcups would not give back whole (a line over its limit, a
// "#" it reads as a comment) is refused with the reason, and the user's file
// stays as it was, the instance being replaced included.
TEST_F(InstanceSizeTest, InstanceThatWouldNotReadBackIsRefusedAndChangesNothing) {
    ASSERT_EQ(run(clientEnv() + print("--set ColorMode=Color --save-instance other")).status, 0);
    const std::string file = config_.path() + "/.cups/lpoptions";
    const std::string before = readFile(file);
    const std::string tooLong = "--set MemoComment=True --set MemoCommentContent=" + std::string(2500, ',');
    const std::string hash = "--set MemoComment=True --set 'MemoCommentContent=Order #12, proof'";
    struct Case {
        std::string args;
        std::vector<std::string> said;
    } cases[] = {
        {tooLong + " --save-instance long", {"bytes in lpoptions, but libcups reads at most 8191 bytes of a line; nothing was saved"}},
        {tooLong + " --save-instance other --answer Replace", {"nothing was saved"}},
        {hash + " --save-instance hash",
         {"does not read back as saved: jp.co.halvern.print.PrintSettingsTicket.MemoCommentContent came back as "
          "\"Order\" instead of \"Order #12%x2C proof\"",
          "it was taken away again"}},
        {hash + " --save-instance other --answer Replace", {"does not read back as saved", "the old instance was put back"}},
    };
    for (const auto& c : cases) {
        Ran r = run(clientEnv() + print(c.args));
        EXPECT_EQ(r.status, 1) << c.args << "\n" << r.out;
        for (const auto& text : c.said) EXPECT_NE(r.out.find(text), std::string::npos) << text << " not in\n" << r.out;
        EXPECT_EQ(readFile(file), before) << c.args;
    }
    std::smatch size;
    Ran refused = run(clientEnv() + print(tooLong + " --save-instance long"));
    ASSERT_TRUE(std::regex_search(refused.out, size, std::regex("needs a line of ([0-9]+) bytes"))) << refused.out;
    EXPECT_GT(std::stoul(size[1]), 10000u);
    Ran other = run(clientEnv() + print("--ticket", "press/other"));
    EXPECT_NE(other.out.find("\"ColorMode\": \"Color\""), std::string::npos) << other.out;
}

// The longest line libcups reads back is kept, one byte more is refused
// with the size: an instance started from one that carries an option the
// panel does not know (sent on as it is), with blanks and quotes that
// libcups escapes, padded to the limit.
TEST_F(InstanceSizeTest, LongestLineLibcupsReadsBackIsKeptAndOneMoreIsRefused) {
    const std::string file = config_.path() + "/.cups/lpoptions";
    // The print-later time defaults to an hour from now, so a job made a
    // second later differs in it: the time is set, and kept in every line.
    const std::string later = "--set DelayedPrintTime=" + std::to_string(std::time(nullptr) + 7200);
    auto save = [&](size_t padding, const std::string& name) {
        config_.write(".cups/lpoptions", "Dest press/seed x-pad=\"a b\\' \\\"c\\\"" + std::string(padding, 'x') + "\"\n");
        return run(clientEnv() + print(later + " --save-instance " + name, "press/seed"));
    };
    auto lineOf = [&](const std::string& name) {
        std::istringstream lines(readFile(file));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Dest press/" + name + " ", 0) == 0) return line;
        return std::string();
    };
    Ran probe = save(0, "probe");
    ASSERT_EQ(probe.status, 0) << probe.out;
    // The same line for "longest" is two bytes longer than the probe's.
    const size_t fits = ppde::PrinterInstance::kLongestLine - (lineOf("probe").size() + 2);

    Ran longest = save(fits, "longest");
    ASSERT_EQ(longest.status, 0) << longest.out;
    EXPECT_EQ(lineOf("longest").size(), ppde::PrinterInstance::kLongestLine);
    Ran back = run(clientEnv() + print("--ticket", "press/longest"));
    EXPECT_EQ(back.status, 0) << back.out;
    EXPECT_NE(back.out.find("x-pad=a b' \"c\"" + std::string(fits, 'x') + "\n"), std::string::npos) << back.out.substr(0, 3000);

    Ran over = save(fits + 1, "longest");
    EXPECT_EQ(over.status, 1) << over.out;
    EXPECT_NE(over.out.find("needs a line of " + std::to_string(ppde::PrinterInstance::kLongestLine + 1) + " bytes"),
              std::string::npos) << over.out;
}

}  // namespace

namespace {

// Choosing another printer in the dialog's pop-up. "gray" has the bundle's
// PPD but for its colour mode default; "raw" has no PPD at all, so it
// cannot be opened.
class PrinterChoiceTest : public PrintDialogJobTest {
protected:
    static void SetUpTestSuite() {
        PrintDialogJobTest::SetUpTestSuite();
        if (!cupsd_->running() || queueError_) return;
        std::ifstream in(PPDE_BUNDLE_DIR "/Contents/Resources/ProductionPress.ppd", std::ios::binary);
        std::string ppd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "*DefaultColorMode: Auto";
        const size_t at = ppd.find(from);
        if (at == std::string::npos) {
            queueError_ = "the sample PPD has no \"" + from + "\"";
            return;
        }
        ppd.replace(at, from.size(), "*DefaultColorMode: Gray");
        const std::string gray = cupsd_->root() + "/gray.ppd";
        std::ofstream(gray, std::ios::binary) << ppd;
        queueError_ = cupsd_->addQueue("gray", gray);
        if (!queueError_ && std::system("lpadmin -p raw -E -v capture:/x >/dev/null 2>&1") != 0)
            queueError_ = "lpadmin cannot add a queue without a PPD";
    }

    // The ticket of a run, without the print-later time (an hour from the
    // moment each panel opens, so two runs differ in it by a second).
    Ran ticketOf(const std::string& args, const std::string& queue = "press") const {
        Ran r = run(clientEnv() + print(args + " --ticket", queue));
        r.out = std::regex_replace(r.out, std::regex(".*\"DelayedPrintTime\".*\n"), "");
        return r;
    }
};

// What stays with the job when the printer changes: copies, orientation, pages, paper size.
const std::string kJobSets = "--set copies=3 --set orientation-requested=landscape --set page-ranges=1-2 --set PageSize=A3";
// Changes of the first printer's panel: PPD choices and a check box (a panel entry).
const std::string kPanelSets =
    "--set ColorMode=Color --set ImageDensity=Plus1 --set RgbColorCorrection=True";

// Each printer chosen starts from its own defaults, whatever was changed or
// restored on the printer before it: its ticket is the one a run that opens
// it directly gives.
TEST_F(PrinterChoiceTest, EachPrinterChosenStartsFromItsOwnDefaults) {
    ppde::PrintSettings previous;
    previous.setValue("jp.co.halvern.print.PrintSettingsTicket.KQSpecificJobName", "Input");
    previous.setValue("jp.co.halvern.print.PrintSettingsTicket.JobName", "Quarterly");
    const std::string settings = config_.path() + "/previous.plist";
    ASSERT_TRUE(previous.writeFile(settings));

    const Ran pressFresh = ticketOf(kJobSets);
    const Ran grayFresh = ticketOf(kJobSets, "gray");
    ASSERT_EQ(pressFresh.status, 0) << pressFresh.out;
    ASSERT_EQ(grayFresh.status, 0) << grayFresh.out;
    // The two queues differ in their default, so the comparisons below tell them apart.
    EXPECT_NE(pressFresh.out.find("\"ColorMode\": \"Auto\""), std::string::npos) << pressFresh.out;
    EXPECT_NE(grayFresh.out.find("\"ColorMode\": \"Gray\""), std::string::npos) << grayFresh.out;
    // The changes are made on the first printer, so their leaving shows.
    const Ran changed = ticketOf("--settings '" + settings + "' " + kJobSets + " " + kPanelSets);
    ASSERT_EQ(changed.status, 0) << changed.out;
    for (const char* made : {"\"ColorMode\": \"Color\"", "\"ImageDensity\": \"Plus1\"",
                             "\"RgbColorCorrection\": \"True\"", "\"JobName\": \"Quarterly\""})
        EXPECT_NE(changed.out.find(made), std::string::npos) << made << " not in\n" << changed.out;

    struct Case {
        std::string args;
        const Ran& sameAs;
    } cases[] = {
        {"--settings '" + settings + "' " + kJobSets + " " + kPanelSets + " --choose-printer gray", grayFresh},
        {"--settings '" + settings + "' " + kJobSets + " " + kPanelSets + " --choose-printer gray --choose-printer press",
         pressFresh},
        // Changes on the second printer do not come back with the first either.
        {kJobSets + " --choose-printer gray " + kPanelSets + " --choose-printer press", pressFresh},
        // Choosing the printer that is current is no change at all.
        {kJobSets + " --choose-printer press", pressFresh},
    };
    for (const auto& c : cases) {
        const Ran r = ticketOf(c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.out;
        EXPECT_EQ(r.out, c.sameAs.out) << c.args;
    }
}

// The job goes to the printer chosen last, with its choices; an instance
// saved after the choice is that printer's.
TEST_F(PrinterChoiceTest, JobAndInstanceBelongToThePrinterChosenLast) {
    const std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");
    Ran printed = run(clientEnv() + print(kPanelSets + " --choose-printer gray --set ImageDensity=Minus1 --print '" + doc + "'"));
    ASSERT_EQ(printed.status, 0) << printed.out;
    const int job = jobOf(printed.out);
    auto options = cupsd_->capturedOptions(job);
    ASSERT_TRUE(options) << "the backend never ran:\n" << cupsd_->errorLog();
    // (the scheduler writes a false option as "noNAME")
    for (const char* expected : {"ColorMode=Gray", "ImageDensity=Minus1", "nojp.co.halvern.print.PrintSettingsTicket.RgbColorCorrection"})
        EXPECT_NE(options->find(expected), std::string::npos) << expected << " not in\n" << *options;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "gray", 0, CUPS_WHICHJOBS_ALL);
    EXPECT_TRUE(std::any_of(jobs, jobs + count, [&](const cups_job_t& j) { return j.id == job; })) << "job " << job;
    cupsFreeJobs(count, jobs);

    Ran saved = run(clientEnv() + print("--choose-printer gray --set ImageDensity=Minus1 --save-instance mine"));
    ASSERT_EQ(saved.status, 0) << saved.out;
    EXPECT_NE(saved.out.find("printer instance gray/mine saved"), std::string::npos) << saved.out;
    const Ran instance = ticketOf("", "gray/mine");
    EXPECT_NE(instance.out.find("\"ImageDensity\": \"Minus1\""), std::string::npos) << instance.out;
    EXPECT_NE(ticketOf("", "press/mine").status, 0);
}

// A printer that cannot be chosen ends the run with the reason, and no job
// goes to the printer that stays chosen instead.
TEST_F(PrinterChoiceTest, PrinterThatCannotBeChosenSendsNothing) {
    const std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\nshowpage\n");
    struct Case {
        std::string args;
        int status;
        std::vector<std::string> said;
    } cases[] = {
        {"--set ColorMode=Color --choose-printer raw", 1,
         {"--choose-printer raw: The printer raw cannot be opened, so press stays chosen.", "raw: the scheduler gives no PPD"}},
        {"--choose-printer no-such-queue", 1, {"the printer pop-up lists no \"no-such-queue\""}},
        {"--choose-printer gray --choose-printer raw", 1, {"so gray stays chosen"}},
        {"--choose-printer ''", 2, {"--choose-printer needs the queue's name"}},
    };
    for (const auto& c : cases) {
        Ran r = run(clientEnv() + print(c.args + " --print '" + doc + "'"));
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        for (const auto& text : c.said) EXPECT_NE(r.out.find(text), std::string::npos) << text << " not in\n" << r.out;
        EXPECT_EQ(jobOf(r.out), 0) << r.out;
    }
    // A printer given by its PPD file lists no other in its pop-up.
    Ran ppd = run("QT_QPA_PLATFORM=offscreen " PPDE_BINARY_DIR "/bin/ppde-print --bundle " PPDE_BUNDLE_DIR " --ppd " PPDE_BUNDLE_DIR
                  "/Contents/Resources/ProductionPress.ppd --headless --choose-printer gray");
    EXPECT_EQ(ppd.status, 2) << ppd.out;
    EXPECT_NE(ppd.out.find("--choose-printer needs a queue"), std::string::npos) << ppd.out;
}

}  // namespace
