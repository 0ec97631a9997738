/*
 * Applies the edits of the favorites dialog to the files on disk, row by row, and collects a
 * Failure for each row that could not be done. Deletions run first, then renames, comment changes
 * and imports, and last a second attempt at renames whose target name was still taken. A deleted
 * file goes to the desktop trash or, failing that, to a folder beside the favorites. Both that
 * fallback and renaming go through moveWithoutReplacing, so neither overwrites an existing file.
 * No state is kept between calls; the file system itself carries the result of one step to the
 * next.
 */
#include "favorites/FavoriteChanges.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include "favorites/FavoriteFile.h"
#include "foundation/Preferences.h"
#include "foundation/PropertyList.h"
#include "foundation/SafeWrite.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace fs = std::filesystem;

namespace {

// Lies beside the favorite folder and not in it, so a deleted file no longer turns up when
// favorites are listed.
constexpr const char* kDeletedFolderName = "DeletedFavorites";

using Failure = FavoriteChanges::Failure;
using Reason = Failure::Reason;

// The row's name stays empty here; apply fills it in, as only it knows the row.
Failure failure(Reason reason, std::string detail = {}) {
    Failure f;
    f.reason = reason;
    f.detail = std::move(detail);
    return f;
}

// The favorite written to the path, or why it cannot be: a favorite the file
// format cannot hold is told by its problem, not by the writer's words.
std::optional<Failure> writeFavorite(const FavoriteFile& file, const std::string& path) {
    // Asked before the file is touched, so a favorite that cannot be held leaves the old file as
    // it was.
    if (auto problem = file.writeProblem(foundation::Preferences::applicationScript())) {
        Failure f = failure(Reason::CannotBeWritten);
        // The offending option travels with the failure so that it can be shown. This must precede
        // the move below, which would empty the key it looks up.
        if (const foundation::Value* value = file.options() ? file.options()->find(problem->key) : nullptr)
            f.options.set(problem->key, *value);
        f.problem = std::move(problem);
        return f;
    }
    if (auto written = file.writeToFile(path); !written) return failure(Reason::System, written.error());
    return std::nullopt;
}

std::optional<Failure> systemFailure(const foundation::Result<bool>& done) {
    if (done) return std::nullopt;
    return failure(Reason::System, done.error());
}

// The user's desktop trash ($XDG_DATA_HOME/Trash), made when missing; none
// when it cannot be had or the file lies on another file system than the
// home folder. Qt moves a file into "files" and "info" below the working
// folder when it cannot make the trash, so it is asked only once the trash
// is known to be there, and an answer outside it counts as a failure.
std::optional<std::string> moveToHomeTrash(const std::string& path) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir::isAbsolutePath(data)) return std::nullopt;
    const fs::path trash = fs::path(data.toStdString()) / "Trash";
    std::error_code ec;
    for (const fs::path& dir : {trash, trash / "files", trash / "info"}) {
        // The error code is not consulted: what counts is whether the folder is there afterwards,
        // whoever made it.
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec)) return std::nullopt;
    }
    struct stat file{}, home{};
    // The device numbers must match, so a favorite on another mounted disk is left to the fallback
    // folder.
    if (::stat(path.c_str(), &file) != 0 || ::stat(trash.c_str(), &home) != 0 || file.st_dev != home.st_dev)
        return std::nullopt;
    QString trashed;
    if (!QFile::moveToTrash(QString::fromStdString(path), &trashed)) return std::nullopt;
    const std::string answer = trashed.toStdString();
    if (!FavoriteChanges::isInside(answer, (trash / "files").string())) {
        // Not where it should be: bring the file back so the fallback can move it.
        std::rename(answer.c_str(), path.c_str());
        return std::nullopt;
    }
    return answer;
}

}  // namespace

