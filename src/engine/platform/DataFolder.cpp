/*
 * Works out where saved data goes, checks who owns a folder, and locks it against a second
 * process. Default only builds a path, so the folder must be created before RefusalFor or Acquire
 * can succeed on it. The lock is an flock on a file inside the folder and lasts as long as the
 * descriptor in DataFolderLock.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace engine::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "tumbleroost";

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

fs::path DataFolder::HomeOfUser(uid_t user) {
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the fallback size. The strings in entry point
    // into buffer, so pw_dir is copied into the returned path before buffer goes.
    std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !IsAbsolute(found->pw_dir)) {
        return {};
    }
    return found->pw_dir;
}

fs::path DataFolder::Default() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); IsAbsolute(dataHome)) {
        return fs::path(dataHome) / kFolderName;
    }
    const char* home = std::getenv("HOME");
    const fs::path base = IsAbsolute(home) ? fs::path(home) : HomeOfUser(getuid());
    return base.empty() ? fs::path() : base / ".local/share" / kFolderName;
}

std::optional<std::string> DataFolder::RefusalFor(const fs::path& folder, uid_t user) {
    struct stat link {};
    struct stat target {};
    // lstat sees a link itself and stat its target, and both owners must match. A folder that does
    // not exist is refused here too.
    if (lstat(folder.c_str(), &link) != 0 || stat(folder.c_str(), &target) != 0) {
        return fmt::format("cannot look at '{}'", folder.string());
    }
    if (link.st_uid != user || target.st_uid != user) {
        return fmt::format("'{}' belongs to another user", folder.string());
    }
    return std::nullopt;
}

std::optional<std::string> DataFolder::RefusalFor(const fs::path& folder) {
    return RefusalFor(folder, geteuid());
}

DataFolderLock::Result DataFolderLock::Acquire(const fs::path& folder,
                                               std::optional<DataFolderLock>& lock) {
    const fs::path file = folder / kFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // flock also works on a read-only descriptor, so an existing lock file that cannot be
        // written still serves.
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may change errno.
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
    }
    lock.emplace(DataFolderLock(fd));
    return Result::Held;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : m_fd(other.m_fd) {
    // Acquire moves a temporary into lock; without this the temporary's destructor would close the
    // descriptor and release the lock.
    other.m_fd = -1;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

}  // namespace engine::platform
