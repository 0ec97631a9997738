/*
 * Checks that safeWrite replaces a file as a whole or leaves things as they were. Each test works
 * in its own temporary folder, writes through safeWrite, then reads the result back with the
 * helpers below. Listing the folder afterwards is part of most tests, since it would reveal any
 * temporary file left behind.
 */
#include "foundation/SafeWrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/PropertyList.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace fs = std::filesystem;
using foundation::FileAccess;
using foundation::safeWrite;

namespace {

// A file that cannot be opened gives an empty text and no failure, so callers compare against
// texts that are not empty.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sorted because a directory iterator promises no order, and the tests compare exact lists.
std::vector<std::string> names(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// The mask drops the file type and keeps the permission bits along with setuid, setgid and sticky,
// so 0640 can be compared directly.
mode_t permissions(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

}  // namespace

TEST(SafeWrite, WritesAndReplacesWholeFilesKeepingTheirPermissions) {
    ppdetest::TempDir dir;
    std::string path = dir.path() + "/a.pfj";
    // Longer than the text that replaces it, so that a leftover tail would show if the file were
    // overwritten without being cut.
    ASSERT_TRUE(safeWrite(path, "first contents, longer than the second"));
    EXPECT_EQ(contents(path), "first contents, longer than the second");

    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(safeWrite(path, "second"));
    EXPECT_EQ(contents(path), "second");
    EXPECT_EQ(permissions(path), 0640u);

    std::string secret = dir.path() + "/key";
    ASSERT_TRUE(safeWrite(secret, "k", FileAccess::Private));
    EXPECT_EQ(permissions(secret), 0600u);
    // Nothing but the written files is left behind.
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"a.pfj", "key"}));
}

TEST(SafeWrite, ReplacesAPlantedSymlinkInsteadOfWritingThroughIt) {
    ppdetest::TempDir dir;
    std::string victim = dir.write("victim", "precious");
    std::string path = dir.path() + "/settings.plist";
    // A plain open for writing would follow this link and change the file behind it; the link
    // itself has to give way to a regular file.
    fs::create_symlink(victim, path);
    ASSERT_TRUE(safeWrite(path, "new"));
    EXPECT_EQ(contents(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(contents(path), "new");
}

TEST(SafeWrite, FailuresNameTheFileAndTheReasonAndLeaveNothing) {
    ppdetest::TempDir dir;
    std::string folder = dir.path() + "/folder";
    fs::create_directory(folder);
    std::string plain = dir.write("plain", "kept");
    struct Case {
        std::string path;
        std::string message;
    };
    // In order: the target is a folder, its parent does not exist, its parent is a regular file,
    // and no name is given. The system's reasons come from strerror, so the expected text follows
    // the platform's wording.
    const Case cases[] = {
        {folder, folder + ": is a folder"},
        {dir.path() + "/missing/x.pfj", dir.path() + "/missing/x.pfj: " + std::string(std::strerror(ENOENT))},
        {plain + "/x.pfj", plain + "/x.pfj: " + std::string(std::strerror(ENOTDIR))},
        {"", "<no file>: no file name given"},
    };
    for (const Case& c : cases) {
        auto written = safeWrite(c.path, "bytes");
        ASSERT_FALSE(written) << c.path;
        EXPECT_EQ(written.error(), c.message);
    }
    EXPECT_EQ(contents(plain), "kept");
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"folder", "plain"}));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(SafeWrite, TheDestinationIsReplacedOnlyOnceTheCheckAcceptsTheWrittenFile) {
    ppdetest::TempDir dir;
    std::string path = dir.write("set.ppd", "original");
    std::string seen;
    // The check is handed the path of the newly written file while the destination still holds
    // "original". Its error reaches the caller unchanged.
    auto refused = safeWrite(path, "new bytes", FileAccess::Shared, [&](const std::string& written) -> foundation::Result<bool> {
        // Read inside the check, because after a refusal the new file is gone, as the folder
        // listing below confirms.
        seen = contents(written);
        return foundation::Error{path + ": does not read back"};
    });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), path + ": does not read back");
    EXPECT_EQ(seen, "new bytes");  // the check saw the whole file
    EXPECT_EQ(contents(path), "original");
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"set.ppd"}));

    auto accepted = safeWrite(path, "new bytes", FileAccess::Shared, [](const std::string&) -> foundation::Result<bool> { return true; });
    ASSERT_TRUE(accepted) << accepted.error();
    EXPECT_EQ(contents(path), "new bytes");
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"set.ppd"}));
}

// On Linux a folder can be opened for reading and fails only when read, so the message must come
// from more than a failed open.
TEST(SafeWrite, ReadingAFolderSaysSo) {
    ppdetest::TempDir dir;
    auto read = foundation::readFileBytes(dir.path());
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), dir.path() + ": is a folder");
}
