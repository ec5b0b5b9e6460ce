#pragma once

#include <cstddef>

class QFile;
class QFileInfo;

namespace korvalo {

/// Opens File (its name set, not open) for reading when its name resolves to a
/// regular file. A named pipe, a device, a socket or a folder is refused at
/// once: reading one could wait for ever for a writer or never come to an end.
/// The name is checked first, and the opened descriptor again (it is opened
/// without waiting), so a file swapped for a pipe in between is refused too.
/// Every reader of the program's and the user's files opens them here.
/// False, with File not open, when the file is refused or cannot be opened.
bool openRegularFile(QFile &File);

/// No write permission for anybody in the file's or folder's mode.
bool nobodyMayWrite(const QFileInfo &Info);
/// Somebody may write there: it exists, this process may write it, and its mode lets somebody
/// write it. A save replaces a file by renaming, which the system allows a superuser whatever
/// the modes say: what nobody may write counts as read-only for everyone.
bool mayBeWritten(const QFileInfo &Info);

/// Writes all Size bytes to the descriptor: a short write or a signal does not cut them off. A
/// write that fails or takes nothing (a full disk, a file size limit) ends it: false, errno
/// saying why. Safe in a signal handler.
bool writeAll(int Fd, const char *Data, std::size_t Size);

} // namespace korvalo
