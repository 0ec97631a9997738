// ppde convert, ppde tag, ppde ppd, ppde secret: the option conversions, PPD
// queries and secret values for product engineers and the printer's side.
#include <cups/ppd.h>

#include <iostream>
#include <iterator>
#include <memory>
#include <utility>

#include "Command.h"
#include "host/PpdOpenFailure.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "foundation/SecretText.h"
#include "options/EncDec.h"
#include "options/PasswordEncoding.h"
#include "options/PpdFileExt.h"
#include "options/PrintOptionConverter.h"
#include "options/Scramble.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppdetool;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;
using ppde::PrintOptionConverter;

namespace {

foundation::Result<Dictionary> readInputDictionary() {
    auto input = readStandardInput();
    if (!input) return foundation::Error{input.error()};
    if (!input->isDictionary()) return foundation::Error{"<stdin>: not a dictionary"};
    // input ends with this function, so the dictionary is handed back by value.
    return *input->dictionary();
}

// An absent text becomes a default Value and not an empty string, which would claim that the PPD
// gives one.
Value optionalText(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

Value optionalList(const std::optional<std::vector<std::string>>& list) {
    if (!list) return {};
    Array items(list->begin(), list->end());
    return items;
}

Value optionObject(const ppde::PpdFile& ppd, const std::string& keyword) {
    // An unknown keyword is answered with a default Value, before any of the queries below is
    // made.
    if (!ppd.isExists(keyword)) return {};
    return Dictionary{{"keyword", keyword},
                      {"uiType", ppd.uiType(keyword)},
                      {"mainAlias", optionalText(ppd.mainAlias(keyword))},
                      {"optionKeywords", optionalList(ppd.optionKeywords(keyword))},
                      {"optionAliases", optionalList(ppd.optionAliases(keyword))},
                      {"marked", ppd.findMarkedChoice(keyword)}};
}

// A secret given as "-" is read from standard input, so that it need not
// stand on the command line where other users' process lists show it.
std::string secretArgument(const std::string& word) {
    if (word != "-") return word;
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration. Input is taken to its end, and only trailing line breaks are cut, so inner ones
    // and spaces stay part of the secret.
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Both directions share the steps up to the conversion: read the options, try every password, and
// only then convert and print. Nothing reaches standard output if a step before that fails.
int convert(const std::vector<std::string>& words, bool toCanonical) {
    const char* name = toCanonical ? "convert canonical" : "convert internal";
    Args args(words, {"--languages", "--login", "--library"});
    if (!args.ok() || !args.positional().empty()) return usage(name, args.error());
    applyLanguagesOption(args);
    // Set before the conversion, which is what uses the name.
    if (auto login = args.value("--login")) PrintOptionConverter::setLoginNameOverride(*login);
    // Without a library folder the encoder counts as not loaded: passwords become empty.
    if (auto library = args.value("--library")) (void)ppde::loadEncDec(*library);
    auto options = readInputDictionary();
    if (!options) return fail(options.error());
    // A password that cannot be encoded (or decoded) fails the conversion, in
    // either direction: an emptied password printed as a result would look
    // like success and lose the value.
    std::vector<std::string> passwords;
    // Empty passwords are not collected, since there is nothing to encode; options with only such
    // ones convert without --library.
    for (const char* key : foundation::passwordKeywords())
        if (const Value* v = std::as_const(*options).find(key); v && !v->description().empty()) passwords.emplace_back(key);
    // The result of loading was ignored above, so a failed load shows up here, and only if a
    // password needs the encoder. The message names the first one.
    if (!passwords.empty() && !ppde::isEncDecLoaded())
        return fail("<stdin>: option \"" + passwords.front() + "\" is a password and no encoder is loaded (--library DIR)");
    // This is a trial whose result is not kept; the conversion below does the work on the options
    // themselves. Every password is tried before any option is changed.
    for (const std::string& key : passwords)
        if (!(toCanonical ? ppde::PasswordEncoding::encodes((*options)[key].description())
                          : ppde::PasswordEncoding::decodes((*options)[key].description()))) {
            ppde::unloadEncDec();
            return fail("<stdin>: option \"" + key + "\": the password cannot be " +
                        (toCanonical ? "encoded" : "decoded"));
        }
    if (!toCanonical) {
        // Changes the options in place and needs the encoder for passwords, so unloading has to
        // wait until it is done.
        PrintOptionConverter::convertToInternalPpdKeyword(*options);
        printJson(*options);
        ppde::unloadEncDec();
        return 0;
    }
    PrintOptionConverter::convertToCanonicalPpdKeyword(*options, true);
    ppde::unloadEncDec();
    printJson(*options);
    return 0;
}

int tag(const std::vector<std::string>& words, bool toTag) {
    const char* name = toTag ? "tag to-tag" : "tag from-tag";
    Args args(words, {"--table"});
    // --table is written as an option but is required, so leaving it out shows the usage.
    if (!args.ok() || !args.positional().empty() || !args.value("--table")) return usage(name, args.error());
    // Read before the table, so bad input fails the command even when the table is unreadable too.
    auto options = readInputDictionary();
    if (!options) return fail(options.error());
    // Without a readable table both conversions give an empty dictionary,
    // as favorites are then saved and read empty.
    auto table = readValueFile(*args.value("--table"));
    if (!table || !table->isDictionary()) {
        // The reason goes to the log and the exit status stays 0; a caller sees only an empty
        // dictionary.
        foundation::log("ppde: " + (table ? *args.value("--table") + ": not a dictionary" : table.error()) +
                        "; no convert table");
        printJson(Dictionary());
        return 0;
    }
    printJson(toTag ? PrintOptionConverter::toInputMgrFormat(*options, *table->dictionary())
                    : PrintOptionConverter::toPpdKeywordFormat(*options, *table->dictionary()));
    return 0;
}

// Unlike convert, which goes on without an encoder as long as no password needs one, this command
// cannot do anything without it, so a failed load ends it at once.
int secretCoder(const std::vector<std::string>& words, bool encoding) {
    const char* name = encoding ? "secret encode" : "secret decode";
    Args args(words, {"--library"});
    if (!args.ok() || args.positional().size() != 1 || !args.value("--library")) return usage(name, args.error());
    // loadEncDec returns 0 on success, as encode and decode below do.
    if (ppde::loadEncDec(*args.value("--library")) != 0) return fail(*args.value("--library") + ": encoder not loaded");
    const std::string input = secretArgument(args.positional(0));
    // Zeroed so that a result shorter than the area ends at a zero byte even if the encoder writes
    // none.
    char area[ppde::kEncDecBufferSize] = {};
    const int status = encoding ? ppde::encode(input.c_str(), area) : ppde::decode(input.c_str(), area);
    // Unloaded before the status is looked at, so success and failure both release the library;
    // the result is already in area.
    ppde::unloadEncDec();
    if (status != 0) return fail(std::string(encoding ? "encode" : "decode") + " failed (status " + std::to_string(status) + ")");
    // The result is taken as text up to the first zero byte.
    printJson(Value(std::string(area)));
    return 0;
}

// Needs no library: the work is done with a key alone. Scrambled text is hexadecimal, and
// unscrambling expects the same form.
int scramble(const std::vector<std::string>& words, bool scrambling) {
    const char* name = scrambling ? "secret scramble" : "secret unscramble";
    Args args(words, {"--key"});
    if (!args.ok() || args.positional().size() != 1) return usage(name, args.error());
    // Without --key the built-in key is used; a text scrambled with a key of its own needs that
    // key again to be unscrambled.
    const std::string key = args.value("--key", ppde::scrambleKey());
    const std::string text = secretArgument(args.positional(0));
    printJson(Value(scrambling ? ppde::encryptString(key, text) : ppde::decryptString(key, text)));
    return 0;
}

}  // namespace

// The flag picks the direction: true encodes passwords, false decodes them.
PPDE_COMMAND(convert_canonical, "convert canonical", "[--languages LIST] [--login NAME] [--library DIR] < OPTIONS") {
    return convert(words, true);
}

PPDE_COMMAND(convert_internal, "convert internal", "[--languages LIST] [--login NAME] [--library DIR] < OPTIONS") {
    return convert(words, false);
}

PPDE_COMMAND(tag_to, "tag to-tag", "--table CONVERT_TABLE.plist < CANONICAL_OPTIONS") { return tag(words, true); }

PPDE_COMMAND(tag_from, "tag from-tag", "--table CONVERT_TABLE.plist < TAGGED_OPTIONS") { return tag(words, false); }

// The number of words chooses the answer: FILE alone lists every option, a KEYWORD describes one,
// and a CHOICE as well asks whether that choice exists.
PPDE_COMMAND(ppd, "ppd", "FILE [KEYWORD [CHOICE]]") {
    Args args(words, {});
    if (!args.ok() || args.positional().empty() || args.positional().size() > 3) return usage("ppd", args.error());
    const std::string path = args.positional(0);
    // A file that cannot be opened fails the command, while one that opens but does not parse as a
    // PPD is answered below as having no options.
    if (std::string reason = ppde::unopenableFileReason(path); !reason.empty()) return fail(path + ": " + reason);
    std::unique_ptr<ppde::PpdFileExt> ppd = ppde::PpdFileExt::initWithContentsOfFile(path);
    if (ppd) {
        // Mark the defaults, as the print dialog's handle has them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // the PPD API is the only reader of PPD files
        ppdMarkDefaults(ppd->ppdFile());
#pragma GCC diagnostic pop
    } else {
        // As the panel does: a PPD that cannot be read is one without options.
        foundation::log("ppde: " + ppde::ppdOpenFailure(path) + "; answering as a PPD without options");
        // Standing in for the missing PPD, this object lets the queries below run without a null
        // check.
        ppd = std::make_unique<ppde::PpdFileExt>(nullptr);
    }
    if (args.positional().size() == 3) {
        printJson(ppd->isExists(args.positional(1), args.positional(2)));
    } else if (args.positional().size() == 2) {
        // "marked" in this answer depends on the defaults marked above; without that step no
        // choice would be selected yet.
        printJson(optionObject(*ppd, args.positional(1)));
    } else {
        Array options;
        // Each element has the same form as the answer for a single keyword.
        for (const auto& keyword : ppd->mainKeywords()) options.push_back(optionObject(*ppd, keyword));
        printJson(Dictionary{{"encoding", foundation::encodingName(ppd->stringEncoding())}, {"options", options}});
    }
    return 0;
}

PPDE_COMMAND(secret_scramble, "secret scramble", "[--key KEY] TEXT|-") { return scramble(words, true); }

PPDE_COMMAND(secret_unscramble, "secret unscramble", "[--key KEY] HEX|-") { return scramble(words, false); }

PPDE_COMMAND(secret_encode, "secret encode", "--library DIR TEXT|-") { return secretCoder(words, true); }

PPDE_COMMAND(secret_decode, "secret decode", "--library DIR TEXT|-") { return secretCoder(words, false); }
