/*
 * Keeps the process's one presenter in a shared slot and sends the shortcut alerts to it. The slot
 * is filled with a QtPresenter when first asked for while empty, and can be replaced for good or
 * for a scope. Alert translates between shown button positions, scripted answers and return codes,
 * all counted over the non-empty titles.
 */
#include "toolkit/Presenter.h"

#include "toolkit/QtPresenter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

Presenter::~Presenter() = default;

// The index counts shown buttons: 0, 1, 2 give 1, 0, -1 in panel form and 1000, 1001, 1002
// otherwise.
int Alert::answerOfButton(size_t index) const {
    if (panelForm) {
        static const int panel[] = {AlertDefaultReturn, AlertAlternateReturn, AlertOtherReturn};
        return index < 3 ? panel[index] : AlertOtherReturn;
    }
    return AlertFirstButtonReturn + int(index);
}

std::vector<std::string> Alert::shownButtons() const {
    std::vector<std::string> shown;
    for (const auto& b : buttons)
        if (!b.empty()) shown.push_back(b);
    if (shown.empty()) shown.push_back("OK");
    return shown;
}

std::optional<size_t> Alert::buttonNamed(const std::string& answer) const {
    // Lowers ASCII letters only, so the bytes of UTF-8 titles stay intact.
    auto lower = [](const std::string& text) {
        std::string out;
        for (char c : text) out += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return out;
    };
    // Titles are tried before roles: with "Cancel" and "OK" shown, "ok" gives 1, not 0. With "Ja",
    // "Nein", "Abbrechen", "cancel" gives 2.
    const auto shown = shownButtons();
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == answer) return i;
    const std::string role = lower(answer);
    for (size_t i = 0; i < shown.size(); ++i)
        if (lower(shown[i]) == role) return i;
    // A role names the button whatever its title reads in the language shown,
    // so one script answers in every language.
    if (role == "yes" || role == "ok") return 0;  // the first button is the default one
    if (role == "no" && shown.size() >= 2) return 1;
    if (role == "cancel" && shown.size() >= 2) return shown.size() - 1;  // the last one cancels
    return std::nullopt;
}

std::string withLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A carriage return before a line feed is dropped, as the line feed follows by itself:
        // "a\r\nb\rc" becomes "a\nb\nc".
        if (text[i] != '\r') out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n') out += '\n';
    }
    return out;
}

namespace {
std::shared_ptr<Presenter>& slot() {
    static std::shared_ptr<Presenter> p;
    return p;
}
}  // namespace

std::shared_ptr<Presenter> currentPresenter() {
    // Setting a null presenter therefore brings back a fresh QtPresenter on the next call.
    if (!slot()) slot() = std::make_shared<QtPresenter>();
    return slot();
}

Presenter& presenter() { return *currentPresenter(); }

void setPresenter(std::shared_ptr<Presenter> p) { slot() = std::move(p); }

// Reads the slot directly, so an empty one is saved as empty and no QtPresenter is made. Nested
// scopes must end in reverse order.
ScopedPresenter::ScopedPresenter(std::shared_ptr<Presenter> p) : previous_(slot()) { slot() = std::move(p); }
ScopedPresenter::~ScopedPresenter() { slot() = previous_; }

int runAlert(const std::string& messageText, const std::vector<std::string>& buttons,
             const std::string& informativeText, QWidget* parent) {
    Alert a;
    a.messageText = messageText;
    a.informativeText = informativeText;
    a.buttons = buttons;
    return presenter().runAlert(a, parent);
}

int runAlertPanel(const std::string& title, const std::string& message, const std::string& defaultButton,
                  const std::string& alternateButton, const std::string& otherButton, QWidget* parent) {
    Alert a;
    a.panelForm = true;
    // Without a title the message moves up to the main text, and the informative text stays empty
    // so it isn't shown twice.
    a.messageText = title.empty() ? message : title;
    a.informativeText = title.empty() ? "" : message;
    // The default button always gets a title; an empty one would be dropped by shownButtons and
    // the alternate would move to index 0.
    a.buttons = {defaultButton.empty() ? "OK" : defaultButton};
    if (!alternateButton.empty()) a.buttons.push_back(alternateButton);
    if (!otherButton.empty()) a.buttons.push_back(otherButton);
    return presenter().runAlert(a, parent);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
