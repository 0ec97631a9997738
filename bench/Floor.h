#pragma once
// The least work the panel's jobs consist of, written straight on the
// libraries, for the ratio benchmarks: what a reader of the same inputs
// cannot avoid doing.
#include <cstddef>
#include <string>

typedef struct ppd_file_s ppd_file_t;

namespace bench {

// Decodes Base64 `text` (NUL-terminated) into `out` through a lookup table:
// characters outside the alphabet skipped, stopping at '=' or after `max`
// bytes. The number of bytes written.
size_t tableDecode64(const char* text, unsigned char* out, size_t max);

// Decodes and inflates the data set `name` of `ppd` into `out` (which keeps
// its capacity from call to call); the inflated size.
size_t decodeAndInflateSet(ppd_file_t* ppd, const std::string& name, std::string& out);

// Parses every property list and English string table of the bundle at
// `bundleDir` with libplist; the number of files parsed.
int parseBundlePropertyLists(const std::string& bundleDir);

// A bundle's property lists, the PPD opened and its defaults marked, and
// every data set it carries decoded and inflated: the floor of opening the
// panel on that bundle.
bool openFloor(const std::string& bundleDir, const std::string& ppdPath);

}  // namespace bench
