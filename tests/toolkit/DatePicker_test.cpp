#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <QDateTimeEdit>
#include <gtest/gtest.h>

#include "toolkit/DatePicker.h"

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using ppde::toolkit::DatePicker;

// Runs with the process in another time zone, and puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

std::string localHourMinute(double seconds) {
    std::time_t t = std::time_t(seconds);
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &parts);
    return text;
}

// The time field shows the stored moment in local time, whatever bounds the
// picker has (a time-only field must not clamp against a date of its own).
TEST(DatePicker, TimeFieldShowsTheStoredMomentInLocalTime) {
    ZoneScope zone("Europe/Berlin");
    const double now = 1782900000;  // a summer day, so the offset is two hours
    for (double stored : {now + 3600, now + 6 * 86400.0, 1766235600.0 + 86400}) {
        DatePicker time(DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::HourMinute);
        time.setMinDate(foundation::Date{now});
        time.setMaxDate(foundation::Date{now + 7 * 86400.0});
        time.setDateValue(foundation::Date{stored});
        auto* edit = time.findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text().toStdString(), localHourMinute(stored)) << std::fixed << stored;
        EXPECT_EQ(time.dateValue().secondsSince1970, stored);
    }
}

}  // namespace
