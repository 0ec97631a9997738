#pragma once
// A private CUPS scheduler for integration tests: it runs as root on a
// socket in a temporary folder with its own configuration, and its queues
// print to a capturing backend that keeps each job's options and document.
// Clients reach it through CUPS_SERVER, set for the life of the object.
#include <cups/cups.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "support/TempDir.h"

namespace ppdetest {

class PrivateCupsd {
public:
    // Starts the scheduler; `failure()` tells why when it did not come up.
    PrivateCupsd() {
        namespace fs = std::filesystem;
        if (geteuid() != 0) {
            failure_ = "the private cupsd needs root";
            return;
        }
        if (!fs::exists("/usr/sbin/cupsd")) {
            failure_ = "cupsd is not installed";
            return;
        }
        root_ = dir_.path();
        socket_ = root_ + "/cups.sock";
        for (const char* d : {"conf", "conf/ppd", "spool", "spool/tmp", "cache", "state", "log", "bin", "bin/backend", "out"})
            fs::create_directories(root_ + "/" + d);
        for (const char* d : {"filter", "daemon", "monitor", "notifier", "cgi-bin"}) {
            std::error_code ec;
            fs::copy("/usr/lib/cups/" + std::string(d), root_ + "/bin/" + d,
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        }
        writeConfiguration();
        writeBackend();
        // The scheduler runs its backends as lp, which must reach the folder and write the output.
        chmod(root_.c_str(), 0755);
        chmod((root_ + "/out").c_str(), 0777);
        start();
    }

    ~PrivateCupsd() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

    bool running() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }
    const std::string& socket() const { return socket_; }
    // The folder holding the scheduler's configuration, spool, logs and the backend's output.
    const std::string& root() const { return root_; }

    // lpadmin -p NAME -E -v capture:/x -P PPD; the tool's output when it fails.
    std::optional<std::string> addQueue(const std::string& name, const std::string& ppd) {
        std::string out = root_ + "/lpadmin.out";
        std::string cmd = "lpadmin -p '" + name + "' -E -v capture:/x -P '" + ppd + "' >'" + out + "' 2>&1";
        if (std::system(cmd.c_str()) == 0) return std::nullopt;
        return readAll(out);
    }

    // The job's options line (the backend's fifth argument), waiting up to
    // `seconds` for the backend to run; none when it never did.
    std::optional<std::string> capturedOptions(int job, int seconds = 30) const {
        return waitFor(root_ + "/out/job-" + std::to_string(job) + ".options", seconds);
    }
    std::optional<std::string> capturedDocument(int job, int seconds = 30) const {
        return waitFor(root_ + "/out/job-" + std::to_string(job) + ".data", seconds);
    }
    std::string errorLog() const { return readAll(root_ + "/log/error_log"); }

private:
    void writeConfiguration() {
        std::ofstream(root_ + "/conf/cupsd.conf") << "Listen " << socket_ << "\n"
            "LogLevel debug\nWebInterface No\nBrowsing Off\nDefaultAuthType None\nMaxJobs 0\n"
            "PreserveJobFiles No\nPreserveJobHistory Yes\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(root_ + "/conf/cups-files.conf") << "ServerRoot " << root_ << "/conf\n"
            "RequestRoot " << root_ << "/spool\nTempDir " << root_ << "/spool/tmp\n"
            "CacheDir " << root_ << "/cache\nStateDir " << root_ << "/state\n"
            "ServerBin " << root_ << "/bin\nDataDir /usr/share/cups\n"
            "AccessLog " << root_ << "/log/access_log\nErrorLog " << root_ << "/log/error_log\n"
            "PageLog " << root_ << "/log/page_log\n"
            "User lp\nGroup lp\nSystemGroup root\nSandboxing relaxed\nFileDevice No\n";
    }

    // Prints its "direct" line when listed; otherwise keeps argv[5] and the document.
    void writeBackend() {
        std::string path = root_ + "/bin/backend/capture";
        std::string out = root_ + "/out";
        std::ofstream(path) << "#!/bin/sh\n"
            "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capturing backend\"'; exit 0; fi\n"
            "out=" << out << "\n"
            "if [ -n \"$6\" ]; then cat \"$6\" > \"$out/job-$1.data.tmp\"; else cat > \"$out/job-$1.data.tmp\"; fi\n"
            "mv \"$out/job-$1.data.tmp\" \"$out/job-$1.data\"\n"
            "printf '%s' \"$5\" > \"$out/job-$1.options.tmp\"\n"
            "mv \"$out/job-$1.options.tmp\" \"$out/job-$1.options\"\n"
            "exit 0\n";
        chmod(path.c_str(), 0755);
    }

    void start() {
        pid_ = fork();
        if (pid_ == 0) {
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", (root_ + "/conf/cupsd.conf").c_str(), "-s",
                  (root_ + "/conf/cups-files.conf").c_str(), (char*)nullptr);
            _exit(127);
        }
        if (pid_ < 0) {
            failure_ = "cupsd cannot be started";
            return;
        }
        env_.emplace("CUPS_SERVER", socket_);
        cupsSetServer(socket_.c_str());
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                failure_ = "cupsd exited at once: " + errorLog();
                return;
            }
            if (http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 500,
                                            nullptr)) {
                httpClose(http);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        failure_ = "cupsd did not open its socket: " + errorLog();
    }

    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static std::optional<std::string> waitFor(const std::string& path, int seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (std::filesystem::exists(path)) return readAll(path);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }

    TempDir dir_;
    std::string root_;
    std::string socket_;
    std::string failure_;
    pid_t pid_ = -1;
    std::optional<ScopedEnv> env_;
};

}  // namespace ppdetest
