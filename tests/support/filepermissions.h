#pragma once

// Root may write any file whatever its permissions, so a test run as root could not see how the
// program meets a read-only file. While one of these lives, the process works without that power
// (the capability CAP_DAC_OVERRIDE) and is held to permissions as any user is.
class FilePermissionsApply {
public:
    FilePermissionsApply();
    ~FilePermissionsApply();
    FilePermissionsApply(const FilePermissionsApply &) = delete;
    FilePermissionsApply &operator=(const FilePermissionsApply &) = delete;

private:
    bool dropped_ = false;
};
