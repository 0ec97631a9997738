/*
 * Finds a printer's device URI and PPD, either by asking the scheduler or from what the object was
 * created with, depending on its kind. Answers about a queue are not cached: each call asks
 * libcups again, so two calls can differ. Listing the queues and taking the host out of a URI need
 * no Printer object.
 */
#include "host/Printer.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Error;
using foundation::Result;

std::shared_ptr<Printer> Printer::cupsDestination(std::string name) {
    // The constructor is private and out of reach for std::make_shared, hence the plain new.
    return std::shared_ptr<Printer>(new Printer(Kind::CupsDestination, std::move(name), std::nullopt));
}

std::shared_ptr<Printer> Printer::ppdFile(std::string path, std::optional<std::string> deviceURI) {
    return std::shared_ptr<Printer>(new Printer(Kind::PpdFile, std::move(path), std::move(deviceURI)));
}

Result<std::string> Printer::copyDeviceURI() const {
    if (kind_ == Kind::PpdFile) {
        if (deviceURI_ && !deviceURI_->empty()) return *deviceURI_;
        return Error{name_ + ": a printer given by its PPD file has no device URI"};
    }
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name_.c_str(), nullptr);
    if (!dest) return Error{name_ + ": no such CUPS destination (" + cupsLastErrorString() + ")"};
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    // Copied before cupsFreeDests, which frees the option that uri points into.
    std::string text = uri ? uri : "";
    cupsFreeDests(1, dest);
    if (text.empty()) return Error{name_ + ": the scheduler reports no device URI"};
    return text;
}

Result<Printer::PpdLocation> Printer::copyPPD() const {
    // Not temporary: this is the file the printer was created with, so the caller must not remove
    // it.
    if (kind_ == Kind::PpdFile) return PpdLocation{name_, false};
    const char* path = cupsGetPPD2(CUPS_HTTP_DEFAULT, name_.c_str());
    if (!path) return Error{name_ + ": the scheduler gives no PPD (" + cupsLastErrorString() + ")"};
    return PpdLocation{path, true};
}

Result<std::vector<std::string>> Printer::cupsDestinationNames() {
    cups_dest_t* dests = nullptr;
    int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // A count of zero can also mean a scheduler without queues, so it is an error only together
    // with a failing status; otherwise the list is simply empty.
    if (n == 0 && cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return Error{std::string("the destinations cannot be listed: ") + cupsLastErrorString()};
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        if (dests[i].instance) continue;  // instances share the queue's PPD and options
        // With queues a, b and c, where b is the default, the result is b, a, c.
        if (dests[i].is_default)
            names.insert(names.begin(), dests[i].name);
        else
            names.push_back(dests[i].name);
    }
    cupsFreeDests(n, dests);
    return names;
}

Result<std::string> hostNameOfURI(const std::string& uri) {
    char scheme[64], user[256], host[1024], resource[1024];
    int port = 0;
    http_uri_status_t st = httpSeparateURI(HTTP_URI_CODING_HOSTNAME, uri.c_str(), scheme, sizeof scheme, user,
                                           sizeof user, host, sizeof host, &port, resource, sizeof resource);
    // Failures are negative statuses. Positive ones, such as an unknown scheme, are only warnings
    // and pass, so an empty host needs its own test below.
    if (st < HTTP_URI_STATUS_OK && st != HTTP_URI_STATUS_MISSING_RESOURCE)
        return Error{"\"" + uri + "\" is not a URI"};
    if (!host[0]) return Error{"\"" + uri + "\" names no host"};
    return std::string(host);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
