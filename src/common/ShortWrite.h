#pragma once

namespace tilora::posix {

// (POSIX files only.) Why a write to the descriptor stopped short without an
// error of its own: the file size limit (EFBIG) when the file has reached it,
// otherwise a full disk (ENOSPC). Writing again to learn the cause would
// raise SIGXFSZ at the limit, which ends the process.
int ShortWriteCause(int fd);
// The same for a positioned write that stopped short with the file at end bytes.
int ShortWriteCauseAt(unsigned long long end);

}  // namespace tilora::posix