bool FavoriteChanges::isInside(const std::string& path, const std::string& folder) {
    // A normalised "/a/fav/" keeps its trailing slash. It is stripped so that the character at
    // f.size() in a path below the folder is the separator.
    std::string f = fs::path(folder).lexically_normal().string();
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    const std::string p = fs::path(path).lexically_normal().string();
    // The folder itself is not inside itself. "/a/fav2/x" shares the prefix "/a/fav" but has "2"
    // where the separator must be, so it is refused below. The test is on text alone: ".." is
    // resolved, symbolic links are not.
    if (f.empty() || p.size() <= f.size() + 1 || p.compare(0, f.size(), f) != 0) return false;
    return f == "/" || p[f.size()] == '/';
}

foundation::Result<bool> FavoriteChanges::moveWithoutReplacing(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so no other process can slip a file under the
    // target name between a test and the move.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL and ENOSYS mean the flag or the call is not supported here. Any other error, a taken
    // name (EEXIST) among them, is final.
    if (errno != EINVAL && errno != ENOSYS) return foundation::Error{std::strerror(errno)};
    // File systems without the flag: a hard link fails when the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return foundation::Error{std::strerror(errno)};
    // For a moment the file has both names. If the old one cannot be removed, the new one is taken
    // away again, so a failed move leaves the file where it was.
    if (::unlink(from.c_str()) != 0) {
        // Saved first, because the second unlink may overwrite errno.
        const int e = errno;
        ::unlink(to.c_str());
        return foundation::Error{std::strerror(e)};
    }
    return true;
}

std::string FavoriteChanges::Failure::reasonText() const {
    switch (reason) {
        case Reason::FileGone: return "the file is gone";
        case Reason::NotAFavorite: return "the file is not a favorite that can be read";
        case Reason::InvalidName: return "\"" + detail + "\" cannot name a favorite file";
        case Reason::NameTaken: return detail + " already exists";
        case Reason::NoFreeName: return "no free name in " + detail;
        case Reason::CannotBeWritten: return problem ? FavoriteFile::problemText(*problem) : std::string();
        case Reason::System: break;
    }
    return detail;
}

std::optional<FavoriteChanges::Failure> FavoriteChanges::remove(const std::string& path, const std::string& favoriteFolder,
                                                                std::string& where) {
    std::error_code ec;
    // Also false for a folder or when the path cannot be examined; these are reported as a missing
    // file too.
    if (!fs::is_regular_file(path, ec)) return failure(Reason::FileGone);
    if (auto trashed = moveToHomeTrash(path)) {
        where = *trashed;
        return std::nullopt;
    }
    // No trash on this system: the file still leaves the favorite folder.
    const fs::path deleted = fs::path(favoriteFolder).lexically_normal().parent_path() / kDeletedFolderName;
    fs::create_directories(deleted, ec);
    if (ec) return failure(Reason::System, deleted.string() + ": " + ec.message());
    const std::string stem = fs::path(path).stem().string();
    for (int n = 0; n < 1000; ++n) {
        // For a file "A.pfj" the names tried are "A.pfj", "A 1.pfj", "A 2.pfj" and so on up to "A
        // 999.pfj".
        const fs::path target = deleted / (n == 0 ? stem + ".pfj" : stem + " " + std::to_string(n) + ".pfj");
        if (fs::exists(target, ec)) continue;
        auto moved = moveWithoutReplacing(path, target.string());
        if (moved) {
            where = target.string();
            return std::nullopt;
        }
        // If the target exists now, another process took the name after the test above, and the
        // next number is tried. Otherwise the move failed for a reason that a new name would not
        // cure.
        if (!fs::exists(target, ec)) return failure(Reason::System, moved.error());
    }
    return failure(Reason::NoFreeName, deleted.string());
}

foundation::Result<std::string> FavoriteChanges::removeFavorite(const std::string& path, const std::string& favoriteFolder) {
    std::string where;
    if (auto failed = remove(path, favoriteFolder, where)) return foundation::Error{failed->reasonText()};
    return where;
}

