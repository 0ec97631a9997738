#pragma once
// Sets one category of the C library's locale for the life of the object and
// puts the previous one back: tests that show a fault under a decimal-comma
// locale set it themselves, whatever locale the suite was started in.
#include <clocale>
#include <string>

namespace ppdetest {

class ScopedLocale {
public:
    ScopedLocale(int category, const char* name) : category_(category) {
        const char* old = std::setlocale(category, nullptr);
        saved_ = old ? old : "C";
        active_ = std::setlocale(category, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(category_, saved_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // False when the locale is not installed (the category is left as it was).
    bool active() const { return active_; }

private:
    int category_;
    std::string saved_;
    bool active_ = false;
};

}  // namespace ppdetest
