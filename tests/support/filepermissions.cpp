/*
 * While an object lives, CAP_DAC_OVERRIDE is removed from the process's effective capabilities. It
 * is put back afterwards only when it was effective before.
 */
#include "filepermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool effective_override(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    // The caller gets the state before the change. A failed capget reads as not having it, so
    // nothing is restored.
    const bool had = (data[0].effective & bit) != 0;
    if (on)
        data[0].effective |= bit & data[0].permitted;
    else
        data[0].effective &= ~bit;
    syscall(SYS_capset, &header, data);
    return had;
}

} // namespace

FilePermissionsApply::FilePermissionsApply() : dropped_(effective_override(false)) {}

FilePermissionsApply::~FilePermissionsApply() {
    if (dropped_)
        effective_override(true);
}
