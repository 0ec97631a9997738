#pragma once
// Rewrites a print option dictionary between the panes' internal keywords
// and the PPD's canonical keywords and units, and between canonical form and
// the favorites' tag format. The keyword conversions are class operations
// without state; the tag format reads the convert table through the one
// shared converter.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PrintOptionConverter {
public:
    using Dictionary = foundation::Dictionary;

    // ---- internal <-> canonical -------------------------------------------
    // convertToCanonicalPpdKeyword:convertCustomFlg: (every caller passes true)
    static void convertToCanonicalPpdKeyword(Dictionary& options, bool convertCustomFlg = true);
    // convertToInternalPpdKeyword:
    static void convertToInternalPpdKeyword(Dictionary& options);

    static void splitKeyword(Dictionary& options, const std::string& joinedMainKeyword);
    static void joinKeyword(Dictionary& options, const std::string& joinedMainKeyword);
    static void swapKeywordValue(Dictionary& options, const std::string& key1, const std::string& key2);
    static void swapCreaseKeyword(Dictionary& options);
    static void saveScaleToFitValue(Dictionary& options);
    static void setupScaleToFitValue(Dictionary& options);
    static void convertToCanonicalGraphicsTreatmentEx(Dictionary& options);
    static void convertToInternalGraphicsTreatmentEx(Dictionary& options);
    static void convertToCanonicalSpecifiedObject(Dictionary& options);
    static void convertToInternalSpecifiedObject(Dictionary& options);
    static void convertToCanonicalMagnification(Dictionary& options);
    static void convertToInternalMagnification(Dictionary& options);

    // ---- units, paper sizes, imposition -------------------------------------
    static std::string convertMmToCep(const std::string& millimetres);
    static std::string convertCepToMm(const std::string& units);
    static std::string convertMagToPPSP(const std::string& percent);
    static std::string convertPPSPToMag(const std::string& offset);
    // { "width", "height", "typeNum" } of a named size; none for other names.
    static std::optional<Dictionary> getCepSizeFromPaperSizeType(const std::string& paperSizeType);
    static std::string getImpositionFinishedSheetDirection(const std::string& paperSizeType);
    static void convertToCanonicalImpositionKeyword(Dictionary& options);
    static void convertToInternalImpositionKeyword(Dictionary& options);
    static void convertImpositionSheetSize(Dictionary& options);
    static void restoreDefaultSettigImposition(Dictionary& options, const std::string& impositionMode);

    // ---- tag format -------------------------------------------------------
    static PrintOptionConverter& sharedInstance();
    // Where the convert table comes from: the panel installs a reader of its
    // bundle's resource; until then there is no table.
    using TableSource = std::function<std::optional<Dictionary>()>;
    void setConvertTableSource(TableSource source) { _tableSource = std::move(source); }
    // A source that reads the bundle's resource "<resourceName>.plist" on every call.
    static TableSource bundleResourceSource(std::shared_ptr<foundation::Bundle> bundle, std::string resourceName);
    // Read anew on every call; none when the resource is missing.
    std::optional<Dictionary> convertTable() const;
    // Canonical form -> tag format; empty without a table.
    Dictionary toInputMgrFormat(const std::optional<Dictionary>& canonical) const;
    // Tag format -> canonical form; empty without a table.
    Dictionary toPpdKeywordFormat(const std::optional<Dictionary>& tagged) const;
    // The same with a table given by the caller (tools, tests).
    static Dictionary toInputMgrFormat(const Dictionary& canonical, const Dictionary& table);
    static Dictionary toPpdKeywordFormat(const Dictionary& tagged, const Dictionary& table);

    // The login name written for "AuthJobUserIdType" "Login": the operating
    // system's, unless a tool or test has set one.
    static std::string currentLoginName();
    static void setLoginNameOverride(std::optional<std::string> name);

private:
    PrintOptionConverter() = default;
    TableSource _tableSource;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
