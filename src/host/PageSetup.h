#pragma once
// The page setup a print dialog offers for a queue, read from the queue's PPD
// through libcups: the paper sizes (PageSize choices with their texts and
// dimensions), the range of a custom size where the PPD allows one, and the
// highest number of copies; and the checks of what a person gives for the
// paper size, the orientation and the pages to print.
#include <string>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"

typedef struct ppd_file_s ppd_file_t;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// The IPP orientations (orientation-requested).
enum Orientation : int {
    kOrientationPortrait = 3,
    kOrientationLandscape = 4,
    kOrientationReverseLandscape = 5,
    kOrientationReversePortrait = 6,
};

class PPDE_EXPORT PageSetup {
public:
    struct Paper {
        std::string keyword;  // the PageSize choice
        std::string text;     // its translation in the PPD
        double width = 0;     // points
        double length = 0;
    };
    struct Size {
        double width = 0;
        double length = 0;
    };

    // What the PPD offers; a null PPD offers nothing (and 9999 copies).
    static PageSetup fromPpd(ppd_file_t* ppd);

    const std::vector<Paper>& papers() const { return papers_; }
    bool hasCustomSize() const { return customSize_; }
    Size customMinimum() const { return customMinimum_; }
    Size customMaximum() const { return customMaximum_; }
    int maxCopies() const { return maxCopies_; }

    // A paper keyword of the PPD, or a custom size "Custom.WIDTHxLENGTH" with
    // a unit of "pt" (the default), "in", "ft", "cm", "mm" or "m" inside the
    // PPD's range: the value as the job carries it; the reason otherwise.
    foundation::Result<std::string> checkPageSize(const std::string& value) const;
    // The size in points of "Custom.WIDTHxLENGTH[unit]"; none when it is not one.
    static foundation::Result<Size> customSizeOf(const std::string& value);
    // "Custom.WIDTHxLENGTHmm" with the millimetres shortened to what they need.
    static std::string customSizeInMillimetres(double width, double length);

    // 3 to 6, or "portrait", "landscape", "reverse-landscape", "reverse-portrait".
    static foundation::Result<int> orientationOf(const std::string& value);
    static std::string orientationName(int orientation);

    // Page ranges as IPP takes them: "" (every page) or a comma list of pages
    // and ranges "FIRST-LAST" counted from 1, each range in order; blanks are
    // dropped. The reason when the text is not such a list.
    static foundation::Result<std::string> checkPageRanges(const std::string& text);

private:
    std::vector<Paper> papers_;
    bool customSize_ = false;
    Size customMinimum_;
    Size customMaximum_;
    int maxCopies_ = 9999;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