std::optional<FavoriteChanges::Failure> FavoriteChanges::applyRow(const FavoriteItem& row, const std::string& favoriteFolder,
                                                                  bool& retryLater) {
    retryLater = false;
    // The row must have a path; apply skips rows without one before calling.
    const std::string& path = *row.path();
    const std::string name = row.name().value_or("");
    FavoriteFile file(path);
    const std::string fileName = FavoriteFile::nameWithPath(path).value_or("");
    const std::string comment = row.comment().value_or("");
    const bool newName = name != fileName;
    // A missing comment and an empty one compare equal, so a row that never had a comment causes
    // no write.
    const bool newComment = comment != file.comment().value_or("");

    if (isInside(path, favoriteFolder)) {
        if (!newName && !newComment) return std::nullopt;
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return failure(Reason::FileGone);
        // The comment is written under the old name before the rename carries the file along. If
        // the rename then has to wait, the second attempt finds the comment already stored and
        // only moves the file.
        if (newComment) {
            // Without readable options, rewriting the file for its comment would lose its content.
            if (!file.options()) return failure(Reason::NotAFavorite);
            file.setComment(comment);
            if (auto failed = writeFavorite(file, path)) return failed;
        }
        if (newName) {
            auto target = FavoriteFile::pathWithName(name, fs::path(path).parent_path().string());
            if (!target) return failure(Reason::InvalidName, name);
            auto moved = moveWithoutReplacing(path, *target);
            if (!moved) {
                // With A to B and B to C in that order, the first finds B taken and is put off;
                // once B has moved to C it succeeds. Other errors are not retried.
                retryLater = fs::exists(*target, ec);
                return retryLater ? failure(Reason::NameTaken, *target) : systemFailure(moved);
            }
        }
        return std::nullopt;
    }
    // An imported file: its favorite is written into the folder, under the row's name.
    auto target = FavoriteFile::pathWithName(newName ? name : fileName, favoriteFolder);
    if (!target) return failure(Reason::InvalidName, newName ? name : fileName);
    std::error_code ec;
    // An import does not replace a favorite of the same name. retryLater stays false, so this is
    // reported at once.
    if (fs::exists(*target, ec)) return failure(Reason::NameTaken, *target);
    if (newName || newComment) {
        if (!file.options()) return failure(Reason::NotAFavorite);
        FavoriteFile copy;
        copy.setOptions(file.options());
        copy.setComment(comment);
        return writeFavorite(copy, *target);
    }
    // Nothing was edited, so the bytes are copied as they are, without going through the favorite
    // format.
    auto bytes = foundation::readFileBytes(path);
    if (!bytes) return failure(Reason::System, bytes.error());
    return systemFailure(foundation::safeWrite(*target, *bytes));
}

std::vector<FavoriteChanges::Failure> FavoriteChanges::apply(const std::vector<FavoriteItem>& rows,
                                                             const std::vector<FavoriteItem>& removed,
                                                             const std::string& favoriteFolder) {
    std::vector<Failure> failures;
    auto failed = [&](const FavoriteItem& row, Failure f) {
        f.name = row.name().value_or(row.path().value_or("?"));
        failures.push_back(std::move(f));
    };
    // Done before the rows so that a name freed by a deletion can be taken by a rename or import
    // in the same run.
    for (const FavoriteItem& row : removed) {
        if (!row.path()) continue;
        std::string where;
        if (auto f = remove(*row.path(), favoriteFolder, where)) failed(row, std::move(*f));
    }
    // A rename onto a name that another rename frees comes round again once.
    std::vector<const FavoriteItem*> later;
    // The first two rows are not favorites to change. With fewer than three rows the loop does not
    // run.
    for (size_t i = 2; i < rows.size(); ++i) {
        if (!rows[i].path()) continue;
        bool retry = false;
        auto f = applyRow(rows[i], favoriteFolder, retry);
        if (!f) continue;
        // The first failure is dropped here; the pointer stays valid because rows is not changed
        // during the call.
        if (retry) later.push_back(&rows[i]);
        else failed(rows[i], std::move(*f));
    }
    for (const FavoriteItem* row : later) {
        bool retry = false;
        // The retry flag is ignored this time, so the work ends after one extra round. Two
        // favorites swapping names, A to B and B to A, block each other in both rounds and are
        // both reported as taken.
        if (auto f = applyRow(*row, favoriteFolder, retry)) failed(*row, std::move(*f));
    }
    return failures;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
