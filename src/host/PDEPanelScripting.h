#pragma once
// An optional side of a panel for scripted dialogs: change one option
// through the control that sets it, as a user would, so every rule of the
// panel runs. Our print dialog's headless mode drives panels through it.
#include <string>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// One option the panel offers, as a list for people shows it.
struct PanelOption {
    std::string keyword;               // the option's keyword, as --set takes it
    std::string title;                 // its title as the panel shows it
    std::string value;                 // the current value (a secret only as its length)
    std::vector<std::string> choices;  // the values it offers; empty for free values
    std::string kind;                  // free values: "text", "number MIN-MAX", "date", "password"
};

class PPDE_EXPORT PDEPanelScripting {
public:
    virtual ~PDEPanelScripting();
    // True when the option took the value; false when the panel's rules (or
    // the user's answer to their question) kept another one. An error when no
    // control sets the keyword or the control does not offer the value.
    virtual foundation::Result<bool> setOptionAsUser(const std::string& mainKeyword, const std::string& value) = 0;
    // What the favorite chosen last asks for that the printer cannot offer
    // now: [{"keyword", "value", "reason"}]; empty for panels without favorites.
    virtual foundation::Array favoriteUnavailableOptions() const { return {}; }
    // Why each option of the print option dictionary holds its value:
    // keyword -> {"value", "source": {"kind", ...}, "reasons": [{"kind", "by", "byValue"}],
    // "name": the option's name, "text": the same for people, in the panel's language}.
    // "source" is left out for entries that no option control holds. A panel
    // that keeps no such record answers an empty dictionary.
    virtual foundation::Dictionary explanation() { return {}; }
    // The entries of explanation() whose value is not the default one: those
    // with a "source" whose kind is not "default". A job's summary names only
    // these, so a panel may answer them without working out the others.
    virtual foundation::Dictionary explanationOfChanges();

    // Every option a user can change in the panel now, in the panel's order.
    virtual std::vector<PanelOption> optionsOffered() = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
