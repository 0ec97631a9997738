/*
 * Maps the source, rule and reason kinds to fixed texts, which PPSPMgr puts into its source and
 * reason dictionaries; the pointers lead to string literals, so callers neither free them nor lose
 * them.
 */
#include "panes/OptionSource.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

const char* OptionSource::kindName(SourceKind k) {
    switch (k) {
        case SourceKind::Default: return "default";
        case SourceKind::Settings: return "settings";
        case SourceKind::Favorite: return "favorite";
        case SourceKind::User: return "user";
        case SourceKind::Rule: return "rule";
        case SourceKind::Device: return "device";
    }
    // Reached only by a number outside the enumeration; it reads as the default source.
    return "default";
}

const char* OptionSource::ruleName(RuleKind r) {
    switch (r) {
        case RuleKind::Conflict: return "conflict";
        case RuleKind::Cooperation: return "cooperation";
        case RuleKind::Unrestorable: return "unrestorable";
        case RuleKind::Refused: return "refused";
        // None has no name of its own and shares the empty text with numbers outside the
        // enumeration.
        case RuleKind::None: break;
    }
    return "";
}

const char* OptionReason::kindName(ReasonKind k) {
    switch (k) {
        case ReasonKind::Condition: return "condition";
        case ReasonKind::LogicalSum: return "logical_sum";
        case ReasonKind::Hide: return "hide";
    }
    return "";
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
