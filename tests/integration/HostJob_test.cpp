// A job submitted through our print dialog host reaches a real scheduler's
// backend with the marked PPD choices and the print settings' entries.
#include <gtest/gtest.h>

#include "PrivateCupsd.h"
#include "host/PrintDialogHost.h"
#include "host/PrintJob.h"

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

// One scheduler and its queue "small" are shared by the tests, which only read the queue or add
// jobs to it.
class HostJobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cupsd_ = new ppdetest::PrivateCupsd;
        if (cupsd_->running()) queueError_ = cupsd_->addQueue("small", PPDE_TEST_DATA "/host/Small.ppd");
    }
    static void TearDownTestSuite() {
        delete cupsd_;
        cupsd_ = nullptr;
    }
    // No scheduler means a skip, while a queue that could not be added is a failure.
    void SetUp() override {
        if (!cupsd_->running()) GTEST_SKIP() << "no private cupsd: " << cupsd_->failure();
        ASSERT_FALSE(queueError_) << *queueError_;
    }
    static ppdetest::PrivateCupsd* cupsd_;
    static std::optional<std::string> queueError_;
};

ppdetest::PrivateCupsd* HostJobTest::cupsd_ = nullptr;
std::optional<std::string> HostJobTest::queueError_;

TEST_F(HostJobTest, QueueGivesItsDeviceUriAndPpd) {
    auto names = ppde::Printer::cupsDestinationNames();
    ASSERT_TRUE(names) << names.error();
    EXPECT_NE(std::find(names->begin(), names->end(), "small"), names->end());

    auto printer = ppde::Printer::cupsDestination("small");
    auto uri = printer->copyDeviceURI();
    ASSERT_TRUE(uri) << uri.error();
    EXPECT_EQ(*uri, "capture:/x");
    // The capturing backend's URI names no host, and that has to come back as an error.
    EXPECT_FALSE(ppde::hostNameOfURI(*uri));

    ppde::PrintDialogHost host;
    auto selected = host.selectPrinter(printer);
    ASSERT_TRUE(selected) << selected.error();
    // Color is the small PPD's default, so the queue's PPD was fetched and opened.
    EXPECT_EQ(host.markedChoices().stringFor("ColorMode"), "Color");
}

TEST_F(HostJobTest, JobCarriesMarkedChoicesAndEntries) {
    ppde::PrintDialogHost host;
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::cupsDestination("small")));
    ASSERT_TRUE(host.willChangePPDOptionKeyValue("ColorMode", "Gray"));
    // The value is escaped already and has to reach the backend in exactly this form.
    host.printSettings()->setValue("jp.co.halvern.print.PrintSettingsTicket.JobName", "a%x2Cb%x27c");
    host.printSettings()->setCopies(2);
    // The small PPD has no duplex option, so the two-sided mode can only travel as the job's
    // "sides" attribute.
    host.printSettings()->setDuplex(ppde::kPMDuplexNoTumble);

    ppdetest::TempDir docs;
    std::string doc = docs.write("page.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");
    // The options are put together from two sources: the choices marked in the host, and the
    // settings' entries and attributes. On success the result holds the job's number, by which the
    // capture is found.
    auto job = ppde::PrintJob::submit("small", doc, "test", ppde::PrintJob::jobOptions(host.markedChoices(), *host.printSettings()));
    ASSERT_TRUE(job) << job.error();

    // Reads what the backend was given, which shows more than that the scheduler accepted the job.
    auto options = cupsd_->capturedOptions(*job);
    ASSERT_TRUE(options) << "the backend never ran:\n" << cupsd_->errorLog();
    EXPECT_NE(options->find("ColorMode=Gray"), std::string::npos) << *options;
    EXPECT_NE(options->find("jp.co.halvern.print.PrintSettingsTicket.JobName=a%x2Cb%x27c"), std::string::npos)
        << *options;
    EXPECT_NE(options->find("sides=two-sided-long-edge"), std::string::npos) << *options;
    EXPECT_TRUE(cupsd_->capturedDocument(*job));
}

TEST_F(HostJobTest, RefusedJobIsAnError) {
    // The document is a file that exists, so the unknown queue is what gets the job refused.
    auto job = ppde::PrintJob::submit("no-such-queue", PPDE_TEST_DATA "/host/Small.ppd", "test", {});
    ASSERT_FALSE(job);
    EXPECT_NE(job.error().find("no-such-queue"), std::string::npos);
}

}  // namespace
