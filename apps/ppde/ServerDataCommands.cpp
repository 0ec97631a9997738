// ppde serverdata embed | read | names: the server data sets stored in a PPD.
// libcups marks its PPD API deprecated; it is still the PPD reader of the
// printing system, so the warnings are silenced for this file only.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <memory>

#include <cups/ppd.h>

#include "Command.h"
#include "host/PpdOpenFailure.h"
#include "foundation/PropertyList.h"
#include "foundation/SafeWrite.h"
#include "host/PpdShape.h"
#include "serverdata/ServerDataReader.h"
#include "serverdata/ServerDataWriter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppdetool;

namespace {

struct PpdCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};
using PpdHandle = std::unique_ptr<ppd_file_t, PpdCloser>;

// Opens a PPD with libcups; the error names the file, the line and libcups's reason.
foundation::Result<PpdHandle> openPpd(const std::string& path) {
    if (auto shape = ppde::PpdShape::check(path); !shape) return foundation::Error{shape.error()};
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    if (!ppd) return foundation::Error{ppde::ppdOpenFailure(path)};
    return PpdHandle(ppd);
}

}  // namespace

PPDE_COMMAND(serverdata_embed, "serverdata embed", "--ppd IN.ppd --name NAME --data FILE [-o OUT.ppd]") {
    Args args(words, {"--ppd", "--name", "--data", "-o"});
    if (!args.ok() || !args.value("--ppd") || !args.value("--name") || !args.value("--data") ||
        !args.positional().empty())
        return usage("serverdata embed", args.error());
    std::string in = *args.value("--ppd");
    std::string name = *args.value("--name");
    std::string out = args.value("-o", in);

    auto ppd = openPpd(in);
    if (!ppd) return fail(ppd.error());
    auto text = foundation::readFileBytes(in);
    if (!text) return fail(text.error());
    auto dataSet = readValueFile(*args.value("--data"));
    if (!dataSet) return fail(dataSet.error());
    auto embedded = ppde::ServerDataWriter::embed(*text, name, *dataSet);
    if (!embedded) return fail(*args.value("--data") + ": " + embedded.error());

    // The written file is read back as the panel will read it before it
    // replaces the destination (the input itself without -o), so a result
    // that does not read back never takes the place of a good PPD.
    auto readsBack = [&](const std::string& written) -> foundation::Result<bool> {
        auto reopened = openPpd(written);
        if (!reopened) return foundation::Error{out + ": the written PPD does not open, so the file was not written"};
        auto back = ppde::ServerDataReader::sendCommand(reopened->get(), name);
        if (!back || *back != *dataSet)
            return foundation::Error{out + ": data set \"" + name + "\" does not read back, so the file was not written"};
        return true;
    };
    auto written = foundation::safeWrite(out, *embedded, foundation::FileAccess::Shared, readsBack);
    if (!written) return fail(written.error());
    return 0;
}

PPDE_COMMAND(serverdata_read, "serverdata read", "--ppd FILE --name NAME") {
    Args args(words, {"--ppd", "--name"});
    if (!args.ok() || !args.value("--ppd") || !args.value("--name") || !args.positional().empty())
        return usage("serverdata read", args.error());
    std::string path = *args.value("--ppd");
    std::string name = *args.value("--name");
    auto ppd = openPpd(path);
    if (!ppd) return fail(ppd.error());
    size_t size = 0;
    bool cut = false;
    auto bytes = ppde::ServerDataReader::ppdxReadData(ppd->get(), name, size, cut);
    if (!bytes) return fail(path + ": no data set \"" + name + "\"");
    if (cut) return fail(path + " (" + name + "): " + ppde::ServerDataReader::cutReason());
    auto value = foundation::PropertyList::read(std::string_view(bytes.get(), size), path + " (" + name + ")");
    if (!value) return fail(value.error());
    printJson(*value);
    return 0;
}

PPDE_COMMAND(serverdata_names, "serverdata names", "--ppd FILE") {
    Args args(words, {"--ppd"});
    if (!args.ok() || !args.value("--ppd") || !args.positional().empty()) return usage("serverdata names", args.error());
    auto ppd = openPpd(*args.value("--ppd"));
    if (!ppd) return fail(ppd.error());
    foundation::Array names;
    for (auto& name : ppde::ServerDataReader::dataSetNames(ppd->get())) names.emplace_back(name);
    printJson(names);
    return 0;
}
