#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine::platform {

// Where the game keeps its saved data, and the guards that keep it the player's own.
namespace DataFolder {

// $XDG_DATA_HOME/tumbleroost, else <home>/.local/share/tumbleroost with the home from $HOME or,
// when that is unset, from the password database. Empty when the user has no home at all:
// there is no shared fallback folder.
std::filesystem::path Default();
// The account's home folder in the password database; empty when it has none.
std::filesystem::path HomeOfUser(uid_t user);
// Why `folder` may not hold `user`'s data (it, or a link on the way to it, belongs to
// someone else); nothing when it may.
std::optional<std::string> RefusalFor(const std::filesystem::path& folder, uid_t user);
// The same for the user this process runs as.
std::optional<std::string> RefusalFor(const std::filesystem::path& folder);

}  // namespace DataFolder

// An exclusive lock on a data folder, held for the life of the object, so that two copies of
// the game never write over each other's progress. The lock is the kernel's on an open file,
// so it goes with the process however that ends.
class DataFolderLock {
public:
    enum class Result { Held, InUse, Unavailable };

    // Held: this object owns the lock. InUse: another process holds it. Unavailable: no lock
    // file can be opened there (a read-only folder, where nothing is written anyway).
    static Result Acquire(const std::filesystem::path& folder, std::optional<DataFolderLock>& lock);
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    static constexpr const char* kFileName = "tumbleroost.lock";

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace engine::platform
