// Option conversion of a full print option dictionary, and PPD queries
// through PpdFile beside the same queries made straight on libcups.
#include <benchmark/benchmark.h>
#include <cups/ppd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "options/EncDec.h"
#include "options/PpdFileExt.h"
#include "options/PrintOptionConverter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // the libcups side of the comparison

using foundation::Dictionary;
using ppde::PrintOptionConverter;

namespace {

// Every key the conversion steps name, with pane values, and 200 others.
Dictionary fullInternalDictionary() {
    // Values here keep the form each kind of key uses: joined fields such as "True_Clear",
    // decimals held as text, and number pairs such as "0,5;1,5". The loops below add the families
    // of keys that share one value.
    Dictionary d{
        {"ImpositionMode_ImpositionCustomMode", "Nup"}, {"ImpositionNup_Fitting", "True"},
        {"ImpositionBooklet_Fitting", "False"}, {"ImpositionNup_NumOfPages", "8up"},
        {"ImpositionBooklet_LayoutBaseFile", "Left"}, {"ImpositionBooklet_CreepTotalOffset", "0.00"},
        {"DocumentOrientation", "Portrait"}, {"ChgPrintPaperSizeType", "Custom"},
        {"GraphicsTreatmentEx", "JobText"}, {"Magnification", "100.5"},
        {"SpotColorCorrectionProfile", "Standard"}, {"RenderingProfile", "False"}, {"RenderingProfileType", "ICC"},
        {"RenderingProfileName", ""}, {"TwoColorPressSimulationSpotSpotName", "0,5;1,5"},
        {"Punch_PunchHoles", "LeftHoles2"}, {"PageOrder_new", "FaceUpReverse"},
        {"SecPrintPassword", "1234"}, {"RscPassword", "abcd"}, {"AuthJobPassword", "pw"},
        {"PaperType_MediaTypeTabbed_MediaTypeCoatingMaterial_MediaTypePreprinted_MediaTypeDrilled_PaperTypeCustomNumber",
         "Plain_False_None_False_False_3"},
        {"PaperTypeBypass_MediaTypeTabbedBypass_MediaTypeCoatingMaterialBypass_MediaTypePreprintedBypass_MediaTypeDrilledBypass_PaperTypeCustomNumberBypass",
         "Coated_False_None_False_False_1"},
        {"AuthJobUserIdType", "Login"}, {"AuthJobUserId", ""},
        {"SpTonerSpecifyColorFront_SpTonerColorFront", "True_Clear"},
        {"SpTonerSpecifyColorBack_SpTonerColorBack", "False_Gold"},
        {"CreaseNum", "5"}, {"HairLineWarningPoint", "0.250"}, {"MinimumLineWidthValue", "0.100"},
    };
    for (const char* k : {"TwoColorPressSimulationCSpotName", "TwoColorPressSimulationMSpotName",
                          "TwoColorPressSimulationYSpotName", "TwoColorPressSimulationKSpotName"})
        d.set(k, "1,5");
    for (const char* k : {"NWInputSlot", "BlankPapersFrontTray", "BlankPapersBackTray", "SeparatorsTray",
                          "Imposition1stTray", "CoverPageTray"})
        d.set(k, "TrayStk");
    // These keys are lengths and positions, and all take the same two-decimal text.
    for (const char* k : {"ChgPrintPaperSizeLength", "ChgPrintPaperSizeWidth", "ImpositionFormPositionWidth",
                          "ImpositionFormPositionLength", "FormPositionWidth", "FormPositionLength", "CreasePosition1",
                          "CreasePosition2", "CreasePosition3", "CreasePosition4", "CreasePosition5",
                          "TopAndTailTrimFinishSize", "TopAndTailTrimRearCutSize", "TopAndTailTrimFrontCutSize",
                          "TrimmerFinishedSize", "TrimmerCutSize", "PrintPositionFrontWidth", "PrintPositionFrontLength",
                          "PrintPositionBackWidth", "PrintPositionBackLength"})
        d.set(k, "123.45");
    // Must follow the loop above, which names this key too: the length ends as 420.00 while the
    // width keeps 123.45.
    d.set("ChgPrintPaperSizeLength", "420.00");
    for (const char* k : {"PrintPositionFrontWidthMag", "PrintPositionFrontLengthMag", "PrintPositionBackWidthMag",
                          "PrintPositionBackLengthMag"})
        d.set(k, "100.5");
    // Two sides times three parts make six keys, from SpTonerOverlayObjectFrontPhoto to
    // SpTonerOverlayObjectBackDrawing.
    for (const char* side : {"Front", "Back"})
        for (const char* part : {"Photo", "Text", "Drawing"}) d.set(std::string("SpTonerOverlayObject") + side + part, "True");
    for (const char* k : {"SpTonerColorReplaceCyanFront", "SpTonerColorReplaceMagentaFront", "SpTonerColorReplaceYellowFront",
                          "SpTonerColorReplaceBlackFront", "SpTonerColorReplaceCyanBack", "SpTonerColorReplaceMagentaBack",
                          "SpTonerColorReplaceYellowBack", "SpTonerColorReplaceBlackBack"})
        d.set(k, "12.34");
    // Numbered 1 to 5, to agree with CreaseNum "5" and the five CreasePosition keys set above.
    for (int i = 1; i <= 5; ++i) {
        d.set("CreaseDirection" + std::to_string(i), "In");
        d.set("CreasePressureLevel" + std::to_string(i), "2");
    }
    // Padding, OtherOption0 to OtherOption199, so that the conversions are timed on a dictionary
    // holding many keys besides those they work on.
    for (int i = 0; i < 200; ++i) d.set("OtherOption" + std::to_string(i), "Value" + std::to_string(i));
    return d;
}

// Loads the encoder built beside the benchmark, with a key for this run only.
void loadEncoder() {
    // Set before the library is loaded, so the variable is already in place whenever the library
    // reads it. The last argument replaces a value inherited from the shell, which keeps the run
    // independent of the caller's environment.
    setenv("MORWEN_KEY", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
    ppde::loadEncDec(std::string(PPDE_BINARY_DIR) + "/lib");
}

// Times by itself the copy that both conversion benchmarks make in every iteration, to show how
// much of their figures is copying.
void BM_CopyFullDictionary(benchmark::State& state) {
    const Dictionary source = fullInternalDictionary();
    for (auto _ : state) {
        Dictionary d = source;
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_CopyFullDictionary);

// Loading the encoder and building the source stay outside the timed loop; an iteration is one
// copy and one conversion.
void BM_ConvertToCanonical(benchmark::State& state) {
    loadEncoder();
    const Dictionary source = fullInternalDictionary();
    for (auto _ : state) {
        // The conversion changes the dictionary it is given. Without a fresh copy, the second
        // iteration would start from keys that are already converted.
        Dictionary d = source;
        PrintOptionConverter::convertToCanonicalPpdKeyword(d, true);
        benchmark::DoNotOptimize(d);
    }
    state.counters["keys"] = double(source.size());
    // Matches the loadEncoder call at the top, so the next benchmark loads the encoder for itself.
    ppde::unloadEncDec();
}
BENCHMARK(BM_ConvertToCanonical);

// Times the way back. Its input is made by running the forward conversion once before the loop, so
// the keys and values have the form that conversion really writes.
void BM_ConvertToInternal(benchmark::State& state) {
    loadEncoder();
    Dictionary source = fullInternalDictionary();
    PrintOptionConverter::convertToCanonicalPpdKeyword(source, true);
    for (auto _ : state) {
        Dictionary d = source;
        PrintOptionConverter::convertToInternalPpdKeyword(d);
        benchmark::DoNotOptimize(d);
    }
    // Counted after the forward conversion, so this figure can differ from the one
    // BM_ConvertToCanonical reports for the same starting dictionary.
    state.counters["keys"] = double(source.size());
    ppde::unloadEncDec();
}
BENCHMARK(BM_ConvertToInternal);

// A PPD of 300 pick-one options with 6 choices each, written once.
const std::string& generatedPpd() {
    // The lambda runs on the first call only; later calls return the same path, so both query
    // benchmarks read the same file.
    static const std::string path = [] {
        // The process id in the name keeps two benchmark runs at the same time from writing over
        // each other's file.
        std::string p = (std::filesystem::temp_directory_path() / ("ppde-bench-" + std::to_string(getpid()) + ".ppd")).string();
        // Closed when the lambda returns, so the text is completely on file before a caller gets
        // the path to open.
        std::ofstream out(p);
        out << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
               "*LanguageEncoding: ISOLatin1\n*PCFileName: \"BENCH.PPD\"\n*Manufacturer: \"Bench\"\n"
               "*Product: \"(Bench)\"\n*ModelName: \"Bench\"\n*NickName: \"Bench\"\n*PSVersion: \"(3010) 0\"\n";
        for (int i = 0; i < 300; ++i) {
            const std::string k = "Option" + std::to_string(i);
            // Every option defaults to Choice0, which is the choice ppdMarkDefaults marks and the
            // last query of each round looks for.
            out << "*OpenUI *" << k << "/Option number " << i << ": PickOne\n*Default" << k << ": Choice0\n";
            for (int c = 0; c < 6; ++c) out << "*" << k << " Choice" << c << "/Choice text " << c << ": \"\"\n";
            out << "*CloseUI: *" << k << "\n";
        }
        std::atexit([] { std::filesystem::remove(generatedPpd()); });
        return p;
    }();
    return path;
}

// Takes every seventh option, Option0 to Option294, which is 43 keys spread over the whole file,
// and adds one that the PPD lacks, so the cost of a failed lookup is measured too: 44 in all.
std::vector<std::string> queryKeywords() {
    std::vector<std::string> keys;
    for (int i = 0; i < 300; i += 7) keys.push_back("Option" + std::to_string(i));
    keys.push_back("Missing");
    return keys;
}

// What a pane control asks for its option: existence, type, texts, choices, mark.
void BM_PpdQueriesThroughPpdFile(benchmark::State& state) {
    auto ppd = ppde::PpdFileExt::initWithContentsOfFile(generatedPpd());
    // Without marked defaults findMarkedChoice would have no choice to find. The libcups side
    // marks them as well, so both search the same state.
    ppdMarkDefaults(ppd->ppdFile());
    const auto keys = queryKeywords();
    for (auto _ : state) {
        for (const auto& k : keys) {
            benchmark::DoNotOptimize(ppd->isExists(k));
            benchmark::DoNotOptimize(ppd->uiType(k));
            benchmark::DoNotOptimize(ppd->mainAlias(k));
            benchmark::DoNotOptimize(ppd->optionKeywords(k));
            benchmark::DoNotOptimize(ppd->optionAliases(k));
            // Choice5 is the last of the six choices, so a search from the front has to pass all
            // the others.
            benchmark::DoNotOptimize(ppd->isExists(k, "Choice5"));
            benchmark::DoNotOptimize(ppd->findMarkedChoice(k));
        }
    }
    // Seven queries are made for each key, so one iteration makes 44 * 7 = 308. Adding a query to
    // the loop means changing this factor and the libcups side with it.
    state.counters["queries"] = double(keys.size() * 7);
}
BENCHMARK(BM_PpdQueriesThroughPpdFile);

// The same answers built straight from libcups, already UTF-8, no checks.
void BM_PpdQueriesStraightOnLibcups(benchmark::State& state) {
    ppd_file_t* ppd = ppdOpenFile(generatedPpd().c_str());
    ppdMarkDefaults(ppd);
    const auto keys = queryKeywords();
    for (auto _ : state) {
        for (const auto& k : keys) {
            // One lookup serves all the answers about an existing option.
            ppd_option_t* o = ppdFindOption(ppd, k.c_str());
            benchmark::DoNotOptimize(o != nullptr);
            benchmark::DoNotOptimize(o ? int(o->ui) : 0);
            // For the missing key, the two answers above and the five lookups here keep the count
            // at seven, as if each query had searched for the option on its own.
            if (!o) {
                benchmark::DoNotOptimize(ppdFindOption(ppd, k.c_str()));
                benchmark::DoNotOptimize(ppdFindOption(ppd, k.c_str()));
                benchmark::DoNotOptimize(ppdFindOption(ppd, k.c_str()));
                benchmark::DoNotOptimize(ppdFindOption(ppd, k.c_str()));
                benchmark::DoNotOptimize(ppdFindMarkedChoice(ppd, k.c_str()));
                continue;
            }
            std::string alias = o->text;
            benchmark::DoNotOptimize(alias);
            std::vector<std::string> keywords, aliases;
            // Keywords and texts are gathered in separate loops because they stand for two
            // separate queries, each returning its own list of strings.
            for (int i = 0; i < o->num_choices; ++i) keywords.emplace_back(o->choices[i].choice);
            for (int i = 0; i < o->num_choices; ++i) aliases.emplace_back(o->choices[i].text);
            benchmark::DoNotOptimize(keywords);
            benchmark::DoNotOptimize(aliases);
            bool found = false;
            // Stops at the first match; for Choice5 that is the sixth and last comparison.
            for (int i = 0; i < o->num_choices && !found; ++i) found = std::strcmp(o->choices[i].choice, "Choice5") == 0;
            benchmark::DoNotOptimize(found);
            ppd_choice_t* marked = ppdFindMarkedChoice(ppd, k.c_str());
            // An option with no marked choice gives an empty string, so the null pointer is never
            // read.
            std::string markedText = marked ? marked->choice : "";
            benchmark::DoNotOptimize(markedText);
        }
    }
    state.counters["queries"] = double(keys.size() * 7);
    ppdClose(ppd);
}
BENCHMARK(BM_PpdQueriesStraightOnLibcups);

}  // namespace
