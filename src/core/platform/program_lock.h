#pragma once

#include <string>

namespace pl {

// The file in the program folder whose lock the running main program holds.
inline constexpr const char* kProgramLockName = ".proplens.lock";

// The lock the running main program holds on its program folder (appFolder + "/" +
// kProgramLockName). While a backup or restore holds it, the main program cannot
// start; while the main program holds it, no backup or restore begins.
class TProgramFolderLock {
public:
    // Tries once to take the lock, without waiting.
    explicit TProgramFolderLock(const std::string& appFolder);
    ~TProgramFolderLock();
    TProgramFolderLock(const TProgramFolderLock&) = delete;
    TProgramFolderLock& operator=(const TProgramFolderLock&) = delete;

    bool Held() const { return m_fd >= 0; }

    // Whether a program (the main program, a backup or a restore) holds the lock now.
    static bool IsBusy(const std::string& appFolder);

private:
    int m_fd = -1;
};

} // namespace pl
